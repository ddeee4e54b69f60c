#include "gui/zunt/fonts/fonts.h"

#define ZLIB_CONST
#include <zlib.h>

#include <string>

#include "libs/funcs/files.h"
#include "platform/result.h"

namespace vexo::zunt::fonts {
namespace {

using namespace std::string_view_literals;

std::string Inflate(std::string_view deflated) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(deflated.data());
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::string bytes;
  int status = inflateInit2(&stream, -MAX_WBITS);
  while (status == Z_OK) {
    bytes.resize(stream.total_out + deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(&bytes[stream.total_out]);
    stream.avail_out = static_cast<uInt>(deflated.size());
    status = inflate(&stream, Z_NO_FLUSH);
  }
  if (status != Z_STREAM_END) Panic(zError(status));
  bytes.resize(stream.total_out);
  inflateEnd(&stream);
  return bytes;
}

std::string ReadInstalled(const std::string& path) { return ReadFile(path).value_or(""); }

}  // namespace

std::string_view DefaultFont() {
  static const std::string bytes = Inflate(
#include <Roboto-Regular.deflated>
  );
  return bytes;
}

std::string_view DefaultBold() {
  static const std::string bytes = Inflate(
#include <Roboto-Bold.deflated>
  );
  return bytes;
}

std::string_view Monospace() {
  static const std::string bytes = Inflate(
#include <NotoMono-Regular.deflated>
  );
  return bytes;
}

std::string_view DejaVuBold() {
  static const std::string bytes = Inflate(
#include <DejaVuSans-Bold.deflated>
  );
  return bytes;
}

std::string_view DejaVuCondensed() {
  static const std::string bytes = Inflate(
#include <DejaVuSansCondensed.deflated>
  );
  return bytes;
}

std::string_view DejaVuCondensedBold() {
  static const std::string bytes = Inflate(
#include <DejaVuSansCondensed-Bold.deflated>
  );
  return bytes;
}

std::string_view DejaVuMono() {
  static const std::string bytes = Inflate(
#include <DejaVuSansMono.deflated>
  );
  return bytes;
}

std::string_view Freemono() {
  static const std::string bytes = ReadInstalled(
#include <FreeMono.path>
  );
  return bytes;
}

std::string_view FreemonoBold() {
  static const std::string bytes = ReadInstalled(
#include <FreeMonoBold.path>
  );
  return bytes;
}

std::string_view DataOf(BuiltinFont face) {
  switch (face) {
    case BuiltinFont::DefaultFont:
      return DefaultFont();
    case BuiltinFont::DefaultBold:
      return DefaultBold();
    case BuiltinFont::Monospace:
      return Monospace();
    case BuiltinFont::Freemono:
      return Freemono();
    case BuiltinFont::DejaVuBold:
      return DejaVuBold();
    case BuiltinFont::DejaVuCondensedBold:
      return DejaVuCondensedBold();
  }
  return {};
}

}  // namespace vexo::zunt::fonts
