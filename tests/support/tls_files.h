/*
 * Builds a throwaway chain of trust in memory and writes it out as PEM files that a test server
 * and its client can load. MakeTlsFiles drives it all: it makes a key and a self-signed authority,
 * then a second key and a certificate signed by that authority, and writes files only once both
 * are signed. The helpers in tls_detail wrap the OpenSSL calls, with owning pointers that free
 * each object, and failures that go through Check end as exceptions.
 */
#pragma once

// Certificates for HTTPS tests on this machine, made afresh with OpenSSL. Link OpenSSL (libcrypto) to use them.

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// An authority's certificate, and a server's certificate that it signed, with the server's key. All PEM files.
struct TlsFiles {
  std::filesystem::path ca_file;
  std::filesystem::path certificate_file;
  // The server's private key; the authority's own key is never written, so nothing more can be
  // signed once MakeTlsFiles returns.
  std::filesystem::path key_file;
};

namespace tls_detail {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
// A unique_ptr skips its deleter when it holds null, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

inline void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("can't make a test certificate: ") + what);
}

inline Key NewKey() {
  Key key{EVP_EC_gen("P-256")};
  Check(key != nullptr, "no key");
  return key;
}

// inet_pton returns 1 only for a well-formed address; the 16 bytes hold the larger, IPv6 form, and
// the parsed value is thrown away.
inline bool IsIpAddress(const std::string& name) {
  unsigned char address[16];
  return inet_pton(AF_INET, name.c_str(), address) == 1 || inet_pton(AF_INET6, name.c_str(), address) == 1;
}

// "DNS:localhost,IP:127.0.0.1"
inline std::string AlternativeNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ',';
    // The prefix decides how a client matches the entry: "::1" becomes "IP:::1", while "localhost"
    // becomes "DNS:localhost".
    list += (IsIpAddress(name) ? "IP:" : "DNS:") + name;
  }
  return list;
}

inline void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  // The context lets values such as "hash" and "keyid:always" be worked out from the subject's and
  // the issuer's certificates, so both need their public keys set by now.
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Check(extension != nullptr, "a bad extension");
  X509_add_ext(certificate, extension, -1);
  // X509_add_ext stores a copy, so this one is still ours to free.
  X509_EXTENSION_free(extension);
}

// A certificate for `key`, named `common_name`, valid from an hour ago for a day. Sign() names its issuer.
inline Certificate NewCertificate(EVP_PKEY* key, const std::string& common_name, long serial) {
  Certificate certificate{X509_new()};
  Check(certificate != nullptr, "no certificate");
  // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(certificate.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  // Both offsets count from now, so the window spans 25 hours in all.
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
  X509_set_pubkey(certificate.get(), key);
  // This points into the certificate, so the entry added below changes it in place and nothing is
  // freed here.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name.c_str()), -1,
                             -1, 0);
  return certificate;
}

// Call this last: the signature covers the issuer's name and all extensions, so a later change
// would invalidate it. X509_sign returns the signature's size, or 0 on failure.
inline void Sign(X509* certificate, X509* issuer, EVP_PKEY* issuer_key) {
  X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
  Check(X509_sign(certificate, issuer_key, EVP_sha256()) > 0, "signing failed");
}

inline std::unique_ptr<std::FILE, FileCloser> OpenForWriting(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file{std::fopen(path.c_str(), "w")};
  Check(file != nullptr, "can't write the file");
  return file;
}

inline void WriteCertificate(const std::filesystem::path& path, X509* certificate) {
  // The temporary file handle lives to the end of this statement, so the file is closed before the
  // function returns.
  Check(PEM_write_X509(OpenForWriting(path).get(), certificate) == 1, "can't write the certificate");
}

inline void WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
  // With no cipher and no passphrase the key is stored unencrypted, so a server can load it
  // without a prompt.
  Check(PEM_write_PrivateKey(OpenForWriting(path).get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "can't write the key");
}

}  // namespace tls_detail

// A new authority, and a certificate that it signed for `names`: host names or IP addresses, such as "localhost" and
// "127.0.0.1". Written into `folder` as STEM-ca.pem, STEM-certificate.pem and STEM-key.pem.
inline TlsFiles MakeTlsFiles(const std::filesystem::path& folder, const std::string& stem,
                             const std::vector<std::string>& names) {
  using namespace tls_detail;
  const Key authority_key = NewKey();
  const Certificate authority = NewCertificate(authority_key.get(), stem + " test authority", 1);
  AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // Must be in place before the server's certificate is built, whose authority key identifier is
  // copied from it.
  AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
  // Subject and issuer are the same certificate, which makes the authority self-signed.
  Sign(authority.get(), authority.get(), authority_key.get());

  const Key server_key = NewKey();
  // Serial 2, as the authority already used 1 and an issuer's serials must differ.
  const Certificate server = NewCertificate(server_key.get(), names.empty() ? stem : names.front(), 2);
  AddExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(server.get(), authority.get(), NID_subject_alt_name, AlternativeNames(names));
  AddExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
  Sign(server.get(), authority.get(), authority_key.get());

  const TlsFiles files{folder / (stem + "-ca.pem"), folder / (stem + "-certificate.pem"), folder / (stem + "-key.pem")};
  WriteCertificate(files.ca_file, authority.get());
  WriteCertificate(files.certificate_file, server.get());
  WriteKey(files.key_file, server_key.get());
  return files;
}

}  // namespace testing_support
