#include "vexocore/downloads/http_address.h"

#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::core {
namespace {

constexpr std::string_view kUserMarker = "?u";
constexpr std::string_view kPasswordMarker = "?p";

bool HasMarkers(const std::string& address) {
  return address.find(kUserMarker) != address.npos && address.find(kPasswordMarker) != address.npos;
}

/// Both markers are found before either is replaced, so a user name cannot pose as one.
std::string FillMarkers(std::string address, const std::string& user, const std::string& password) {
  const size_t user_at = address.find(kUserMarker);
  size_t password_at = address.find(kPasswordMarker);
  address.replace(user_at, kUserMarker.size(), user);
  if (password_at > user_at) password_at += user.size() - kUserMarker.size();
  return address.replace(password_at, kPasswordMarker.size(), password);
}

std::string FileNameOf(std::string address) {
  address = address.substr(0, address.find_first_of("?#"));
  const size_t scheme_end = address.find("://");
  const size_t host_at = scheme_end == address.npos ? 0 : scheme_end + 3;
  const bool has_path = address.find('/', host_at) != address.npos;
  return has_path ? ReplaceAll(BaseName(address), "%20", " ") : "";
}

}  // namespace

HttpAddress::HttpAddress(const JobData& job) : secret_url(job.Address) {
  std::string harmless_url = job.Address;
  if (job.Authorize && !job.Username.empty() && !job.Password.empty()) {
    if (HasMarkers(job.Address)) {
      secret_url = FillMarkers(job.Address, net::PercentEncode(job.Username),
                               net::PercentEncode(job.Password));
      harmless_url = FillMarkers(job.Address, "u", "p");
    } else {
      login = {job.Username, job.Password};
    }
  }
  server = net::GetServer(harmless_url);
  file_name = FileNameOf(harmless_url);
}

}  // namespace vexo::core
