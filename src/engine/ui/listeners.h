#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Functions to call when something happens. One of them may replace the list, or destroy its owner, as it runs:
// all that were listening at the start are still called.
class Listeners {
 public:
  void Add(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void Clear() { listeners_.clear(); }
  // Makes it the only one.
  void Set(std::function<void()> listener) {
    Clear();
    Add(std::move(listener));
  }

  void Notify() const {
    const std::vector<std::function<void()>> listening = listeners_;
    for (const auto& listener : listening) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
