#include "net/bramlo/certificates.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "net/tulk/http.h"

namespace vexo::net::bramlo {
namespace {

constexpr std::string_view kCacheName = "poolbackup.pem";
constexpr std::chrono::days kCacheLife(7);

bool IsCertificate(std::string_view block) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> input(
      BIO_new_mem_buf(block.data(), static_cast<int>(block.size())), BIO_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(
      PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr), X509_free);
  ERR_clear_error();
  return certificate != nullptr;
}

/// The sound certificates of a text. One damaged block would make libcurl refuse them all.
std::string CertificatesIn(std::string_view text) {
  constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
  constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
  std::string certificates;
  for (size_t end; (end = text.find(kEnd)) != text.npos; text.remove_prefix(end + kEnd.size())) {
    const size_t begin = text.rfind(kBegin, end);
    if (begin == text.npos) continue;
    const std::string_view block = text.substr(begin, end + kEnd.size() - begin);
    if (IsCertificate(block)) certificates.append(block).append("\n");
  }
  return certificates;
}

bool IsFresh(const std::string& path, const Clock& clock) {
  using std::chrono::sys_days;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(ToPath(path), error);
  if (error) return false;
  const auto moment = floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
  return sys_days(clock.Local().GetDate()) - sys_days(clock.ToLocal(moment).GetDate()) <=
         kCacheLife;
}

/// The service's bundle without its comments; nothing unless it holds a certificate.
std::optional<std::string> GetFromServer(const std::string& url, const Patience& patience) {
  const Result<std::string> body = tulk::Get(
      url,
      {.stop = patience.stop, .time_limit = {}, .limits = patience.limits, .https_only = true});
  if (!body) return std::nullopt;
  Stringlist lines = SplitLines(*body);
  std::erase_if(lines, [](const std::string& line) { return line.empty() || line[0] == '#'; });
  std::string bundle = Trim(Join(lines, "\n"));
  if (CertificatesIn(bundle).empty()) return std::nullopt;
  return bundle;
}

/// The certificates of the bundle, refreshed when that is due and possible.
Result<std::string> CheckPool(const std::string& path, const std::string& url, const Clock& clock,
                              const Patience& patience) {
  const Result<std::string> cached = IsMissing(path) ? "" : ReadFile(path).map(CertificatesIn);
  if (url.empty() || (cached && !cached->empty() && IsFresh(path, clock))) return cached;
  const std::optional<std::string> bundle = GetFromServer(url, patience);
  if (!bundle) return cached;
  return SaveFile(path, *bundle).map([&] { return CertificatesIn(*bundle); });
}

}  // namespace

Result<Trust> LoadCertificates(const std::string& certdir, const std::string& bundle_url,
                               const Clock& clock, const Patience& patience) {
  if (certdir.empty()) return Trust();
  const auto bundle = CheckPool(JoinToSlash(certdir, kCacheName), bundle_url, clock, patience);
  if (!bundle) return Fail(bundle);
  return Trust{.system_roots = bundle->empty(), .pem = *bundle + GetLocalCerts(certdir).pem};
}

Trust GetLocalCerts(const std::string& certdir) {
  Trust trust;
  for (const std::string& name : ScanDir(certdir)) {
    if (name == kCacheName) continue;
    const std::string path = JoinToSlash(certdir, name);
    if (const Result<std::string> text = ReadFile(path)) {
      trust.pem += CertificatesIn(*text);
    } else {
      std::puts(("could not read local certfile: " + path).c_str());
    }
  }
  return trust;
}

}  // namespace vexo::net::bramlo
