/*
 * Sends lines to one spdlog logger on stderr, which is made on the first call to Write.
 */
#include "engine/base/log.h"

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <array>

namespace engine::log {
namespace {

std::shared_ptr<spdlog::logger> MakeLogger() {
  spdlog::cfg::load_env_levels();
  auto logger = spdlog::stderr_logger_mt("kelm");
  logger->set_pattern("%n: %l: %v");
  return logger;
}

}  // namespace

void Write(Level level, std::string_view line) {
  // Indexed by Level, so the order must match that enum: kWarning is 2 and picks warn.
  static constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                      spdlog::level::err};
  static const std::shared_ptr<spdlog::logger> logger = MakeLogger();
  logger->log(kLevels[static_cast<size_t>(level)], line);
}

}  // namespace engine::log
