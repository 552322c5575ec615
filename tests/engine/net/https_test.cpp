/*
 * Runs PostForm against real HTTPS servers on the loopback address and checks the status, body,
 * error text and time taken. Loopback makes the certificates, then starts two servers with them,
 * each serving from its own thread until destroyed. A table pairs peers, paths and limits with the
 * expected outcome, and a second thread raises the cancel flag where a case asks for it. The echo
 * route answers 200 only when the form's headers are right, so a 200 vouches for those as well as
 * the body.
 */
#include "engine/net/https.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/closed_port.h"
#include "support/serving.h"
#include "support/temp_dir.h"
#include "support/tls_files.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::MakeTlsFiles;
using testing_support::TempDir;
using testing_support::TlsFiles;

constexpr size_t kHugeReply = 3 << 20;  // bytes, past the default limit

// An HTTPS server on the loopback address, on a port of its own.
class TestServer {
 public:
  explicit TestServer(const TlsFiles& files) : server_(files.certificate_file.c_str(), files.key_file.c_str()) {
    Route();
    // Bound on the constructing thread, so the port is known once the constructor returns. A
    // failed bind throws before there is a thread to join.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server can't listen");
    thread_ = testing_support::ServeOnAThread(server_);
  }
  ~TestServer() {
    // Set before the join, or a handler still waiting in /silent could hold up the shutdown for
    // the rest of its 10 s.
    closing_ = true;
    server_.stop();
    thread_.join();
  }

  int Port() const { return port_; }

 private:
  void Route() {
    // Echoes a well-formed form; anything else is a bad request.
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      const bool form = request.get_header_value("Content-Type") == "application/x-www-form-urlencoded";
      const bool length = request.get_header_value("Content-Length") == std::to_string(request.body.size());
      response.status = form && length ? 200 : 400;
      response.set_content(request.body, "text/plain");
    });
    server_.Post("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("it broke", "text/plain");
    });
    server_.Post("/silent", [this](const httplib::Request&, httplib::Response& response) {
      // At most 200 x 50 ms = 10 s, far past the 300 ms timeout and the 100 ms cancel; closing_ is
      // looked at every 50 ms.
      for (int waited = 0; waited < 200 && !closing_; ++waited) std::this_thread::sleep_for(50ms);
      response.set_content("late", "text/plain");
    });
    server_.Post("/huge", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kHugeReply, 'h'), "text/plain");
    });
    // The same, with no length given beforehand.
    server_.Post("/huge-chunked", [](const httplib::Request&, httplib::Response& response) {
      // Called again and again, with offset the bytes written so far: 48 chunks of 64 KiB make 3
      // MiB, and the next call ends the reply.
      response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, 'c');
        if (offset >= kHugeReply) {
          sink.done();
        } else {
          sink.write(chunk.data(), chunk.size());
        }
        return true;
      });
    });
  }

  httplib::SSLServer server_;
  std::atomic<bool> closing_ = false;
  int port_ = 0;
  std::thread thread_;
};

using testing_support::ClosedPort;

// The order of the members matters: the files are written into the folder, and the servers load
// those files, so each must be declared after what it needs.
struct Loopback {
  TempDir folder;
  TlsFiles good = MakeTlsFiles(folder.Path(), "good", {"localhost", "127.0.0.1"});
  TlsFiles stranger = MakeTlsFiles(folder.Path(), "stranger", {"localhost", "127.0.0.1"});
  TlsFiles named_only = MakeTlsFiles(folder.Path(), "named", {"localhost"});
  TestServer server{good};
  TestServer named_server{named_only};

  HttpsPeer Good() const { return {.host = "localhost", .port = server.Port(), .ca_file = good.ca_file}; }
};

struct Case {
  const char* name;
  HttpsPeer peer;
  const char* path;
  HttpsLimits limits;
  std::optional<std::chrono::milliseconds> cancel_after;
  // The expected HTTP status; 0 where no whole reply is had, which includes one cut off for its
  // length.
  long status;
  const char* error;  // a part of it; null for none
  std::chrono::milliseconds at_most;
};

TEST(HttpsTest, PostsAFormAndEndsEveryFailureQuicklyAsAnError) {
  const Loopback loopback;
  const HttpsPeer good = loopback.Good();
  HttpsPeer stranger = good;
  stranger.ca_file = loopback.stranger.ca_file;
  HttpsPeer system_authorities = good;
  system_authorities.ca_file.clear();
  HttpsPeer by_address = good;
  by_address.host = "127.0.0.1";
  // The authority is right and the address reachable, so the name is all that can fail: the
  // certificate holds localhost alone.
  const HttpsPeer wrong_name{
      .host = "127.0.0.1", .port = loopback.named_server.Port(), .ca_file = loopback.named_only.ca_file};
  HttpsPeer refused = good;
  refused.port = ClosedPort();
  const HttpsLimits quick{.timeout = 300ms};
  // 1 << 20 is the 1048576 of the expected message, a third of the huge reply; the long timeout
  // lets the size limit trip first.
  const HttpsLimits small{.timeout = 5000ms, .max_reply_bytes = 1 << 20};

  const Case cases[] = {
      {"a good post", good, "/echo", {}, {}, 200, nullptr, 1000ms},
      {"by address", by_address, "echo", {}, {}, 200, nullptr, 1000ms},
      {"a certificate of another authority", stranger, "/echo", {}, {}, 0, "certificate", 1000ms},
      // Reading the system's whole store of authorities is slow under the sanitizers, yet far from the timeout.
      {"an authority the system doesn't know", system_authorities, "/echo", {}, {}, 0, "certificate", 4000ms},
      {"a name the certificate doesn't hold", wrong_name, "/echo", {}, {}, 0, "127.0.0.1", 1000ms},
      {"a refused connection", refused, "/echo", {}, {}, 0, "connect", 1000ms},
      {"a server error", good, "/broken", {}, {}, 500, nullptr, 1000ms},
      {"a silent server", good, "/silent", quick, {}, 0, "no reply within 300 ms", 1000ms},
      {"a huge reply", good, "/huge", small, {}, 0, "longer than 1048576 bytes", 1000ms},
      {"a huge reply in chunks", good, "/huge-chunked", small, {}, 0, "longer than 1048576 bytes", 1000ms},
      {"cancelled while waiting", good, "/silent", {}, 100ms, 0, "cancelled", 500ms},
  };
  const std::string form = "name=Red+Dog&bid=12%2C5&note=";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::atomic<bool> cancel = false;
    std::thread canceller;
    if (test.cancel_after) {
      canceller = std::thread([&cancel, after = *test.cancel_after] {
        std::this_thread::sleep_for(after);
        cancel = true;
      });
    }
    const auto start = std::chrono::steady_clock::now();
    const HttpsReply reply = PostForm(test.peer, test.path, form, &cancel, test.limits);
    const auto took = std::chrono::steady_clock::now() - start;
    // Joined after the time is taken, so a wait for the canceller isn't counted, and before
    // cancel, which it holds by reference, goes out of scope.
    if (canceller.joinable()) canceller.join();

    EXPECT_EQ(reply.status, test.status);
    if (test.error == nullptr) {
      EXPECT_EQ(reply.error, "");
    } else {
      EXPECT_NE(reply.error, "");
      EXPECT_NE(reply.error.find(test.error), std::string::npos) << reply.error;
    }
    if (test.status == 200) {
      EXPECT_EQ(reply.body, form);
    }
    // A 500 comes with no error text and still isn't Ok.
    EXPECT_EQ(reply.Ok(), test.status == 200 && test.error == nullptr);
    EXPECT_LT(took, test.at_most);
  }
}

TEST(HttpsTest, PostsFromManyThreadsAtOnce) {
  const Loopback loopback;
  constexpr int kThreads = 8;
  constexpr int kPostsEach = 4;
  std::atomic<int> answered = 0;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    // The thread's number is captured by value, since the loop goes on changing it while the
    // threads run.
    threads.emplace_back([&, thread] {
      for (int post = 0; post < kPostsEach; ++post) {
        const std::string form = "thread=" + std::to_string(thread) + "&post=" + std::to_string(post);
        const HttpsReply reply = PostForm(loopback.Good(), "/echo", form);
        if (reply.Ok() && reply.body == form) ++answered;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(answered, kThreads * kPostsEach);
}

TEST(HttpsTest, SendsAnEmptyOrALongFormAsItIs) {
  const Loopback loopback;
  constexpr size_t kLongForm = 8000;  // bytes; the test server takes no more
  // Grows from 5 bytes by 10 a turn, so it ends at 8005 after 800 turns.
  std::string long_form = "note=";
  while (long_form.size() < kLongForm) long_form += "%C3%A9+&x=";
  // For the empty form the echo route still wants a Content-Length of 0 and the form's
  // Content-Type; leaving either out would give a 400.
  for (const std::string& form : {std::string{}, long_form}) {
    const HttpsReply reply = PostForm(loopback.Good(), "/echo", form);
    EXPECT_TRUE(reply.Ok()) << reply.status << " " << reply.error;
    EXPECT_EQ(reply.body, form);
  }
}

}  // namespace
}  // namespace engine
