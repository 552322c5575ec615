#pragma once

// The game's league area against servers on loopback: the real league server, and a scripted one for failures.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "career/career.h"
#include "career/season.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "league/league.h"
#include "support/closed_port.h"
#include "support/serving.h"
#include "support/temp_dir.h"
#include "support/tls_files.h"

namespace league_client_testing {

using namespace std::chrono_literals;

struct Answer {
  int status = 200;
  std::string body;
};

// An HTTPS server that answers every league request by a script. Held, each request waits until its ticket (counted
// from 0 in the order the requests came) is released.
class ScriptedLeague {
 public:
  using Script = std::function<Answer(const std::string& endpoint, int ticket)>;

  ScriptedLeague(const testing_support::TlsFiles& files, Script script, bool held = false)
      : server_(files.certificate_file.c_str(), files.key_file.c_str()), script_(std::move(script)), held_(held) {
    server_.Post(R"(/qel/svlt/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      const int ticket = Arrive(request.body);
      if (!WaitForTurn(ticket)) return;
      const Answer answer = script_(request.matches[1], ticket);
      response.status = answer.status;
      response.set_content(answer.body, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the scripted league can't listen");
    thread_ = testing_support::ServeOnAThread(server_);
  }
  ~ScriptedLeague() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    turn_.notify_all();
    server_.stop();
    thread_.join();
  }

  int Port() const { return port_; }

  void Release(int tickets) {
    {
      std::lock_guard lock(mutex_);
      released_ = tickets;
    }
    turn_.notify_all();
  }

  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }

 private:
  int Arrive(const std::string& body) {
    std::lock_guard lock(mutex_);
    bodies_.push_back(body);
    return static_cast<int>(bodies_.size()) - 1;
  }

  // False when the server closes first.
  bool WaitForTurn(int ticket) {
    std::unique_lock lock(mutex_);
    turn_.wait(lock, [&] { return closing_ || !held_ || ticket < released_; });
    return !closing_;
  }

  httplib::SSLServer server_;
  Script script_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable turn_;
  bool held_ = false;
  bool closing_ = false;
  int released_ = 0;
  std::vector<std::string> bodies_;
};

using testing_support::ClosedPort;

// Runs the main thread's take-overs until `done` holds; false when it doesn't within the limit.
template <class Done>
bool PollUntil(Done done, std::chrono::milliseconds limit = 15s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// One player's saved progress, career and league, as a launch of the game makes them.
class Game {
 public:
  explicit Game(game::LeagueOptions options) : options_(std::move(options)) { Restart(); }

  void Restart() {
    season.reset();
    league.reset();
    career.reset();
    prefs.reset();
    prefs = std::make_unique<engine::Prefs>(dir_.Path() / "progress.db");
    career = std::make_unique<game::Career>(*prefs);
    league = std::make_unique<game::League>(*prefs, random, *career, options_);
  }

  // A new season of `league_index`, waiting for its opponents.
  game::Season& NewSeason(int league_index) {
    season = std::make_unique<game::Season>(*prefs, *career, *league);
    season->league = league_index;
    prefs->Set("league", league_index);
    season->BuildSeason(truck);
    return *season;
  }

  bool WaitForOpponents() {
    return PollUntil([&] { return league->OpponentsArrived(*season, truck); });
  }

  testing_support::TempDir dir_;
  game::LeagueOptions options_;
  game::TruckChoice truck{.c = 0, .i = 1, .best_pull = 290};
  engine::Random random{11};
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<game::Career> career;
  std::unique_ptr<game::League> league;
  std::unique_ptr<game::Season> season;
};

}  // namespace league_client_testing
