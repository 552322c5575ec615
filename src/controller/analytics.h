#pragma once

#include <string>

namespace game {

// The game's analytics: it notes that it was started and sends nothing. It records nothing about the player, and its
// key is never written to the log.
class Analytics {
 public:
  void Start(const std::string& key);
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace game
