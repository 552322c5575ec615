#include "engine/prefs/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

FileLock::FileLock(const std::filesystem::path& guarded) {
  const std::string lock_file = guarded.string() + ".lock";
  descriptor_ = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    throw std::runtime_error("can't open " + lock_file + ": " + std::strerror(errno));
  }
  // Each FileLock opens the file anew, so a second one in the same process is refused too.
  if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(descriptor_);
    if (error == EWOULDBLOCK) {
      throw std::runtime_error("another game is already using the saved progress in " + guarded.parent_path().string() +
                               "; close it first");
    }
    throw std::runtime_error("can't lock " + lock_file + ": " + std::strerror(error));
  }
}

FileLock::~FileLock() {
  close(descriptor_);  // and with it the lock
}

}  // namespace engine
