#pragma once

#include <filesystem>
#include <memory>

#include "controller/settings.h"

namespace league_server {
class Server;
}

namespace app {

// The league of a game with no league host set: the league server in the game's own process, on a free loopback port,
// with its tables in the data folder, so that a new player can join and play a season with no set-up and no network.
// The game trusts its certificate alone, and checks the chain and the host name as for any other league.
class LocalLeague {
 public:
  // Starts one when `settings` name no league host, and points them at it; null otherwise, and for an empty data
  // folder, where nothing is kept. A league that can't start is logged and leaves the settings as they were: the
  // league requests then fail, and opponents are drawn locally. Keep it for as long as the game runs.
  static std::unique_ptr<LocalLeague> StartIfUnset(game::Settings& settings, const std::filesystem::path& data_folder);

  explicit LocalLeague(std::unique_ptr<league_server::Server> server);
  ~LocalLeague();  // stops serving
  LocalLeague(const LocalLeague&) = delete;
  LocalLeague& operator=(const LocalLeague&) = delete;

 private:
  std::unique_ptr<league_server::Server> server_;
};

}  // namespace app
