#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controller/settings.h"
#include "engine/fwd.h"
#include "engine/net/https.h"

namespace game {

class Career;
class Season;
struct TruckChoice;

// Where the league is, and how long a request may take.
struct LeagueOptions {
  engine::HttpsPeer peer;
  engine::HttpsLimits limits;  // its timeout is the most that a request may take
};

// The league that the settings name.
LeagueOptions LeagueOptionsFrom(const Settings& settings);

// The game's league: the player's profile, and the four requests to the league server. Each request runs on a thread
// of its own with its own Worker; the thread writes only that Worker, and the main thread takes the result over where
// the screens poll for it, so that nothing is shared while a request runs and no frame waits for the network.
class League {
 public:
  // Loads the saved profile.
  League(engine::Prefs& prefs, engine::Random& random, Career& career, LeagueOptions options);
  // Cancels the requests in flight and waits for their threads, which end within a few hundredths of a second.
  ~League();
  League(const League&) = delete;
  League& operator=(const League&) = delete;

  // Reads the saved profile again, as a start-up does.
  void Load();

  // Starters: each returns at once. Draws and saved values are read here, on the main thread.
  // `handle` goes to the server as the cleaner left it; `shown` is the name that the player keeps.
  void Net_Add_Profile(std::string_view handle, int logo, std::string_view shown);
  // The opponents of a new season; the fallback draws for what the reply can't give are made now.
  void Net_Get_Season_Teams(Season& season, const TruckChoice& truck);
  // Uploads a finished season, once; a rank request follows a reply.
  void Net_Add_Season(Season& season, const TruckChoice& truck);
  void Net_Do_Rank(int pts);

  // Take-overs, on the main thread where the screens poll. The profile: raises GO_HIDE_ADD_PROFILE_UI and saves it.
  bool ProfileArrived();
  // The opponents of `season`, once its request has ended: the slots that the reply filled, the rest drawn locally,
  // and the season built. False while it runs, and for a season that no request of this league is for.
  bool OpponentsArrived(Season& season, const TruckChoice& truck);
  // A rank reply: raises GO_SET_RANK or GO_SHOW_RANK and saves the rank.
  void TakeRank();
  // Whether any request is still running.
  bool Busy() const;

  int my_id = -1;
  std::string my_handle = "---";
  int my_logo = -1;
  int my_rank = -1;  // smaller is better; -1 none yet
  int last_rank = 0;
  bool GO_HIDE_ADD_PROFILE_UI = false;
  bool GO_SET_RANK = false;
  bool GO_SHOW_RANK = false;
  int HIGHEST_TEAM_SET = 0;  // season slots that the last opponents reply filled

  struct Worker;

 private:
  std::shared_ptr<Worker> Start(std::shared_ptr<Worker> worker);
  void JoinEnded();
  void ApplyRank(int r);

  engine::Prefs& prefs_;
  engine::Random& random_;
  Career& career_;
  LeagueOptions options_;
  std::atomic<bool> quitting_ = false;
  uint64_t last_request_ = 0;
  // The latest of each kind; a newer request replaces an older one, whose answer is then dropped.
  std::shared_ptr<Worker> profile_;
  std::shared_ptr<Worker> opponents_;
  std::shared_ptr<Worker> rank_;
  std::shared_ptr<Worker> upload_;
  struct Running;
  std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace game
