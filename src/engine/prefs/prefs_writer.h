#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/prefs/file_lock.h"
#include "engine/prefs/save_file.h"

namespace engine {

// Writes committed changes to the save file on a thread of its own, so that a frame never waits for the disk.
// Changes that pile up while it writes are merged, and go in the next transaction: each still ends on a whole frame.
class PrefsWriter {
 public:
  // Throws std::runtime_error when another game holds the file, or when it can't be opened.
  explicit PrefsWriter(const std::filesystem::path& file);
  // Writes what is waiting, then stops.
  ~PrefsWriter();

  PrefsValues TakeLoaded() { return file_.TakeLoaded(); }

  // Queues the changes, and anything that failed before, for the next write. Returns at once.
  void Commit(PrefsChanges changes);
  // Waits until the queue is written or has failed. Whether it was written.
  bool Wait();

 private:
  void Run();
  void WriteOnce(std::unique_lock<std::mutex>& lock);

  FileLock lock_;
  SaveFile file_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  PrefsChanges waiting_;    // committed, not yet written; where a write failed, what it held
  bool requested_ = false;  // a commit has come since the last write began
  bool writing_ = false;
  bool failing_ = false;  // the last write failed
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts once the rest is ready
};

}  // namespace engine
