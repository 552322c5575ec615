#pragma once

#include <span>

#include "engine/particles/particle_settings.h"

namespace engine {

// The value of keys at `time`, straight from one to the next; `fallback` with no keys. Keys may come in any order.
// Of two at one time, the earlier in the list holds from that time on, and the later one up to it.
template <class Value, class Lerp>
Value Evaluate(std::span<const Key<Value>> keys, float time, Value fallback, Lerp lerp) {
  const Key<Value>* before = nullptr;  // the last at or before `time`
  const Key<Value>* after = nullptr;   // the first after it
  for (const Key<Value>& key : keys) {
    if (key.time <= time) {
      if (before == nullptr || key.time > before->time) before = &key;
    } else if (after == nullptr || key.time <= after->time) {
      after = &key;
    }
  }
  if (before == nullptr && after == nullptr) return fallback;
  if (before == nullptr) return after->value;
  if (after == nullptr) return before->value;
  return lerp(before->value, after->value, (time - before->time) / (after->time - before->time));
}

}  // namespace engine
