#pragma once

#include <string>
#include <string_view>

#include "league_server/store.h"

namespace league_server {

// How many other players' seasons one season teams reply holds at most. The game's window looks at ten.
inline constexpr size_t kMaxSeasonTeams = 30;

// An HTTP status and the reply's text.
struct Answer {
  int status = 200;
  std::string body;
};

// The league's four requests, each read from its form body. A request that can't be read, or names an unknown
// profile, gets 400 and changes nothing.
class League {
 public:
  explicit League(Store& store) : store_(store) {}

  Answer AddProfile(std::string_view body);   // id=-1&logo=&handle=  ->  the new id
  Answer SeasonTeams(std::string_view body);  // id=&c=&i=&best=&season=&league=  ->  team records
  Answer AddSeason(std::string_view body);    // id=&logo=&handle=&season=&league=&rank=&c=&i=&r0=..&r8=  ->  "ok"
  Answer DoRank(std::string_view body);       // id=&pts=  ->  "ok~" and the world rank

 private:
  Store& store_;
};

}  // namespace league_server
