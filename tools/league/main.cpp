// kelm-league: the league server by itself, serving until it is interrupted or terminated.

#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>

#include "league_server/server.h"

namespace {

// Blocked before any thread starts, so that only sigwait below sees them.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  // SIGINT and SIGTERM share one set, so an interrupt from the keyboard and a plain kill end the
  // server in the same way.
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits the mask of the thread that creates it. A signal that arrives before the
  // wait begins stays pending and is picked up there.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

int Serve(int argc, char** argv) {
  CLI::App app("Kelm's league server: profiles, seasons and world ranks over HTTPS.");
  league_server::ServerOptions options;
  std::filesystem::path data_dir;
  app.add_option("--data-dir", data_dir, "folder for the tables and the certificate")->required();
  app.add_option("--listen", options.listen, "address to listen on")->capture_default_str();
  app.add_option("--port", options.port, "port to listen on")->capture_default_str()->check(CLI::Range(0, 65535));
  auto* certificate = app.add_option("--cert", options.certificate, "certificate, PEM")->check(CLI::ExistingFile);
  auto* key = app.add_option("--key", options.key, "its private key, PEM")->check(CLI::ExistingFile);
  // Each option needs the other: giving one alone is a parse error, giving neither leaves both at
  // their defaults.
  certificate->needs(key);
  key->needs(certificate);
  // Returns from Serve on a parse error or --help, before any signal is blocked or a server is
  // made.
  CLI11_PARSE(app, argc, argv);

  sigset_t signals = StopSignals();
  options.data_dir = data_dir;
  league_server::Server server(options);
  server.Start();
  int signal = 0;
  sigwait(&signals, &signal);
  spdlog::info("league: stopping");
  server.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Serve(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kelm-league: " << e.what() << '\n';
    return 1;
  }
}
