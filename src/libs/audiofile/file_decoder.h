#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace vexo::audiofile {

enum class FileType { kNone, kWav, kMp3, kFlac, kTta };

/// The kind of audio that a path's extension names. Letter case counts: ".MP3" is `kNone`.
FileType TypeOf(std::string_view path);

/// What measuring a file found. Each format is measured in a way of its own.
struct Playtime {
  /// The usable length, up to where the sound falls below the end level. 0: not playable.
  int64_t tenths = 0;

  /// Minus infinity when the sampled parts are digital silence.
  double level_db = 0;

  /// The peak of the file's opening; never below -120.
  double intro_db = 1;

  /// The system would not hand over the bytes (permissions, a disk or network error), so a length
  /// of 0 says nothing against the file's content.
  bool unreadable = false;
};

/// An open audio file that delivers interleaved stereo: 16-bit values divided by 32767, deeper ones
/// to the same scale, mono doubled. Destroying it closes the file. For one thread at a time, and
/// never the audio thread.
class FileDecoder {
 public:
  virtual ~FileDecoder() = default;

  /// From 1000 to 768000 Hz.
  virtual int SampleRate() const = 0;

  /// The length. Reading may end sooner: an MP3 drops the encoder's leading silence, and a FLAC
  /// file may be cut.
  virtual int64_t NumFrames() const = 0;

  /// Fills `values` (of even size) and returns their number: fewer only at the end or just before
  /// a failure, 0 after the end.
  virtual Result<size_t> ReadFloat(std::span<double> values) = 0;

  /// Goes to a time, or to the nearest place before it that the format can start from, and returns
  /// the tenths of a second reached.
  virtual int64_t SetCurrentTime(int64_t tenths) = 0;
};

/// Opens a file with the reader that its extension names, in any letter case.
Result<std::unique_ptr<FileDecoder>> Open(const std::string& path);

/// Measures a file. `end_level_db` (negative) is how far below the file's level it counts as ended.
Playtime GetPlaytime(const std::string& path, double end_level_db);

}  // namespace vexo::audiofile
