/*
 * Runs a league server inside the game when the settings name no host, then writes its address,
 * port and certificate into those settings. The returned object owns the server, and null means
 * that the settings' own league, or none, is used.
 */
#include "app/local_league.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <exception>
#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "league_server/server.h"

namespace app {
namespace {

constexpr const char* kLoopback = "127.0.0.1";  // the local certificate names it
constexpr const char* kLeagueFolder = "league";

// In the game's process the league's lines go where the game's own go, to stderr: stdout may be a driver's.
void LogLikeTheGame() {
  // Replaces spdlog's default logger for the whole process, which is why it happens only once a
  // local league is wanted.
  auto logger = std::make_shared<spdlog::logger>("league", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  logger->set_pattern("kelm: %l: %v");
  spdlog::set_default_logger(std::move(logger));
}

}  // namespace

std::unique_ptr<LocalLeague> LocalLeague::StartIfUnset(game::Settings& settings,
                                                       const std::filesystem::path& data_folder) {
  if (!settings.league_host.empty() || data_folder.empty()) return nullptr;
  LogLikeTheGame();
  try {
    // Port 0 lets the system pick a free port, so the real number is asked for only after Start().
    auto server = std::make_unique<league_server::Server>(
        league_server::ServerOptions{.data_dir = data_folder / kLeagueFolder, .listen = kLoopback, .port = 0});
    server->Start();
    settings.league_host = kLoopback;
    settings.league_port = server->Port();
    settings.league_ca_file = server->CertificateFile();
    return std::make_unique<LocalLeague>(std::move(server));
  } catch (const std::exception& error) {
    engine::log::Error("the game's own league could not start: {}", error.what());
    return nullptr;
  }
}

LocalLeague::LocalLeague(std::unique_ptr<league_server::Server> server) : server_(std::move(server)) {}

// Defined here because the header only declares Server, and unique_ptr needs the whole type to
// delete it.
LocalLeague::~LocalLeague() = default;

}  // namespace app
