#pragma once

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/connection.h"

namespace vexo::net {

/// One libcurl request on a connection of its own: it keeps to the protocols that it is given,
/// verifies the server, and gives up on a stop or a stall. For the clients in this folder only.
class Transfer {
 public:
  /// `protocols` is a list such as "http,https". Only HTTP goes through the environment's proxy.
  Transfer(const std::string& url, const std::string& protocols, Patience patience);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  /// An option that libcurl refuses makes `Perform` fail: it may be one that protects us.
  template <typename Value>
  void Set(CURLoption option, Value value) {
    const CURLcode code = curl_easy_setopt(easy_.get(), option, value);
    if (code != CURLE_OK) code_ = code;
  }

  /// For the options that take a list, of which we need one entry only.
  void SetList(CURLoption option, const std::string& entry);

  void SetLogin(const std::string& username, const std::string& password);
  void SetTrust(const Trust& trust);

  /// What to upload.
  void SetContent(std::string content);

  /// Takes each piece of the body; its failure ends the transfer and is the transfer's.
  using Receiver = std::function<Result<>(std::string_view)>;

  Result<> Perform(Receiver receiver = {});

  CURLcode Code() const { return code_; }

  /// Whether the server was reached, and its TLS or its certificate was refused, by it or by us.
  bool TlsFailed() const;

  /// Whether a server redirected the request to a protocol that it does not keep to.
  bool RedirectRefused() const;

  /// Of the latest HTTP answer: its code, its code and reason, one of its headers, its address.
  long Status() const;
  const std::string& StatusText() const { return status_text_; }
  std::string Header(const char* name) const;
  std::string FinalUrl() const;

 private:
  template <auto Free>
  struct Deleter {
    void operator()(auto* handle) const { Free(handle); }
  };

  static size_t OnLine(char* data, size_t, size_t size, void* self);
  static size_t OnBody(char* data, size_t, size_t size, void* self);
  static size_t OnUpload(char* data, size_t, size_t room, void* self);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

  CURLcode Run();
  bool KeepWaiting();
  void NoteProgress() { last_progress_ = std::chrono::steady_clock::now(); }

  const std::string scheme_;  ///< Of the address that the request began on.
  const Patience patience_;
  std::chrono::steady_clock::time_point last_progress_;
  Receiver receiver_;
  std::string unsent_;
  std::string status_text_;
  std::string refusal_;  ///< An FTP or SMTP server's latest complaint.
  Result<> own_outcome_;
  CURLcode code_ = CURLE_OK;
  std::array<char, CURL_ERROR_SIZE> error_text_{};
  std::vector<std::unique_ptr<curl_slist, Deleter<curl_slist_free_all>>> lists_;
  std::unique_ptr<CURL, Deleter<curl_easy_cleanup>> easy_;
};

}  // namespace vexo::net
