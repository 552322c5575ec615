/*
 * Formats a message with fmt and hands the finished line to Write together with its level.
 */
#pragma once

#include <fmt/core.h>

#include <string_view>
#include <utility>

// The log goes to stderr. Debug lines are dropped unless SPDLOG_LEVEL=debug is in the environment.
namespace engine::log {

enum class Level { kDebug, kInfo, kWarning, kError };

void Write(Level level, std::string_view line);

// The format string is checked against the argument types at compile time. Formatting happens
// before Write is called, so even a debug line that is dropped costs its formatting.
template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kDebug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kInfo, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kWarning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::kError, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::log
