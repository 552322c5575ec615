/*
 * Checks that the server's local certificate and key are made when needed, kept while usable and
 * replaced when not. Each test works in a temporary folder and passes the same pair of paths
 * between EnsureLocalCertificate, which may write them, and CertificateUsable, which judges them.
 */
#include "league_server/certificate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

using league_server::CertificateFiles;

// Returns an empty string for a file that can't be opened.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Certificate, IsMadeOnceWithAKeyOnlyItsOwnerReads) {
  testing_support::TempDir dir;
  CertificateFiles files = league_server::EnsureLocalCertificate(dir.Path());
  EXPECT_EQ(files.certificate, dir.Path() / "cert.pem");
  EXPECT_TRUE(league_server::CertificateUsable(files));
  struct stat key_stat {};
  ASSERT_EQ(stat(files.key.c_str(), &key_stat), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(key_stat.st_mode & 0777, 0600u);

  // A usable certificate is kept, so that those who trust it go on trusting it.
  std::string first = Contents(files.certificate);
  league_server::EnsureLocalCertificate(dir.Path());
  EXPECT_EQ(Contents(files.certificate), first);
}

TEST(Certificate, AnUnusableOneIsReplaced) {
  testing_support::TempDir dir;
  // These must be the names EnsureLocalCertificate uses, or the spoiling would touch other files.
  CertificateFiles files{dir.Path() / "cert.pem", dir.Path() / "key.pem"};
  CertificateFiles other{dir.Path() / "other.pem", dir.Path() / "other.key"};
  league_server::WriteSelfSignedCertificate(other, {"localhost"});

  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"garbled", [&] { std::ofstream(files.certificate) << "not a certificate"; }},
      {"missing key", [&] { std::filesystem::remove(files.key); }},
      {"another's key",
       [&] { std::filesystem::copy_file(other.key, files.key, std::filesystem::copy_options::overwrite_existing); }},
      {"running out", [&] { league_server::WriteSelfSignedCertificate(files, {"localhost"}, std::chrono::days(0)); }},
  };
  for (const Case& c : cases) {
    // Restores a usable pair first, so each case fails for its own damage alone.
    league_server::EnsureLocalCertificate(dir.Path());
    c.spoil();
    EXPECT_FALSE(league_server::CertificateUsable(files)) << c.what;
    league_server::EnsureLocalCertificate(dir.Path());
    EXPECT_TRUE(league_server::CertificateUsable(files)) << c.what;
  }
}

}  // namespace
