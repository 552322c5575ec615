/*
 * Drives Prefs through real files in a temporary folder and judges it by what a later reader finds
 * there: a reopened Prefs, a second SQLite connection or the raw bytes. A file can be open in just
 * one Prefs at a time, so tests that reopen it end one Prefs before the next begins; that end also
 * saves what is still pending. Crashes and a full disk are played out in forked children, which
 * report through an exit code or the file they leave.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/math/random.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using testing_support::TempDir;

// A file that can't be opened reads as an empty string, just as an empty file does.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller opens it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs `body` in a child process and gives its exit code; a child's crash reads as -1.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit skips destructors, exit handlers and the flushing of stdio buffers copied from the
  // parent. Just the low 8 bits of the result come through, and a failed EXPECT in the child would
  // not reach the parent, so a body answers with a small code.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefsTest, KeepsEachTypeAndGivesTheDefaultForAnother) {
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  for (const bool on_disk : {false, true}) {
    SCOPED_TRACE(on_disk ? "on disk" : "in memory");
    Prefs prefs(on_disk ? file : std::filesystem::path{});
    prefs.Set("money", 1250);
    prefs.Set("gear", 2.5f);
    prefs.Set("name", "Red Dog");
    EXPECT_EQ(prefs.GetInt("money"), 1250);
    EXPECT_EQ(prefs.GetFloat("gear"), 2.5f);
    EXPECT_EQ(prefs.GetString("name"), "Red Dog");
    // The typed getters don't convert: a key held as another type counts as absent and gives the
    // caller's default.
    EXPECT_EQ(prefs.GetFloat("money", -1), -1);
    EXPECT_EQ(prefs.GetInt("gear", -1), -1);
    EXPECT_EQ(prefs.GetInt("name", 7), 7);
    EXPECT_EQ(prefs.GetString("money", "none"), "none");
    EXPECT_EQ(prefs.GetInt("nothing", 3), 3);
    EXPECT_EQ(prefs.Get("gear"), Prefs::Value{2.5f});
    EXPECT_FALSE(prefs.Get("nothing"));
    prefs.Delete("name");
    EXPECT_FALSE(prefs.Get("name"));
  }

  // The loop's Prefs is gone by now, so the file is free. Nothing called Flush, so this also
  // checks that closing saved the values and the deletion.
  Prefs reopened(file);
  EXPECT_EQ(reopened.GetInt("money"), 1250);
  EXPECT_EQ(reopened.GetFloat("gear"), 2.5f);
  EXPECT_FALSE(reopened.Get("name"));
}

TEST(PrefsTest, KeepsExtremeValuesExactly) {
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  // The explicit length carries the text past its embedded zero. It counts the 20 bytes written
  // here and the literal's own terminator, so the string ends in a zero byte as well.
  const std::string text{"quote ' nul \0 and \xc3\xa9", 21};
  {
    Prefs prefs(file);
    prefs.Set("low", INT32_MIN);
    // Below the smallest normal float, about 1.18e-38, so a save that flushed subnormals to zero
    // would show.
    prefs.Set("tiny", 1e-38f);
    prefs.Set("third", 1.0f / 3.0f);
    prefs.Set("text", text);
    prefs.Set("", "empty key");
  }
  Prefs prefs(file);
  EXPECT_EQ(prefs.GetInt("low"), INT32_MIN);
  EXPECT_EQ(prefs.GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(prefs.GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(prefs.GetString("text"), text);
  EXPECT_EQ(prefs.GetString(""), "empty key");
}

TEST(PrefsTest, ANumberThatIsNotFiniteIsRefusedAndSavingGoesOn) {
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  {
    Prefs prefs(file);
    prefs.Set("heat", 0.5f);
    // A refused Set leaves the key as it was: "heat" keeps 0.5, and "rate", which had no value,
    // stays absent.
    prefs.Set("heat", std::numeric_limits<float>::quiet_NaN());
    prefs.Set("rate", std::numeric_limits<float>::infinity());
    prefs.Set("money", 40);
    EXPECT_EQ(prefs.GetFloat("heat"), 0.5f);
    EXPECT_FALSE(prefs.Get("rate").has_value());
    ASSERT_TRUE(prefs.Flush());
  }
  Prefs prefs(file);
  EXPECT_EQ(prefs.GetFloat("heat"), 0.5f);
  EXPECT_EQ(prefs.GetInt("money"), 40);
}

// Reads the committed value through the given connection, past any Prefs and its memory; -1 means
// that no row was found.
int MoneyOnDisk(sqlite3* database) {
  int money = -1;
  sqlite3_exec(
      database, "SELECT value FROM prefs WHERE key = 'money'",
      [](void* found, int, char** values, char**) {
        *static_cast<int*>(found) = std::stoi(values[0]);
        return 0;
      },
      &money, nullptr);
  return money;
}

TEST(PrefsTest, ACommitNeverWaitsForTheDisk) {
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  Prefs prefs(file);
  prefs.Set("money", 1);
  ASSERT_TRUE(prefs.Flush());

  // Another connection holds the file's write lock, so the disk is as slow as can be.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing anything.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 2; frame < 10; ++frame) {
    prefs.Set("money", frame);
    prefs.Commit();
  }
  // Eight commits must fit in 50 ms together, though none of them can reach the file while the
  // lock is held.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(prefs.GetInt("money"), 9);

  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Memory says 9 while the file still says 1. Without this check the timing above could pass
  // merely because the lock blocked nobody.
  EXPECT_EQ(MoneyOnDisk(blocker), 1) << "the writer was not held up";
  // Ends the transaction and so frees the lock; the Flush below could not succeed before that.
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  EXPECT_TRUE(prefs.Flush());
}

// Each frame sets many related keys to the frame's number, as a game's frame sets many related values.
constexpr int kRelatedKeys = 40;

[[noreturn]] void WriteFramesForever(const std::filesystem::path& file) {
  Prefs prefs(file);
  // Goes on from the frame in the file, so that numbers rise from one child to the next and a
  // lower one means a lost commit.
  for (int frame = prefs.GetInt("frame") + 1;; ++frame) {
    for (int key = 0; key < kRelatedKeys; ++key) prefs.Set("key_" + std::to_string(key), frame);
    // The label changes in every byte from frame to frame: frame 27 gives 500 times 'b' (27 % 26 =
    // 1) and then "27". A mixture of two frames can't pass for either.
    prefs.Set("label", std::string(500, static_cast<char>('a' + frame % 26)) + std::to_string(frame));
    prefs.Set("frame", frame);
    prefs.Commit();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The frame that the file holds, having checked that every key belongs to it.
int WholeFrame(const std::filesystem::path& file) {
  const Prefs prefs(file);
  const int frame = prefs.GetInt("frame");
  for (int key = 0; key < kRelatedKeys; ++key) EXPECT_EQ(prefs.GetInt("key_" + std::to_string(key)), frame);
  // Before the first commit every number gives the same default, so the loop above holds, but
  // there is no label to compare yet.
  if (frame > 0) {
    EXPECT_EQ(prefs.GetString("label"), std::string(500, static_cast<char>('a' + frame % 26)) + std::to_string(frame));
  }
  return frame;
}

TEST(PrefsTest, AKillAtAnyMomentLeavesAWholeFrame) {
  constexpr int kKills = 60;
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  Random random(17);
  int frame = 0;
  for (int kill_number = 0; kill_number < kKills; ++kill_number) {
    const pid_t child = fork();
    if (child == 0) WriteFramesForever(file);
    std::this_thread::sleep_for(std::chrono::microseconds(random.Int(2000, 40000)));
    kill(child, SIGKILL);
    // Waits until the child is really gone, since its hold on the file would make WholeFrame's
    // Prefs throw.
    waitpid(child, nullptr, 0);

    const int found = WholeFrame(file);
    // An equal number is fine: the kill may have come before the child's first commit.
    ASSERT_GE(found, frame) << "a commit was lost at kill " << kill_number;
    frame = found;
    // The EXPECTs inside WholeFrame don't stop the test, so this ends it at the first torn frame.
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(frame, kKills) << "the writer hardly wrote at all";
}

TEST(PrefsTest, ASecondGameOnTheSameFileIsRefused) {
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  {
    Prefs first(file);
    first.Set("money", 5);
    try {
      Prefs second(file);
      ADD_FAILURE() << "a second game opened the same saved progress";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("another game"), std::string::npos) << error.what();
    }
    // And another process is refused just the same.
    EXPECT_EQ(InChild([&] {
                // 0 stands for refused and 1 for opened; a crash gives -1 and fails too.
                try {
                  Prefs other(file);
                  return 1;
                } catch (const std::runtime_error&) {
                  return 0;
                }
              }),
              0);
  }
  // Once the first holder is gone the file opens again, and the refused attempts have not harmed
  // it.
  Prefs after(file);
  EXPECT_EQ(after.GetInt("money"), 5);
}

void MakeDatabase(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);
}

// A good file of many pages with its middle overwritten.
void MakeDamagedFile(const std::filesystem::path& file) {
  {
    Prefs prefs(file);
    for (int key = 0; key < 400; ++key) prefs.Set("key_" + std::to_string(key), std::string(100, 'k'));
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 16384u);
  // Overwrites bytes 4096 to 12287 and leaves the start with SQLite's header whole, so the file
  // still looks like a database and the damage lies deeper in.
  std::fill(bytes.begin() + 4096, bytes.begin() + 12288, '\xab');
  WriteBytes(file, bytes);
}

TEST(PrefsTest, AnUnreadableFileIsSetAsideAndTheGameStartsAfresh) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"garbage", [](const auto& file) { WriteBytes(file, std::string(5000, '\x5a') + "not a database"); }},
      {"another program's tables", [](const auto& file) { MakeDatabase(file, "CREATE TABLE scores (who, score);"); }},
      {"a later layout",
       [](const auto& file) {
         // The table and its columns have the names that MoneyOnDisk reads; the version number is
         // what marks this file as foreign.
         MakeDatabase(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); PRAGMA user_version = 9;");
       }},
      {"a damaged file", MakeDamagedFile},
  };
  for (const Case& unreadable : cases) {
    SCOPED_TRACE(unreadable.name);
    TempDir folder;
    const auto file = folder.Path() / "progress.db";
    unreadable.make(file);
    // Taken before Prefs touches the file, to prove below that it was set aside byte for byte.
    const std::string bytes = ReadBytes(file);

    testing::internal::CaptureStderr();
    {
      Prefs prefs(file);
      // The damaged file did hold "key_1", so an absent key shows that nothing was carried over
      // from it.
      EXPECT_FALSE(prefs.Get("key_1"));
      prefs.Set("money", 40);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // One newline means one message, however many steps the recovery took.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("progress.db.unreadable"), std::string::npos) << said;

    EXPECT_EQ(ReadBytes(folder.Path() / "progress.db.unreadable"), bytes);
    EXPECT_EQ(Prefs(file).GetInt("money"), 40);
  }
}

TEST(PrefsTest, ASetAsideFileIsNeverOverwritten) {
  TempDir folder;
  const auto file = folder.Path() / "progress.db";
  testing::internal::CaptureStderr();
  for (const char* garbage : {"first garbage", "second garbage", "third garbage"}) {
    WriteBytes(file, std::string(4096, '#') + garbage);
    // Opened and closed at once: this sets the garbage aside and frees the name for the next pass.
    Prefs prefs(file);
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadBytes(folder.Path() / "progress.db.unreadable"), std::string(4096, '#') + "first garbage");
  EXPECT_EQ(ReadBytes(folder.Path() / "progress.db.unreadable-2"), std::string(4096, '#') + "second garbage");
  EXPECT_EQ(ReadBytes(folder.Path() / "progress.db.unreadable-3"), std::string(4096, '#') + "third garbage");
}

void LimitFileSize(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Changes the soft limit alone. The hard limit stays as read, which lets the child raise the
  // soft one again later.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// A child whose files may grow no further stands for a full disk.
int WriteOntoAFullDisk(const std::filesystem::path& file) {
  constexpr rlim_t kRoomLeft = 128 * 1024;  // bytes
  // 1 MiB, eight times the room left, so a commit that includes it can't fit.
  const std::string barn(1 << 20, 'h');
  signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  {
    Prefs prefs(file);
    prefs.Set("money", 1);
    // Each exit code names the step that failed, as the parent sees nothing else of the child's
    // checks.
    if (!prefs.Flush()) return 10;
  }
  {
    Prefs prefs(file);
    LimitFileSize(kRoomLeft);
    prefs.Set("money", 2);
    prefs.Set("barn", barn);
    if (prefs.Flush()) return 11;               // the disk is full, so this can't have been written
    if (prefs.GetInt("money") != 2) return 12;  // but the game plays on
    prefs.Set("stall", 3);
    LimitFileSize(RLIM_INFINITY);
    if (!prefs.Flush()) return 13;  // tried again, with what came since
    LimitFileSize(kRoomLeft);
    prefs.Set("loft", barn);
    // Shares the failing commit with "loft", so both must be lost: finding 4 later would mean half
    // a commit was written.
    prefs.Set("money", 4);
  }  // this last commit fails
  const Prefs prefs(file);
  if (prefs.GetInt("money") != 2 || prefs.GetString("barn") != barn || prefs.GetInt("stall") != 3) return 14;
  if (prefs.Get("loft")) return 15;
  return 0;
}

TEST(PrefsTest, AFailedWriteKeepsTheOldFileAndIsTriedAgain) {
  TempDir folder;
  // The child inherits the redirected stderr, so its messages are captured here too.
  testing::internal::CaptureStderr();
  const int result = InChild([&] { return WriteOntoAFullDisk(folder.Path() / "progress.db"); });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0) << said;
  EXPECT_NE(said.find("could not be written"), std::string::npos) << said;
}

}  // namespace
}  // namespace engine
