/*
 * Commit merges changes into a shared map under the mutex and wakes the thread, which takes the
 * whole map and writes it with the mutex released. A failed batch goes back into the map and stays
 * there until another commit asks for a write. Wait sleeps until no write is asked for or under
 * way.
 */
#include "engine/prefs/prefs_writer.h"

#include "engine/base/log.h"

namespace engine {

// The lock is taken before the file is opened, so a file that another game holds is not touched.
PrefsWriter::PrefsWriter(const std::filesystem::path& file) : lock_(file), file_(file), thread_([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  if (!waiting_.empty()) log::Error("saved progress: {} changes could not be written", waiting_.size());
}

void PrefsWriter::Commit(PrefsChanges changes) {
  {
    const std::lock_guard lock(mutex_);
    // Newer changes win over older ones that are still waiting.
    for (auto& change : changes) waiting_.insert_or_assign(change.first, std::move(change.second));
    if (waiting_.empty()) return;
    requested_ = true;
  }
  wake_.notify_one();
}

bool PrefsWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !requested_ && !writing_; });
  return waiting_.empty();
}

void PrefsWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    // A request is served before a stop, so the last commit still gets its write; if that fails,
    // it is not tried again here.
    if (!requested_) return;
    WriteOnce(lock);
  }
}

void PrefsWriter::WriteOnce(std::unique_lock<std::mutex>& lock) {
  PrefsChanges batch = std::move(waiting_);
  waiting_.clear();
  requested_ = false;
  writing_ = true;
  lock.unlock();
  const std::optional<std::string> error = file_.Write(batch);
  lock.lock();
  writing_ = false;
  if (error) {
    // Kept for the next commit; whatever came meanwhile is newer.
    for (auto& [key, value] : batch) waiting_.try_emplace(key, std::move(value));
    if (!failing_) log::Error("saved progress could not be written ({}); it will be tried again", *error);
  } else if (failing_) {
    log::Info("saved progress is written again");
  }
  failing_ = error.has_value();
  idle_.notify_all();
}

}  // namespace engine
