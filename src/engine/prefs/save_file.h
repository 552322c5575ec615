#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/prefs.h"

namespace engine {

using PrefsValues = std::map<std::string, Prefs::Value, std::less<>>;
// What has changed by key: a new value, or none where the key was deleted.
using PrefsChanges = std::map<std::string, std::optional<Prefs::Value>, std::less<>>;

// The SQLite file that holds saved progress: one table of keys and values.
class SaveFile {
 public:
  // Opens or makes it. One that can't be read is set aside under another name, and a new one is begun.
  // Throws std::runtime_error when no file can be opened there at all.
  explicit SaveFile(const std::filesystem::path& file);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // What the file held when it was opened.
  PrefsValues TakeLoaded() { return std::move(loaded_); }

  // Writes all the changes in one transaction, or none of them. The error, if any.
  std::optional<std::string> Write(const PrefsChanges& changes);

 private:
  struct Connection;
  // Throws Unreadable.
  void Open(const std::filesystem::path& file);

  std::unique_ptr<Connection> connection_;
  PrefsValues loaded_;
};

}  // namespace engine
