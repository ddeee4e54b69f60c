#include "net/connection.h"

#include <algorithm>
#include <charconv>

namespace vexo::net {
namespace {

bool IsUnreserved(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         std::string_view("-._~").find(c) != std::string_view::npos;
}

bool IsHostCharacter(char c) {
  const bool international = static_cast<unsigned char>(c) >= 0x80;
  return IsUnreserved(c) || c == ':' || international;
}

}  // namespace

std::string Endpoint::Text() const {
  const bool ipv6 = host.find(':') != host.npos;
  return ipv6 ? fmt::format("[{}]:{}", host, port) : fmt::format("{}:{}", host, port);
}

Result<Endpoint> ParseEndpoint(std::string_view address, int default_port) {
  std::string_view host = address;
  int port = default_port;
  if (const size_t colon = address.rfind(':'); colon != address.npos && !address.ends_with(']')) {
    host = address.substr(0, colon);
    const char* end = address.data() + address.size();
    const auto [stopped_at, error] = std::from_chars(address.data() + colon + 1, end, port);
    if (error != std::errc() || stopped_at != end) port = 0;
  }
  if (port < 1 || port > 65535) return Fail("invalid port");

  const bool bracketed = host.starts_with('[') && host.ends_with(']');
  if (bracketed) host = host.substr(1, host.size() - 2);
  if (host.empty() || !std::ranges::all_of(host, IsHostCharacter)) return Fail("invalid host name");
  if (!bracketed && host.find(':') != host.npos) return Fail("too many colons in address");
  return Endpoint{std::string(host), port};
}

std::string GetServer(std::string_view address) {
  std::string text(address);
  std::ranges::replace(text, '\\', '/');
  if (const size_t slash = text.find('/'); slash > 0 && text.find("://") + 1 == slash) {
    text.erase(0, slash + 2);
  }
  text = text.substr(0, text.find('/'));
  text.erase(0, text.rfind('@') + 1);
  return text.substr(0, text.find_first_of("?#"));
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    encoded +=
        IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
  }
  return encoded;
}

bool BreaksLine(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

}  // namespace vexo::net
