#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace testing_support {

// Runs a bound server on a thread of its own and returns once it serves: a server's stop() does nothing to one that
// isn't running yet, so stopping one handed back any sooner could leave its thread listening for ever.
inline std::thread ServeOnAThread(httplib::Server& server) {
  auto returned = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([&server, returned] {
    server.listen_after_bind();
    *returned = true;
  });
  while (!server.is_running() && !*returned) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return thread;
}

}  // namespace testing_support
