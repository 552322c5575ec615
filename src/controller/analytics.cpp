/*
 * Latches a started flag and logs one line per call.
 */
#include "controller/analytics.h"

#include "engine/base/log.h"

namespace game {

void Analytics::Start(const std::string& key) {
  // Set even when the key is empty.
  started_ = true;
  engine::log::Info("analytics started{}; nothing is sent", key.empty() ? " without a key" : "");
}

}  // namespace game
