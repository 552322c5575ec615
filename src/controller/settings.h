#pragma once

#include <filesystem>
#include <string>

namespace game {

// What a player or a packager may set, outside the saved progress.
struct Settings {
  std::string league_host;  // empty: the game runs a league of its own on loopback
  int league_port = 8443;
  std::filesystem::path league_ca_file;  // empty: the system's own authorities
  std::string store_page;                // the game's page in a store; empty: the rating prompt opens nothing
  std::string analytics_key;             // never logged
};

}  // namespace game
