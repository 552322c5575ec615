#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>

#include "league_server/server.h"
#include "support/temp_dir.h"

namespace league_testing {

inline constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
inline constexpr std::string_view kLoopback = "127.0.0.1";

struct Reply {
  int status = 0;  // 0: no reply came
  std::string body;
};

// Posts over HTTPS to a loopback port, trusting only `ca_file` and checking the host name.
inline Reply PostTo(int port, const std::string& ca_file, std::string_view path, std::string_view body,
                    std::string_view content_type = kFormType) {
  httplib::SSLClient client(std::string(kLoopback), port);
  client.set_ca_cert_path(ca_file.c_str());
  client.enable_server_certificate_verification(true);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  auto result = client.Post(std::string(path).c_str(), std::string(body), std::string(content_type).c_str());
  if (!result) return {};
  return {result->status, result->body};
}

// A league server on a free loopback port, with its tables and certificate in a folder of its own.
class LeagueServerFixture {
 public:
  LeagueServerFixture() { Restart(); }

  // Stops the server and starts a new one on the same folder.
  void Restart() {
    server_.reset();
    server_ = std::make_unique<league_server::Server>(
        league_server::ServerOptions{.data_dir = dir_.Path(), .listen = std::string(kLoopback), .port = 0});
    server_->Start();
  }

  Reply Post(std::string_view path, std::string_view body, std::string_view content_type = kFormType) const {
    return PostTo(server_->Port(), server_->CertificateFile().string(), path, body, content_type);
  }

  league_server::Server& Server() { return *server_; }
  const std::filesystem::path& Dir() const { return dir_.Path(); }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<league_server::Server> server_;
};

}  // namespace league_testing
