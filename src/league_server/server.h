#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace league_server {

inline constexpr int kDefaultPort = 8443;

struct ServerOptions {
  std::filesystem::path data_dir;  // holds the tables and, when none is given, the certificate
  std::string listen = "127.0.0.1";
  int port = kDefaultPort;            // 0: any free port
  std::filesystem::path certificate;  // both empty: DIR/cert.pem and DIR/key.pem, made when unusable
  std::filesystem::path key;
};

// The league server: its four endpoints over HTTPS, its tables in SQLite. The game runs one inside its own process;
// kelm-league runs one by itself.
class Server {
 public:
  // Opens the tables and readies the certificate. Throws std::runtime_error when either fails.
  explicit Server(ServerOptions options);
  ~Server();  // stops
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the port and serves on a thread of its own until Stop. Throws std::runtime_error when it can't bind.
  void Start();
  // Stops taking connections and waits for the requests in hand. Safe to call more than once.
  void Stop();

  // The port served on, once started.
  int Port() const;
  // The certificate that clients are to trust.
  const std::filesystem::path& CertificateFile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace league_server
