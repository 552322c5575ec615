#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where an HTTPS server is, and which certificates to trust for it. The chain and the host name are always checked.
struct HttpsPeer {
  std::string host;
  int port = 443;
  std::filesystem::path ca_file;  // empty: the system's own authorities
};

struct HttpsLimits {
  std::chrono::milliseconds timeout{10000};  // for the whole exchange
  size_t max_reply_bytes = size_t{1} << 20;
};

struct HttpsReply {
  long status = 0;    // the HTTP status; 0 when no reply came
  std::string body;   // read whole
  std::string error;  // empty when a reply of any status came
  bool Ok() const { return error.empty() && status == 200; }
};

// Posts `body` as an application/x-www-form-urlencoded form to `path`. Blocks until the reply, an error, the timeout or
// `cancel` turning true: call it from a background thread. Safe to call from several threads at once.
HttpsReply PostForm(const HttpsPeer& peer, std::string_view path, std::string_view body,
                    const std::atomic<bool>* cancel = nullptr, const HttpsLimits& limits = {});

}  // namespace engine
