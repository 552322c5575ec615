#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/session.h"

namespace play {

// Carries out the driver's commands on a session, one line each, and answers each with one JSON object.
class Driver {
 public:
  explicit Driver(app::Session& session);
  ~Driver();

  nlohmann::json Run(std::string_view line);

 private:
  struct Drawing;

  nlohmann::json Step(std::string_view arguments);
  nlohmann::json Touch(std::string_view arguments);
  nlohmann::json Lift(std::string_view arguments, bool cancel);
  nlohmann::json Key(std::string_view arguments);
  nlohmann::json Click(std::string_view arguments);
  nlohmann::json Type(std::string_view arguments);
  nlohmann::json Look(std::string_view arguments);
  nlohmann::json Controls(std::string_view arguments);
  nlohmann::json Saved(std::string_view arguments);
  nlohmann::json Status(std::string_view arguments);
  nlohmann::json Shot(std::string_view arguments);

  void Frame();

  app::Session& session_;
  std::unique_ptr<Drawing> drawing_;  // made by the first shot, as no other command draws
};

}  // namespace play
