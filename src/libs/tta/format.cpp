#include "libs/tta/format.h"

#include <zlib.h>

#include "libs/funcs/bytes.h"

namespace vexo::tta {
namespace {

constexpr std::string_view kSignature = "TTA1";
constexpr uint32_t kFormatSimple = 1;
constexpr uint32_t kFormatEncrypted = 2;
constexpr int kMinBits = 16;
constexpr int kMaxBits = 24;

auto NotCompatible() { return Fail("not compatible file format"); }

uint32_t Crc(std::string_view bytes) {
  return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

}  // namespace

Result<> Validate(const Info& info) {
  const bool valid = info.channels >= 1 && info.channels <= kMaxChannels && info.bits >= kMinBits &&
                     info.bits <= kMaxBits && info.sample_rate > 0 && info.samples <= UINT32_MAX;
  if (!valid) return NotCompatible();
  return {};
}

Result<Info> DecodeHeader(std::string_view bytes) {
  if (!bytes.starts_with("TTA")) return Fail("ID is not TTA");
  if (!bytes.starts_with(kSignature)) return NotCompatible();
  if (bytes.size() != kHeaderBytes || !EndsWithCrc(bytes)) return Fail("file is corrupted");

  const uint32_t format = LittleEndian(bytes.substr(4, 2));
  const Info info = {.channels = static_cast<int>(LittleEndian(bytes.substr(6, 2))),
                     .bits = static_cast<int>(LittleEndian(bytes.substr(8, 2))),
                     .sample_rate = LittleEndian(bytes.substr(10, 4)),
                     .samples = LittleEndian(bytes.substr(14, 4))};
  if (format > kFormatEncrypted || !Validate(info)) return NotCompatible();
  if (format == kFormatEncrypted) return Fail("password protected file");
  return info;
}

std::string EncodeHeader(const Info& info, std::span<const uint32_t> frame_sizes) {
  std::string header(kSignature);
  AppendLittleEndian(header, kFormatSimple, 2);
  AppendLittleEndian(header, info.channels, 2);
  AppendLittleEndian(header, info.bits, 2);
  AppendLittleEndian(header, info.sample_rate, 4);
  AppendLittleEndian(header, info.samples, 4);
  AppendCrc(header);

  std::string seek_table;
  for (const uint32_t size : frame_sizes) AppendLittleEndian(seek_table, size, 4);
  AppendCrc(seek_table);
  return header + seek_table;
}

void AppendCrc(std::string& bytes) { AppendLittleEndian(bytes, Crc(bytes), kCrcBytes); }

bool EndsWithCrc(std::string_view bytes) {
  if (bytes.size() < kCrcBytes) return false;
  const size_t content = bytes.size() - kCrcBytes;
  return Crc(bytes.substr(0, content)) == LittleEndian(bytes.substr(content));
}

}  // namespace vexo::tta
