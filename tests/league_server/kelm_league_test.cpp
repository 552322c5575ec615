// kelm-league, run as a program of its own.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "league_server/league_fixture.h"
#include "support/temp_dir.h"

namespace {

// Limits both the wait for output and the wait for the program's end.
constexpr int kWaitMs = 10000;

// Goes two levels up from the running test and into bin, so a test at build/tests/some_test finds
// build/bin/kelm-league. It relies on Linux's /proc.
std::filesystem::path Program() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "kelm-league";
}

// A child process whose standard output and error come through one pipe.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      std::vector<char*> argv;
      std::string program = Program();
      argv.push_back(program.data());
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      // On success execv doesn't return. On failure _exit ends the copy at once, without running
      // the exit handlers or flushing the buffers it inherited from the test.
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    // Wait sets pid_ to -1 once the child is reaped; kill with -1 would reach every process the
    // user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }

  // Reads until `pattern` matches what came so far; empty when the wait runs out or the output ends.
  std::smatch WaitFor(const std::regex& pattern) {
    // One deadline for the whole call, so steady output without a match can't extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    std::smatch match;
    // Searches the whole text each time, since a match may be split between two reads.
    while (!std::regex_search(text_, match, pattern)) {
      pollfd fd{out_, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return {};
      char buffer[512];
      ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return {};
      text_.append(buffer, static_cast<size_t>(n));
    }
    // The match points into text_, so use it before another WaitFor appends to it.
    return match;
  }

  // The exit status, or -1 when it doesn't end in time.
  int Wait() {
    for (int waited = 0; waited < kWaitMs; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        // 128 stands for an end by signal and can't be mistaken for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      usleep(10000);
    }
    return -1;
  }
  // Call it before Wait has reaped the child.
  void Signal(int signal) const { kill(pid_, signal); }
  const std::string& Output() const { return text_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string text_;
};

TEST(KelmLeague, ServesWithItsOwnCertificateUntilTerminated) {
  ASSERT_TRUE(std::filesystem::exists(Program()));
  testing_support::TempDir dir;
  auto data = dir.Path() / "league";
  // Port 0 lets the system pick a free port, which is then read from the program's output.
  Child server({"--data-dir", data.string(), "--port", "0"});
  std::smatch serving = server.WaitFor(std::regex(R"(serving on 127\.0\.0\.1:(\d+))"));
  ASSERT_FALSE(serving.empty()) << server.Output();
  int port = std::stoi(serving[1]);

  struct stat key {};
  ASSERT_EQ(stat((data / "key.pem").c_str(), &key), 0);
  EXPECT_EQ(key.st_mode & 0777, 0600u);
  auto reply =
      league_testing::PostTo(port, (data / "cert.pem").string(), "/qel/svlt/Add_Profile", "id=-1&logo=2&handle=solo");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "1");

  server.Signal(SIGTERM);
  // A zero status shows that SIGTERM led to an orderly exit.
  EXPECT_EQ(server.Wait(), 0) << server.Output();
  EXPECT_TRUE(std::filesystem::exists(data / "league.sqlite3"));
}

TEST(KelmLeague, RefusesACertificateWithoutItsKey) {
  testing_support::TempDir dir;
  league_testing::LeagueServerFixture other;  // only for a certificate file that exists
  Child server({"--data-dir", dir.Path().string(), "--cert", other.Server().CertificateFile().string()});
  EXPECT_NE(server.Wait(), 0);
  // The refusal comes before any database is created.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "league.sqlite3"));
}

}  // namespace
