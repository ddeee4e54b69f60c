#include "net/tulk/http.h"

#include <filesystem>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "net/local_file.h"
#include "net/transfer.h"

namespace vexo::net::tulk {
namespace {

constexpr long kOk = 200;
constexpr long kPartialContent = 206;
constexpr long kMaxRedirects = 10;
constexpr size_t kMaxDocumentBytes = 16 << 20;

/// The address with its blanks and other unsafe characters encoded.
Result<std::string> ParseAddress(const std::string& address, unsigned flags = 0) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, address.c_str(),
                                flags | CURLU_ALLOW_SPACE | CURLU_URLENCODE);
  if (code == CURLUE_OK) code = curl_url_get(url.get(), CURLUPART_URL, &text, 0);
  if (code != CURLUE_OK) return Fail("{}", curl_url_strerror(code));
  const std::string parsed = text;
  curl_free(text);
  if (!IsPlainHttp(parsed) && !parsed.starts_with("https://")) {
    return Fail("unsupported protocol scheme");
  }
  return parsed;
}

/// A GET that follows redirects.
class HttpTransfer : public Transfer {
 public:
  HttpTransfer(const std::string& url, const Trust& trust, const Patience& patience,
               bool https_only = false)
      : Transfer(url, https_only ? "https" : "http,https", patience) {
    Set(CURLOPT_USERAGENT, "vexo");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    SetTrust(trust);
  }

  HttpTransfer(const std::string& url, const GetOptions& options, const Trust& trust = {})
      : HttpTransfer(url, trust, {options.stop, options.limits}, options.https_only) {
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.time_limit.count()));
  }

  /// Whether the last server asked has answered; a redirect that led nowhere is no answer.
  bool Answered() const {
    const bool redirected =
        Status() / 100 == 3 && Code() != CURLE_OK && Code() != CURLE_WRITE_ERROR;
    return Status() >= kOk && !redirected;
  }

  /// What identifies this version of the file in an "If-Range" header, if anything does.
  std::string Version() const {
    const std::string tag = Header("ETag");
    return tag.starts_with('"') ? tag : Header("Last-Modified");
  }

  /// Whether the answer is all the rest of the file from `offset` on.
  bool ContinuesAt(uintmax_t offset) const {
    const std::string range = Header("Content-Range");
    const uint64_t size = std::strtoull(range.substr(range.rfind('/') + 1).c_str(), nullptr, 10);
    return Status() == kPartialContent &&
           range == fmt::format("bytes {}-{}/{}", offset, size - 1, size);
  }
};

uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(ToPath(path), error);
  return error ? 0 : size;
}

}  // namespace

bool IsPlainHttp(std::string_view address) { return ToLower(address).starts_with("http://"); }

Result<std::string> Get(const std::string& address, const GetOptions& options) {
  const Result<std::string> url = ParseAddress(address);
  if (!url) return url;
  HttpTransfer transfer(*url, options);
  std::string body;
  const Result<> done = transfer.Perform([&](std::string_view piece) -> Result<> {
    if (body.append(piece).size() > kMaxDocumentBytes) return Fail("the answer is too long");
    return {};
  });
  if (!done) return Fail(done);
  if (transfer.Status() != kOk) return Fail("{}", transfer.StatusText());
  return body;
}

Result<std::string> CheckAddress(const std::string& address, const Trust& trust,
                                 const GetOptions& options) {
  const Result<std::string> url = ParseAddress(address);
  if (!url) return url;
  GetOptions as_download = options;
  as_download.https_only = options.https_only || !IsPlainHttp(*url);
  HttpTransfer transfer(*url, as_download, trust);
  const Result<> done = transfer.Perform([](std::string_view) { return Fail("body not wanted"); });
  if (!done && !transfer.Answered()) return Fail(done);
  return transfer.FinalUrl();
}

Result<> Download::Try(const std::string& destination, const Trust& trust,
                       const Patience& patience) {
  const Result<std::string> url = ParseAddress(request_.address, CURLU_DEFAULT_SCHEME);
  if (!url) return Fail("HTTP(S) download failed: {}", url.error());
  HttpTransfer transfer(*url, trust, patience, !IsPlainHttp(*url));
  if (request_.login) transfer.SetLogin(request_.login->username, request_.login->password);
  const uintmax_t offset = version_.empty() ? 0 : SizeOf(destination);
  if (offset > 0) {
    transfer.Set(CURLOPT_RANGE, fmt::format("{}-", offset).c_str());
    transfer.SetList(CURLOPT_HTTPHEADER, "If-Range: " + version_);
  }

  LocalFile file;
  const auto continues = [&] { return offset > 0 && transfer.ContinuesAt(offset); };
  const auto accepted = [&] { return transfer.Status() == kOk || continues(); };
  const auto store = [&](std::string_view piece) -> Result<> {
    if (file.IsOpen()) return file.Write(piece);
    if (!accepted()) return Fail("body not wanted");
    if (!continues()) version_ = transfer.Version();
    MakeDir(DirName(destination));
    const auto mode = continues() ? LocalFile::Mode::kContinue : LocalFile::Mode::kReplace;
    return file.Open(destination, mode).and_then([&] { return file.Write(piece); });
  };
  // An empty body brings no piece, and must still make its file.
  const Result<> done = transfer.Perform(store).and_then([&] { return store(""); }).and_then([&] {
    return file.Close();
  });

  // A server that showed a certificate that is refused did answer, and the reason is the news; so
  // did one that redirected where we do not follow.
  if (transfer.TlsFailed() || transfer.RedirectRefused()) {
    return Fail("HTTP(S) download failed: {}", done.error());
  }
  if (!transfer.Answered()) {
    return Fail("HTTP(S) download failed with status: No server on {}", request_.server);
  }
  if (!accepted()) {
    version_.clear();  // It may be the range that the server objects to.
    return Fail("HTTP(S) download failed with status: {}", transfer.StatusText());
  }
  if (!done) return Fail("HTTP download failed: file incomplete: {}", done.error());
  return {};
}

}  // namespace vexo::net::tulk
