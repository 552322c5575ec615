/*
 * Posts a form over HTTPS with libcurl and gives back a status and body, or an error text.
 * PostForm builds the handles, Configure sets the options, and Perform drives the transfer on a
 * multi handle of its own while the callbacks report through one Exchange. libcurl holds plain
 * pointers to that exchange, the body, the headers and the error buffer, so they must all outlive
 * the transfer.
 */
#include "engine/net/https.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/base/log.h"

namespace engine {
namespace {

// How often a waiting post looks at its cancel flag.
constexpr int kCancelPollMs = 20;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Threads that arrive together wait here until the first has finished the set-up. A failure is
// logged and not tried again.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) log::Error("libcurl could not be initialised");
  });
}

// What the callbacks share with the post.
struct Exchange {
  const std::atomic<bool>* cancel = nullptr;
  size_t max_reply_bytes = 0;
  std::string body;
  // Set by OnData, so that Describe can tell an overlong reply from other write errors.
  bool too_large = false;

  bool Cancelled() const { return cancel != nullptr && cancel->load(); }
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  // A chunk that would pass the limit is dropped whole: with a limit of 10 and 8 bytes held, 2
  // more are taken but 3 end it.
  if (exchange.body.size() + bytes > exchange.max_reply_bytes) {
    exchange.too_large = true;
    return 0;  // ends the transfer
  }
  exchange.body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Exchange*>(user)->Cancelled() ? 1 : 0;
}

std::string Address(const HttpsPeer& peer, std::string_view path) {
  // A host with a colon is taken as a bare IPv6 address; the brackets keep its colons apart from
  // the one before the port.
  const bool is_ip6 = peer.host.find(':') != std::string::npos;
  std::string address = "https://" + (is_ip6 ? "[" + peer.host + "]" : peer.host) + ":" + std::to_string(peer.port);
  if (!path.starts_with('/')) address += '/';
  address += path;
  return address;
}

void Configure(CURL* easy, const HttpsPeer& peer, const std::string& address, std::string_view body,
               curl_slist* headers, const HttpsLimits& limits, Exchange& exchange, char* error_text) {
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  // Keeps libcurl from using signals for its timeouts, which act on the whole process and don't
  // mix with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!peer.ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, peer.ca_file.c_str());
  // Zero would mean no limit at all.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(limits.timeout.count())));
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // libcurl keeps this pointer and makes no copy. The view needn't end in a null, because its size
  // is given separately.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  // This turns down a reply whose announced length is too great; OnData counts the bytes that
  // arrive, for replies that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_reply_bytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &exchange);
  // Progress calls are off by default, and OnProgress would never run without this.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &exchange);
}

// Runs the transfer, looking at the cancel flag between waits. Its result.
CURLcode Perform(CURL* easy, const Exchange& exchange) {
  const std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi.get(), easy);
  CURLcode result = CURLE_OK;
  int running = 1;
  while (running > 0) {
    // The flag is looked at before each round, so a post that is cancelled beforehand sends
    // nothing.
    if (exchange.Cancelled()) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    // Returns early when a socket has something to do, so the interval bounds the delay in seeing
    // a cancel and doesn't slow the transfer.
    if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, kCancelPollMs, nullptr);
  }
  int left = 0;
  // curl_multi_perform reports trouble with the multi handle only; how the transfer itself ended
  // comes in this message. After a break without one, the result set in the loop stands.
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  // The easy handle must leave the multi handle before either is cleaned up; PostForm still reads
  // the status from it.
  curl_multi_remove_handle(multi.get(), easy);
  return result;
}

std::string Describe(CURLcode result, const Exchange& exchange, const HttpsLimits& limits, const char* error_text) {
  // The order matters: a cancel or an overlong reply also surfaces as a general libcurl error, so
  // the flags are asked before the code. A cancel that is set by now wins over another failure.
  if (exchange.Cancelled()) return "cancelled";
  if (exchange.too_large || result == CURLE_FILESIZE_EXCEEDED) {
    return "the reply is longer than " + std::to_string(limits.max_reply_bytes) + " bytes";
  }
  if (result == CURLE_OPERATION_TIMEDOUT) return "no reply within " + std::to_string(limits.timeout.count()) + " ms";
  // The buffer often says more than the code's general text, but libcurl may leave it empty.
  return error_text[0] != '\0' ? error_text : curl_easy_strerror(result);
}

}  // namespace

HttpsReply PostForm(const HttpsPeer& peer, std::string_view path, std::string_view body,
                    const std::atomic<bool>* cancel, const HttpsLimits& limits) {
  InitialiseCurlOnce();
  HttpsReply reply;
  const std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
  curl_slist* raw_headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  raw_headers = curl_slist_append(raw_headers, "Expect:");  // the body is small: send it without asking first
  const std::unique_ptr<curl_slist, ListDeleter> headers{raw_headers};
  if (!easy || !headers) {
    reply.error = "libcurl is out of memory";
    return reply;
  }

  Exchange exchange{.cancel = cancel, .max_reply_bytes = limits.max_reply_bytes};
  char error_text[CURL_ERROR_SIZE] = "";
  const std::string address = Address(peer, path);
  Configure(easy.get(), peer, address, body, headers.get(), limits, exchange, error_text);
  const CURLcode result = Perform(easy.get(), exchange);
  // A partial body is dropped here and the status stays 0. An HTTP error such as 404 is no failure
  // to libcurl: it goes on below, with its status and body and an empty error.
  if (result != CURLE_OK) {
    reply.error = Describe(result, exchange, limits, error_text);
    return reply;
  }
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
  reply.body = std::move(exchange.body);
  return reply;
}

}  // namespace engine
