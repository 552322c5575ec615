#pragma once

#include <filesystem>

namespace engine {

// Holds an exclusive lock on a file beside `guarded`, so that one game at a time uses it. The kernel lets go when the
// process ends, however it ends.
class FileLock {
 public:
  // Throws std::runtime_error when another process, or another FileLock, holds it.
  explicit FileLock(const std::filesystem::path& guarded);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int descriptor_ = -1;
};

}  // namespace engine
