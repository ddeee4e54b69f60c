#include "net/smtp.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <random>

#include "libs/funcs/base64.h"
#include "libs/funcs/text.h"
#include "net/transfer.h"

namespace vexo::net {
namespace {

// Within the 78 characters that a header line should keep to, "Subject: " included.
constexpr size_t kMaxEncodedBytes = 42;

// What a quoted-printable line may hold, the "=" of a soft line break included.
constexpr size_t kMaxQuotedLine = 76;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// Encoded words of whole characters, one a line; invalid UTF-8 becomes U+FFFD.
std::string EncodedWords(std::string_view text) {
  Stringlist words(1);
  for (const char32_t character : ToUtf32(text)) {
    const std::string bytes = ToUtf8(std::u32string(1, character));
    if (words.back().size() + bytes.size() > kMaxEncodedBytes) words.emplace_back();
    words.back() += bytes;
  }
  for (std::string& word : words) word = "=?UTF-8?B?" + EncodeBase64(word) + "?=";
  return Join(words, "\r\n ");
}

/// Quoted-printable of text whose lines end in CR LF, for a server that may carry 7 bits only. The
/// line ends stay, and a longer line goes on after soft line breaks. Bytes beyond ASCII, controls,
/// "=" and a blank that would end a line go as "=XX".
std::string QuotedPrintable(std::string_view text) {
  std::string encoded;
  const Stringlist lines = Split(text, "\r\n");
  for (size_t line = 0; line < lines.size(); ++line) {
    if (line > 0) encoded += "\r\n";
    const std::string_view bytes = lines[line];
    size_t width = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      const bool last = i + 1 == bytes.size();
      const bool blank = byte == ' ' || byte == '\t';
      const bool printable = (byte > ' ' && byte < 0x7f && byte != '=') || (blank && !last);
      const std::string piece = printable ? std::string(1, bytes[i]) : fmt::format("={:02X}", byte);
      // Before the line's end there must be room left for a soft break.
      if (width + piece.size() > kMaxQuotedLine - (last ? 0 : 1)) {
        encoded += "=\r\n";
        width = 0;
      }
      encoded += piece;
      width += piece.size();
    }
  }
  return encoded;
}

/// "Wed, 04 Mar 2026 12:00:00 +0100".
std::string DateText(const LocalTime& date) {
  constexpr std::array<std::string_view, kDaysPerWeek> kDays = {"Mon", "Tue", "Wed", "Thu",
                                                                "Fri", "Sat", "Sun"};
  constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int offset_minutes = std::abs(date.utc_offset_seconds) / 60;
  return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} {}{:02}{:02}", kDays.at(date.Weekday()),
                     date.day, kMonths.at(date.month - 1), date.year, date.hour, date.minute,
                     date.second, date.utc_offset_seconds < 0 ? '-' : '+', offset_minutes / 60,
                     offset_minutes % 60);
}

/// The sender's domain, where it can stand in a Message-ID.
std::string DomainOf(std::string_view address) {
  const std::string_view domain = address.substr(address.rfind('@') + 1);
  const bool usable =
      domain.size() < address.size() && !domain.empty() && std::ranges::all_of(domain, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
      });
  return usable ? std::string(domain) : "localhost";
}

std::string MessageId(const Mail& mail) {
  std::random_device random;
  const uint64_t unique = (uint64_t{random()} << 32) | random();
  return fmt::format("<{:04}{:02}{:02}{:02}{:02}{:02}.{:016x}@{}>", mail.date.year, mail.date.month,
                     mail.date.day, mail.date.hour, mail.date.minute, mail.date.second, unique,
                     DomainOf(mail.from));
}

// libcurl doubles a leading dot only after CR LF, so every line end must be one, soft ones too.
std::string MailText(const Mail& mail) {
  const std::string subject = ReplaceLineBreaks(mail.subject, " ");
  const std::string body = ReplaceLineBreaks(mail.body, "\r\n");
  // A server need not carry 8 bits, so only an ASCII body goes as it is.
  const bool ascii_body = IsAscii(body);
  return fmt::format(
      "From: {}{}<{}>\r\nTo: <{}>\r\nSubject: {}\r\nDate: {}\r\nMessage-ID: {}\r\n"
      "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
      "Content-Transfer-Encoding: {}\r\n\r\n{}",
      mail.from_name, mail.from_name.empty() ? "" : " ", mail.from, mail.to,
      IsAscii(subject) ? subject : EncodedWords(subject), DateText(mail.date), MessageId(mail),
      ascii_body ? "8bit" : "quoted-printable", ascii_body ? body : QuotedPrintable(body));
}

}  // namespace

Result<> SendMail(const MailServer& server, const Mail& mail, const Patience& patience) {
  if (BreaksLine(mail.from + mail.from_name + mail.to)) return Fail("line break in a mail address");
  const Result<Endpoint> endpoint =
      ParseEndpoint(fmt::format("{}:{}", server.host, server.port), 0);
  if (!endpoint) return Fail(endpoint);

  // The path is the name with which we greet the server.
  const std::string scheme = server.security == MailSecurity::kTls ? "smtps" : "smtp";
  Transfer transfer(fmt::format("{}://{}/localhost", scheme, endpoint->Text()), scheme, patience);
  if (server.security != MailSecurity::kPlain) {
    transfer.Set(CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
    transfer.SetTrust({});
    transfer.Set(CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN");
    transfer.SetLogin(server.username, server.password);
  }
  transfer.Set(CURLOPT_MAIL_FROM, mail.from.c_str());
  transfer.SetList(CURLOPT_MAIL_RCPT, mail.to);
  transfer.SetContent(MailText(mail));
  return transfer.Perform();
}

}  // namespace vexo::net
