/*
 * Turns the player's profile, season and career points into league requests, and their replies
 * into game state. A starter gathers its inputs, keeps the Worker in the slot for its kind and
 * lets Start launch the thread. The polling methods later empty that slot and copy the results
 * into the public fields, the saved preferences or the season. Slots and fields have no lock, so
 * starters and polls belong on one thread; `done` and `quitting_` are the two values that cross
 * between threads.
 */
#include "league/league.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "career/career.h"
#include "career/season.h"
#include "catalogs/slib.h"
#include "controller/saved_keys.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "league/join_form.h"
#include "league/wire.h"

namespace game {

// One league request: its inputs, filled by the starter before its thread starts, and its results, written by that
// thread only and read on the main thread only once `done` is seen.
struct League::Worker {
  // Decides which result Run fills: profile_id, teams, or rank for both kUpload and kRank.
  enum class Kind { kProfile, kSeasonTeams, kUpload, kRank };

  Kind kind = Kind::kRank;
  // 0 until Start numbers it; the first request gets 1.
  uint64_t request = 0;
  // A view, so the text must outlive the thread; the starters pass constants of wire.
  std::string_view path;
  std::string body;
  std::string rank_body;  // the rank request that follows a season upload

  std::string worker_my_handle_dirty;  // the name that the player keeps
  int worker_my_logo = -1;
  // Copies of the profile and the draws, so that the thread can read a season reply without
  // touching the League or its random source.
  wire::Player player;
  wire::SeasonTeamsDraw draw;

  // Stays empty when the request failed or its reply couldn't be read.
  std::optional<int> profile_id;
  wire::SeasonTeams teams;
  std::optional<int> rank;
  std::atomic<bool> done = false;
};

// Keeps the Worker next to its thread until the join, even when the slot that held it has moved on
// to a newer request.
struct League::Running {
  std::shared_ptr<Worker> worker;
  std::thread thread;
};

namespace {

constexpr float kNoBestPullFeet = 300;  // what the opponents draw assumes for a race never pulled

// Gives the reply's body, or nothing with the reason in `error`: the transport's own message, or
// else the status, such as "status 500". On success `error` is left alone.
std::optional<std::string> Post(const LeagueOptions& options, std::string_view path, std::string_view body,
                                const std::atomic<bool>& quitting, std::string& error) {
  engine::HttpsReply reply = engine::PostForm(options.peer, path, body, &quitting, options.limits);
  if (reply.Ok()) return std::move(reply.body);
  error = reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error;
  return std::nullopt;
}

// The body of a request thread.
void Run(League::Worker& worker, const LeagueOptions& options, const std::atomic<bool>& quitting) {
  using Kind = League::Worker::Kind;
  std::string error;
  std::optional<std::string> reply = Post(options, worker.path, worker.body, quitting, error);
  switch (worker.kind) {
    case Kind::kProfile:
      if (reply) worker.profile_id = wire::ReadProfileReply(*reply);
      // With a reply in hand `error` is empty, so the log needs its own words for that case.
      if (!worker.profile_id) engine::log::Debug("failed {}", reply ? "an unreadable reply" : error);
      break;
    case Kind::kSeasonTeams:
      if (reply) wire::ReadSeasonTeams(*reply, worker.player, worker.draw, worker.teams);
      break;
    case Kind::kUpload:
      // The upload's own reply says nothing; that one came is enough to ask for the new rank.
      if (reply) reply = Post(options, wire::kDoRankPath, worker.rank_body, quitting, error);
      // `reply` is the rank reply by now; if either of the two posts failed it is empty, and so is
      // the rank.
      if (reply) worker.rank = wire::ReadRankReply(*reply);
      break;
    case Kind::kRank:
      if (reply) worker.rank = wire::ReadRankReply(*reply);
      break;
  }
  // Must stay the last step: the release here pairs with the acquire in Ended and makes the
  // results above visible to the poll. Failed requests come through here too, so a poll sees them
  // end.
  worker.done.store(true, std::memory_order_release);
}

// A saved race result string, or none when it can't be read.
std::string ReadRaceResult(const engine::Prefs& prefs, int r) {
  const saved::StringKey key = saved::MyDistance(r);
  std::string text = key.Read(prefs);
  // The check only parses; a readable text goes on exactly as it was saved.
  return wire::ReadRaceResult(text) ? text : key.fallback;
}

// An empty slot counts as not ended, so the polls need no null check of their own.
bool Ended(const std::shared_ptr<League::Worker>& worker) {
  return worker && worker->done.load(std::memory_order_acquire);
}

}  // namespace

LeagueOptions LeagueOptionsFrom(const Settings& settings) {
  return {.peer = {.host = settings.league_host, .port = settings.league_port, .ca_file = settings.league_ca_file}};
}

// Keeps references to the preferences, the random source and the career, which must all outlive
// the league.
League::League(engine::Prefs& prefs, engine::Random& random, Career& career, LeagueOptions options)
    : prefs_(prefs), random_(random), career_(career), options_(std::move(options)) {
  Load();
}

void League::Load() {
  my_id = saved::MyId().Read(prefs_);
  my_handle = saved::MyHandle().Read(prefs_);
  my_logo = saved::MyLogo().Read(prefs_);
  my_rank = saved::MyRank().Read(prefs_);
}

League::~League() {
  // Set before the joins, so that requests still waiting can give up. The threads refer to
  // `quitting_`, and destroying an unjoined std::thread ends the program, so every join must be
  // over before the members go.
  quitting_ = true;
  for (auto& running : running_) running->thread.join();
}

std::shared_ptr<League::Worker> League::Start(std::shared_ptr<Worker> worker) {
  JoinEnded();
  worker->request = ++last_request_;
  auto running = std::make_unique<Running>();
  running->worker = worker;
  // The thread shares the Worker and has its own copy of the options. Only `quitting_` is held by
  // reference, which the destructor's joins make possible.
  running->thread =
      std::thread([worker, options = options_, &quitting = quitting_] { Run(*worker, options, quitting); });
  running_.push_back(std::move(running));
  return worker;
}

// Joining hardly waits, since setting `done` is the last thing Run does. The join must come before
// the erase, which destroys the thread object.
void League::JoinEnded() {
  std::erase_if(running_, [](const std::unique_ptr<Running>& running) {
    if (!Ended(running->worker)) return false;
    running->thread.join();
    return true;
  });
}

// Looks at the threads and not at the slots, so a request that a newer one has replaced still
// counts until it ends.
bool League::Busy() const {
  return std::any_of(running_.begin(), running_.end(), [](const auto& running) { return !Ended(running->worker); });
}

// The profile fields stay as they are until ProfileArrived sees a readable reply; until then the
// shown name and logo wait in the Worker.
void League::Net_Add_Profile(std::string_view handle, int logo, std::string_view shown) {
  auto worker = std::make_shared<Worker>();
  worker->kind = Worker::Kind::kProfile;
  worker->path = wire::kAddProfilePath;
  worker->body = wire::ProfileBody(logo, handle);
  worker->worker_my_handle_dirty = shown;
  worker->worker_my_logo = logo;
  profile_ = Start(std::move(worker));
}

void League::Net_Get_Season_Teams(Season& season, const TruckChoice& truck) {
  std::array<int, wire::kRaces> best_feet{};
  std::array<bool, wire::kRaces> hill_climb{};
  for (int r = 0; r < wire::kRaces; ++r) {
    best_feet[r] = static_cast<int>(saved::BestPull(truck.c, truck.i, season.league, r, kNoBestPullFeet).Read(prefs_));
    hill_climb[r] = SLib::race_type[season.league][r] == SLib::RACE_TYPE_HILL;
  }
  auto worker = std::make_shared<Worker>();
  worker->kind = Worker::Kind::kSeasonTeams;
  worker->path = wire::kSeasonTeamsPath;
  // DrawSeasonTeams names the highest value it wants, as in 0 to size - 1, hence the one added to
  // the upper bound.
  worker->draw =
      wire::DrawSeasonTeams([this](int low, int high) { return random_.Int(low, high + 1); }, best_feet, hill_climb);
  worker->player = {.id = my_id, .rank = my_rank, .handle = my_handle, .logo = my_logo};
  worker->body = wire::SeasonTeamsBody(my_id, truck.best_pull, season.league);
  opponents_ = Start(std::move(worker));
  // Ties the reply to this season: OpponentsArrived compares the two numbers and leaves a reply
  // for another season alone.
  season.opponents_request = opponents_->request;
}

void League::Net_Add_Season(Season& season, const TruckChoice& truck) {
  // Comes first, so that a refused season starts no request and reads nothing.
  if (!season.TakeUpload()) return;
  wire::SeasonUpload upload{.id = my_id,
                            .logo = my_logo,
                            .cleaned_handle = CleanText(my_handle),
                            .season = saved::MySeason().Read(prefs_),
                            .league = season.league,
                            .truck_class = truck.c,
                            .truck_index = truck.i};
  for (int r = 0; r < wire::kRaces; ++r) {
    // Only pull races count towards the best distance, in whole feet: 310.2 counts as 310. A race
    // with no saved best falls back to the truck's own best pull.
    if (SLib::race_type[season.league][r] == SLib::RACE_TYPE_PULL) {
      const float best = saved::BestPull(truck.c, truck.i, season.league, r, truck.best_pull).Read(prefs_);
      upload.best_feet = std::max(upload.best_feet, static_cast<int>(best));
    }
    upload.results[r] = ReadRaceResult(prefs_, r);
  }
  auto worker = std::make_shared<Worker>();
  worker->kind = Worker::Kind::kUpload;
  worker->path = wire::kAddSeasonPath;
  worker->body = wire::SeasonUploadBody(upload);
  // Built now, from the career points at the time of the upload, so the thread never reads the
  // career.
  worker->rank_body = wire::RankBody(my_id, career_.total_points);
  upload_ = Start(std::move(worker));
}

void League::Net_Do_Rank(int pts) {
  auto worker = std::make_shared<Worker>();
  worker->kind = Worker::Kind::kRank;
  worker->path = wire::kDoRankPath;
  worker->body = wire::RankBody(my_id, pts);
  rank_ = Start(std::move(worker));
}

bool League::ProfileArrived() {
  JoinEnded();
  // Once a profile has been taken over this keeps returning true, for as long as the flag stays
  // up.
  if (GO_HIDE_ADD_PROFILE_UI || !Ended(profile_)) return GO_HIDE_ADD_PROFILE_UI;
  // Empties the slot before looking at the result, so a failed request is dropped, the profile
  // stays unchanged and a new one can be started.
  const std::shared_ptr<Worker> worker = std::exchange(profile_, nullptr);
  if (!worker->profile_id) return false;
  my_id = *worker->profile_id;
  my_handle = worker->worker_my_handle_dirty;
  my_logo = worker->worker_my_logo;
  saved::MyId().Write(prefs_, my_id);
  saved::MyHandle().Write(prefs_, my_handle);
  saved::MyLogo().Write(prefs_, my_logo);
  GO_HIDE_ADD_PROFILE_UI = true;
  return true;
}

bool League::OpponentsArrived(Season& season, const TruckChoice& truck) {
  JoinEnded();
  if (!Ended(opponents_) || opponents_->request != season.opponents_request) return false;
  const std::shared_ptr<Worker> worker = std::exchange(opponents_, nullptr);
  const wire::SeasonTeams& teams = worker->teams;
  HIGHEST_TEAM_SET = teams.filled;
  for (int c = 0; c < teams.filled; ++c) {
    const wire::TeamSlot& slot = teams.slots[c];
    season.team_name[c] = slot.name;
    season.team_logo[c] = slot.logo;
    season.team_rank[c] = slot.rank;
    season.team_first[c] = slot.first;
    season.team_pulloff[c] = slot.pulloff;
  }
  // Slot 0 is the player's. With no slot filled, local opponents start at 1 and leave it alone;
  // with five filled, slots 0 to 4 stay and the drawing starts at 5.
  if (teams.filled < wire::kTeams) {
    season.team_name[0] = my_handle;
    season.team_logo[0] = my_logo;
    season.team_rank[0] = my_rank;
    season.FillLocalOpponents(std::max(HIGHEST_TEAM_SET, 1), random_, truck);
  }
  // Runs after every slot has its team, whether from the reply or drawn.
  season.FinishBuild();
  return true;
}

void League::TakeRank() {
  JoinEnded();
  // The upload's rank is applied first, so if both have ended the separate rank request has the
  // last word. A slot is emptied even when its request brought no rank.
  for (std::shared_ptr<Worker>* worker : {&upload_, &rank_}) {
    if (!Ended(*worker)) continue;
    if ((*worker)->rank) ApplyRank(*(*worker)->rank);
    worker->reset();
  }
}

void League::ApplyRank(int r) {
  const int m = my_rank;
  last_rank = m;
  my_rank = r;
  // A first rank or an unchanged one is just set; a change is shown. From -1 to 95 raises
  // GO_SET_RANK; from 120 to 95 raises GO_SHOW_RANK, with 120 in last_rank.
  if (r == m || m < 0) {
    GO_SET_RANK = true;
  } else {
    GO_SHOW_RANK = true;
  }
  saved::MyRank().Write(prefs_, my_rank);
}

}  // namespace game
