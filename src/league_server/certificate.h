#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace league_server {

// A certificate and its private key, as two PEM files.
struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// Long enough that a player never meets an expired one; a new one is made when it runs out.
inline constexpr std::chrono::days kCertificateLifetime{3650};

// Writes a new self-signed certificate for `names`, each a host name or an IP address (the first is also its common
// name), with a fresh key. The key file is readable by its owner only. Throws std::runtime_error on failure.
void WriteSelfSignedCertificate(const CertificateFiles& files, const std::vector<std::string>& names,
                                std::chrono::days lifetime = kCertificateLifetime);

// True when both files can be read, the key belongs to the certificate and the certificate is good for another day.
bool CertificateUsable(const CertificateFiles& files);

// DIR/cert.pem and DIR/key.pem, made for localhost and 127.0.0.1 unless they are usable already.
CertificateFiles EnsureLocalCertificate(const std::filesystem::path& dir);

}  // namespace league_server
