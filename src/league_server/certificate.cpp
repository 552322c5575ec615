/*
 * Makes, checks and stores the self-signed certificate and private key that a TLS server presents.
 * EnsureLocalCertificate keeps a pair that CertificateUsable accepts and otherwise has
 * WriteSelfSignedCertificate make a new one. Writing runs from a fresh key to a signed
 * certificate, then to PEM text in memory, and only then to disk. A step that fails its Check
 * throws, and the unique_ptr aliases free their OpenSSL objects as the exception unwinds.
 */
#include "league_server/certificate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace league_server {
namespace {

constexpr long kSecondsPerDay = 24 * 60 * 60;
constexpr mode_t kKeyMode = 0600;
constexpr mode_t kCertificateMode = 0644;

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("certificate: ") + what);
}

bool IsIpAddress(const std::string& name) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

std::string SubjectAltNames(const std::vector<std::string>& names) {
  std::string list;
  for (const auto& name : names) {
    if (!list.empty()) list += ',';
    list += (IsIpAddress(name) ? "IP:" : "DNS:") + name;
  }
  return list;
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate stands as both issuer and subject, since it signs itself. The "hash" key
  // identifier is computed from the subject given here.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
  Check(extension != nullptr, "bad extension");
  Check(X509_add_ext(certificate, extension.get(), -1) == 1, "can't add an extension");
}

void SetRandomSerial(X509* certificate) {
  unsigned char bytes[16];
  Check(RAND_bytes(bytes, sizeof bytes) == 1, "no random bytes");
  // With the top bit clear, the encoded integer needs no leading zero byte and stays within 16
  // bytes.
  bytes[0] &= 0x7f;  // a serial number is positive
  BIGNUM* serial = BN_bin2bn(bytes, sizeof bytes, nullptr);
  Check(serial != nullptr && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate)) != nullptr,
        "can't set the serial number");
  BN_free(serial);
}

// Needs at least one name, for the common name. The order matters: the public key goes in before
// the key identifier that hashes it, and the signature comes last because it covers all the rest.
Certificate SignCertificate(EVP_PKEY* key, const std::vector<std::string>& names, std::chrono::days lifetime) {
  Certificate certificate(X509_new());
  Check(certificate != nullptr, "out of memory");
  X509* c = certificate.get();
  // Versions count from 0, so 2 means X.509 v3, the first with extensions.
  Check(X509_set_version(c, 2) == 1, "can't set the version");
  SetRandomSerial(c);
  X509_gmtime_adj(X509_getm_notBefore(c), -kSecondsPerDay);  // clocks that run a little behind still accept it
  X509_gmtime_adj(X509_getm_notAfter(c), static_cast<long>(lifetime.count()) * kSecondsPerDay);
  X509_NAME* subject = X509_get_subject_name(c);
  const auto* common_name = reinterpret_cast<const unsigned char*>(names.front().c_str());
  Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, common_name, -1, -1, 0) == 1, "bad common name");
  Check(X509_set_issuer_name(c, subject) == 1, "can't set the issuer");
  Check(X509_set_pubkey(c, key) == 1, "can't set the key");
  AddExtension(c, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(c, NID_key_usage, "critical,digitalSignature,keyEncipherment");
  AddExtension(c, NID_ext_key_usage, "serverAuth");
  AddExtension(c, NID_subject_alt_name, SubjectAltNames(names));
  AddExtension(c, NID_subject_key_identifier, "hash");
  // X509_sign returns the signature's size, not 1, and 0 on failure.
  Check(X509_sign(c, key, EVP_sha256()) > 0, "can't sign");
  return certificate;
}

template <typename WritePem>
std::string ToPem(WritePem write) {
  Bio bio(BIO_new(BIO_s_mem()));
  Check(bio != nullptr && write(bio.get()) == 1, "can't write PEM");
  char* data = nullptr;
  long size = BIO_get_mem_data(bio.get(), &data);
  // The bytes belong to the BIO, so they are copied before it is freed on return.
  return std::string(data, static_cast<size_t>(size));
}

// Writes next to the target and renames, so that a reader never sees half a file and the mode holds from the start.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text, mode_t mode) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  ::unlink(temporary.c_str());
  // The unlink clears what an interrupted run left behind, and O_EXCL then insists on a new file,
  // so no older file's mode or contents carry over.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  Check(fd >= 0, "can't create a file");
  // The umask can narrow the mode given to open, so fchmod sets it exactly. A short write counts
  // as a failure, and the fsync comes before the rename so that a crash can't leave the final name
  // on unwritten data.
  bool ok = ::fchmod(fd, mode) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  // close stands first in the expression so that it runs even when an earlier step failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    Check(false, "can't write a file");
  }
}

template <typename T, typename Read>
T ReadPem(const std::filesystem::path& path, Read read) {
  Bio bio(BIO_new_file(path.c_str(), "r"));
  // A missing file gives a null pointer, as unreadable PEM does, so the caller has one case to
  // test.
  if (!bio) return T();
  return T(read(bio.get(), nullptr, nullptr, nullptr));
}

}  // namespace

void WriteSelfSignedCertificate(const CertificateFiles& files, const std::vector<std::string>& names,
                                std::chrono::days lifetime) {
  Check(!names.empty(), "no names");
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "can't make a key");
  Certificate certificate = SignCertificate(key.get(), names, lifetime);
  std::string key_pem =
      ToPem([&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  std::string certificate_pem = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
  // Both texts exist before either file is touched. If the run stops between the two renames, the
  // new key sits beside the old certificate; CertificateUsable refuses that pair, and
  // EnsureLocalCertificate then makes both again.
  WriteFileAtomically(files.key, key_pem, kKeyMode);
  WriteFileAtomically(files.certificate, certificate_pem, kCertificateMode);
}

bool CertificateUsable(const CertificateFiles& files) {
  auto certificate = ReadPem<Certificate>(files.certificate, PEM_read_bio_X509);
  auto key = ReadPem<Key>(files.key, PEM_read_bio_PrivateKey);
  if (!certificate || !key) return false;
  if (X509_check_private_key(certificate.get(), key.get()) != 1) return false;
  time_t tomorrow = time(nullptr) + kSecondsPerDay;
  // X509_cmp_time returns 0 for a time it can't read, which fails both comparisons. A certificate
  // with 23 hours left is already refused, so that a server doesn't start on one about to expire.
  return X509_cmp_time(X509_get0_notAfter(certificate.get()), &tomorrow) > 0 &&
         X509_cmp_current_time(X509_get0_notBefore(certificate.get())) < 0;
}

CertificateFiles EnsureLocalCertificate(const std::filesystem::path& dir) {
  CertificateFiles files{dir / "cert.pem", dir / "key.pem"};
  if (!CertificateUsable(files)) WriteSelfSignedCertificate(files, {"localhost", "127.0.0.1"});
  return files;
}

}  // namespace league_server
