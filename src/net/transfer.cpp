#include "net/transfer.h"

#include <cstdlib>

#include "libs/funcs/files.h"
#include "libs/funcs/text.h"

namespace vexo::net {
namespace {

constexpr int kPollMs = 100;

/// "550 No such file", but not "550-the first of several lines".
bool IsRefusal(std::string_view line) {
  return line.size() > 3 && (line[0] == '4' || line[0] == '5') && line[3] == ' ';
}

/// "https" of "https://u:p@host/", and never more of it.
std::string_view SchemeOf(std::string_view url) { return url.substr(0, url.find(':')); }

std::string SystemRoots(CURL* easy) {
  const char* path = std::getenv("SSL_CERT_FILE");
  if (!path || !*path) curl_easy_getinfo(easy, CURLINFO_CAINFO, &path);
  return path ? ReadFile(path).value_or("") : "";
}

}  // namespace

Transfer::Transfer(const std::string& url, const std::string& protocols, Patience patience)
    : scheme_(SchemeOf(url)), patience_(std::move(patience)), easy_(curl_easy_init()) {
  Set(CURLOPT_URL, url.c_str());
  Set(CURLOPT_PROTOCOLS_STR, protocols.c_str());
  Set(CURLOPT_REDIR_PROTOCOLS_STR, protocols.c_str());
  if (!protocols.starts_with("http")) Set(CURLOPT_PROXY, "");
  Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(patience_.limits.connect.count()));
  Set(CURLOPT_NOSIGNAL, 1L);
  Set(CURLOPT_QUICK_EXIT, 1L);    // A stop does not wait for a name server.
  Set(CURLOPT_FORBID_REUSE, 1L);  // Says goodbye while our limits still apply.
  Set(CURLOPT_ERRORBUFFER, error_text_.data());
  Set(CURLOPT_HEADERFUNCTION, OnLine);
  Set(CURLOPT_WRITEFUNCTION, OnBody);
  Set(CURLOPT_READFUNCTION, OnUpload);
  Set(CURLOPT_XFERINFOFUNCTION, OnProgress);
  Set(CURLOPT_NOPROGRESS, 0L);
  for (const CURLoption option :
       {CURLOPT_HEADERDATA, CURLOPT_WRITEDATA, CURLOPT_READDATA, CURLOPT_XFERINFODATA}) {
    Set(option, this);
  }
}

void Transfer::SetList(CURLoption option, const std::string& entry) {
  Set(option, lists_.emplace_back(curl_slist_append(nullptr, entry.c_str())).get());
}

void Transfer::SetLogin(const std::string& username, const std::string& password) {
  Set(CURLOPT_USERNAME, username.c_str());
  Set(CURLOPT_PASSWORD, password.c_str());
}

void Transfer::SetTrust(const Trust& trust) {
  std::string pem = trust.pem;
  if (trust.system_roots) {
    pem += "\n" + SystemRoots(easy_.get());
    Set(CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_NATIVE_CA});
  } else {
    Set(CURLOPT_CAPATH, nullptr);
  }
  if (Trim(pem).empty()) return;
  curl_blob blob = {pem.data(), pem.size(), CURL_BLOB_COPY};
  Set(CURLOPT_CAINFO, nullptr);
  Set(CURLOPT_CAINFO_BLOB, &blob);
}

void Transfer::SetContent(std::string content) {
  unsent_ = std::move(content);
  Set(CURLOPT_UPLOAD, 1L);
}

Result<> Transfer::Perform(Receiver receiver) {
  receiver_ = std::move(receiver);
  NoteProgress();
  if (code_ == CURLE_OK) code_ = Run();
  if (code_ == CURLE_OK) return {};
  if (!own_outcome_) return own_outcome_;
  // libcurl would call it a protocol that it was built without.
  if (RedirectRefused()) {
    return Fail("a redirect from {} to {} is not followed", scheme_, SchemeOf(FinalUrl()));
  }
  const std::string reason = error_text_[0] ? error_text_.data() : curl_easy_strerror(code_);
  return refusal_.empty() ? Fail("{}", reason) : Fail("{} ({})", reason, refusal_);
}

bool Transfer::TlsFailed() const {
  switch (code_) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:  // Another name, or an authority that we do not trust.
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

bool Transfer::RedirectRefused() const {
  long redirects = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_COUNT, &redirects);
  return code_ == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0;
}

long Transfer::Status() const {
  long status = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  return status;
}

std::string Transfer::Header(const char* name) const {
  curl_header* header = nullptr;
  const bool found = curl_easy_header(easy_.get(), name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK;
  return found ? header->value : "";
}

std::string Transfer::FinalUrl() const {
  const char* url = nullptr;
  curl_easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &url);
  return url ? url : "";
}

// The multi interface, because only its wait can be woken by a stop.
CURLcode Transfer::Run() {
  const std::unique_ptr<CURLM, Deleter<curl_multi_cleanup>> multi(curl_multi_init());
  if (curl_multi_add_handle(multi.get(), easy_.get()) != CURLM_OK) return CURLE_FAILED_INIT;
  const std::stop_callback wake(patience_.stop, [&] { curl_multi_wakeup(multi.get()); });

  int running = 1;
  while (KeepWaiting() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0) {
    curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
  }
  int unread = 0;
  const CURLMsg* done = curl_multi_info_read(multi.get(), &unread);
  const CURLcode code = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(multi.get(), easy_.get());
  return code;
}

bool Transfer::KeepWaiting() {
  if (patience_.stop.stop_requested()) {
    own_outcome_ = Fail("{}", kCancelled);
  } else if (std::chrono::steady_clock::now() - last_progress_ > patience_.limits.stall) {
    own_outcome_ = Fail("{}", kStalled);
  }
  return own_outcome_.has_value();
}

size_t Transfer::OnLine(char* data, size_t, size_t size, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  transfer.NoteProgress();
  const std::string line = Trim({data, size});
  if (line.starts_with("HTTP/")) transfer.status_text_ = line.substr(line.find(' ') + 1);
  if (IsRefusal(line)) transfer.refusal_ = line;
  return size;
}

size_t Transfer::OnBody(char* data, size_t, size_t size, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  if (transfer.receiver_) transfer.own_outcome_ = transfer.receiver_({data, size});
  transfer.NoteProgress();
  return transfer.own_outcome_ ? size : CURL_WRITEFUNC_ERROR;
}

size_t Transfer::OnUpload(char* data, size_t, size_t room, void* self) {
  auto& transfer = *static_cast<Transfer*>(self);
  transfer.NoteProgress();
  const size_t size = transfer.unsent_.copy(data, room);
  transfer.unsent_.erase(0, size);
  return size;
}

// libcurl awaits the closing replies of FTP and SMTP in loops of its own, which only this can end.
int Transfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(self)->KeepWaiting() ? 0 : 1;
}

}  // namespace vexo::net
