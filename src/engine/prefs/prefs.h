#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Saved progress as keys and values. Reads come from memory; a missing key or one of another type gives the default.
class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // An empty path keeps everything in memory. Throws std::runtime_error when another game has the file open.
  explicit Prefs(const std::filesystem::path& file = {});
  // Commits, and waits for the disk.
  ~Prefs();

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  std::optional<Value> Get(std::string_view key) const;

  void Set(std::string_view key, Value value);
  void Delete(std::string_view key);

  // Hands all that has changed to the disk as one transaction, without waiting for it. A write that failed before is
  // tried again with it.
  void Commit();
  // Commits, and waits for the disk. Whether all that was committed is now on it.
  bool Flush();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
