/*
 * Serves the league's endpoints over HTTPS. The Impl constructor readies the folder and
 * certificate, opens the store and registers one POST handler for each route; Start then binds the
 * port and runs the listener on its own thread, and Stop ends and joins it. A request passes from
 * the HTTP library to the handler, on to a League method and its store, and back as status and
 * text. Handlers can run at the same time and share the one store, which does its own locking.
 */
#include "league_server/server.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "league_server/certificate.h"
#include "league_server/league.h"
#include "league_server/store.h"

namespace league_server {
namespace {

constexpr size_t kMaxBodyBytes = 4096;
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr std::string_view kPathPrefix = "/qel/svlt/";
// Short waits on idle or slow connections, so that Stop returns promptly. The game sends one request a connection.
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kKeepAliveSeconds = 1;
constexpr size_t kRequestsPerConnection = 1;
constexpr std::chrono::milliseconds kStartPoll{1};

using Endpoint = Answer (League::*)(std::string_view);

struct Route {
  const char* name;
  Endpoint endpoint;
};

// With kPathPrefix in front, these names give the paths that the game posts to, so a change here
// has to be made in the game's wire format too.
constexpr Route kRoutes[] = {
    {"Add_Profile", &League::AddProfile},
    {"Get_Season_Teams_2", &League::SeasonTeams},
    {"Add_Season_2", &League::AddSeason},
    {"Do_Rank", &League::DoRank},
};

// The first thing the server does with its folder, so it makes the folder too.
CertificateFiles ReadyFolderAndCertificate(const ServerOptions& options) {
  std::filesystem::create_directories(options.data_dir);
  if (options.certificate.empty() != options.key.empty()) {
    throw std::runtime_error("a certificate needs its key, and a key its certificate");
  }
  if (options.certificate.empty()) return EnsureLocalCertificate(options.data_dir);
  CertificateFiles files{options.certificate, options.key};
  // A certificate that the caller chose is never replaced, only refused; new ones are made only
  // for the server's own pair in the data folder.
  if (!CertificateUsable(files)) throw std::runtime_error("the certificate or its key can't be used");
  return files;
}

bool IsForm(const httplib::Request& request) {
  // Matches the start only, so that a parameter such as "; charset=UTF-8" may follow.
  return request.get_header_value("Content-Type").starts_with(kFormType);
}

}  // namespace

// The order of the members is the order of construction: the certificate step creates the folder
// before the store opens its file there, and the store exists before the league refers to it.
// Destruction runs backwards, so the HTTP server goes before the store its handlers use.
struct Server::Impl {
  ServerOptions options;
  CertificateFiles certificate;
  Store store;
  League league{store};
  httplib::SSLServer http;
  int port = 0;
  std::thread thread;
  std::atomic<bool> listen_returned = false;

  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        certificate(ReadyFolderAndCertificate(options)),
        store(options.data_dir / "league.sqlite3"),
        http(certificate.certificate.c_str(), certificate.key.c_str()) {
    if (!http.is_valid()) throw std::runtime_error("the HTTPS server can't load its certificate");
    SSL_CTX_set_min_proto_version(http.ssl_context(), TLS1_2_VERSION);
    http.set_payload_max_length(kMaxBodyBytes);
    http.set_read_timeout(kReadTimeoutSeconds);
    http.set_write_timeout(kReadTimeoutSeconds);
    http.set_keep_alive_timeout(kKeepAliveSeconds);
    http.set_keep_alive_max_count(kRequestsPerConnection);
    for (const Route& route : kRoutes) Handle(route);
  }

  void Handle(const Route& route) {
    std::string path = std::string(kPathPrefix) + route.name;
    // The route is captured by value. The captured Impl stays at one address, since Server holds
    // it by pointer.
    http.Post(path, [this, route](const httplib::Request& request, httplib::Response& response) {
      Answer answer = IsForm(request) ? (league.*route.endpoint)(request.body) : Answer{400, "refused: not a form"};
      if (answer.status != 200) spdlog::info("league: {} {}", route.name, answer.body);
      response.status = answer.status;
      response.set_content(answer.body, "text/plain");
    });
  }

  void Bind() {
    if (options.port == 0) {
      port = http.bind_to_any_port(options.listen);
    } else {
      port = http.bind_to_port(options.listen, options.port) ? options.port : -1;
    }
    if (port <= 0) throw std::runtime_error("the league server can't listen on " + options.listen);
  }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
  Stop();
}

void Server::Start() {
  if (impl_->thread.joinable()) return;
  // Binding happens on the caller's thread, so that a port already in use throws out of Start and
  // not inside the new thread.
  impl_->Bind();
  impl_->thread = std::thread([impl = impl_.get()] {
    impl->http.listen_after_bind();
    // Ends the wait below when the listener gives up before it ever counts as running.
    impl->listen_returned = true;
  });
  // Stop does nothing to a server that isn't running yet, so don't hand it back before it runs.
  while (!impl_->http.is_running() && !impl_->listen_returned) std::this_thread::sleep_for(kStartPoll);
  spdlog::info("league: serving on {}:{}", impl_->options.listen, impl_->port);
}

// The listener has to be told to stop before the join, which would otherwise wait forever. A
// second call finds no joinable thread and returns.
void Server::Stop() {
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int Server::Port() const {
  // 0 until Start has bound a port. With options.port at 0, this is where the caller learns which
  // one was picked.
  return impl_->port;
}

const std::filesystem::path& Server::CertificateFile() const {
  return impl_->certificate.certificate;
}

}  // namespace league_server
