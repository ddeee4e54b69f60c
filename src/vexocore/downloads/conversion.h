#pragma once

#include <stop_token>
#include <string>

#include "platform/result.h"

namespace vexo::core {

/// Makes a 16-bit stereo TTA file of an MP3, WAV or FLAC file, at its own sample rate and without
/// its leading silence. A TTA file is copied as it is. The target is replaced only by a whole file,
/// and memory use does not grow with the length.
Result<> DoConversion(const std::string& source, const std::string& target,
                      std::stop_token stop = {});

}  // namespace vexo::core
