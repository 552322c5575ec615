/*
 * Starts the analytics with stderr captured, then searches the captured text for the start-up
 * notice and the key.
 */
#include "controller/analytics.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(AnalyticsTest, NotesThatItStartedAndNeverWritesItsKey) {
  const std::string key = "Q7W3E9R1T5Y2U8I4O6P0";
  Analytics analytics;
  ::testing::internal::CaptureStderr();
  analytics.Start(key);
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(analytics.Started());
  EXPECT_NE(logged.find("analytics started"), std::string::npos);
  EXPECT_EQ(logged.find(key), std::string::npos);
  // A log that cuts the key to its first six characters passes the whole-key search but fails
  // here.
  EXPECT_EQ(logged.find(key.substr(0, 6)), std::string::npos);
}

}  // namespace
}  // namespace game
