#include "libs/audiofile/file_decoder.h"

#include <algorithm>

#include "libs/audiofile/block_decoder.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::audiofile {
namespace {

constexpr double kIntroFloorDb = -120;

struct Format {
  std::string_view extension;
  FileType type;
  std::unique_ptr<BlockDecoder> (*make)(const std::string& path);
};

constexpr Format kFormats[] = {
    {".wav", FileType::kWav, MakeWavDecoder},
    {".mp3", FileType::kMp3, MakeMp3Decoder},
    {".flac", FileType::kFlac, MakeFlacDecoder},
    {".tta", FileType::kTta, MakeTtaDecoder},
};

const Format* FindFormat(std::string_view extension) {
  const Format* found = std::ranges::find(kFormats, extension, &Format::extension);
  return found == std::end(kFormats) ? nullptr : found;
}

std::unique_ptr<BlockDecoder> MakeDecoder(const std::string& path) {
  const Format* format = FindFormat(ToLower(SplitExt(path).second));
  return format ? format->make(path) : nullptr;
}

}  // namespace

FileType TypeOf(std::string_view path) {
  const Format* format = FindFormat(SplitExt(path).second);
  return format ? format->type : FileType::kNone;
}

Result<std::unique_ptr<FileDecoder>> Open(const std::string& path) {
  std::unique_ptr<BlockDecoder> decoder = MakeDecoder(path);
  if (!decoder) return Fail("wrong extention: {}", SplitExt(path).second);
  const Result<> opened = decoder->Open();
  if (!decoder->File().State()) return Fail(decoder->File().State());
  if (!opened) return Fail(opened);
  return decoder;
}

Playtime GetPlaytime(const std::string& path, double end_level_db) {
  const std::unique_ptr<BlockDecoder> decoder = MakeDecoder(path);
  if (!decoder) return {};
  Playtime playtime = decoder->Open() ? decoder->Measure(end_level_db) : Playtime();
  if (!decoder->File().State()) return {.unreadable = true};
  playtime.intro_db = std::max(playtime.intro_db, kIntroFloorDb);
  return playtime;
}

}  // namespace vexo::audiofile
