#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vexo::core {

enum class Direction { kInput, kOutput };

/// A sound card as the audio library lists it. A copy: it outlives the library.
struct AudioDevice {
  bool Serves(Direction direction) const {
    return (direction == Direction::kInput ? MaxInputChannels : MaxOutputChannels) > 0;
  }

  /// "input", "output" or "in/out".
  std::string_view Type() const;

  std::string API;
  std::string Name;
  int Index = 0;               ///< In the library's list, until the library is next started.
  int Pos = 0;                 ///< How many devices of the same API, name and type come before it.
  double InputLatencyLow = 0;  ///< Seconds, as are the next three.
  double InputLatencyHigh = 0;
  double OutputLatencyLow = 0;
  double OutputLatencyHigh = 0;
  int MaxInputChannels = 0;
  int MaxOutputChannels = 0;
  double DefaultSampleRate = 0;
};

/// The devices of each host API, by the API's name.
using DeviceTable = std::map<std::string, std::vector<AudioDevice>>;

/// The first device of that name, blanks around it aside. "default" names none.
std::optional<AudioDevice> FindDeviceByName(std::string_view name, Direction direction,
                                            const std::vector<AudioDevice>& devices);

/// Keeps the audio library started. The library sees the devices that were there at its start, and
/// is not thread-safe: one of these at a time, on one thread at a time.
class AudioLibrary {
 public:
  AudioLibrary();
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  /// The library's text when it could not start.
  const Result<>& Status() const { return status_; }

  Result<DeviceTable> LoadDevices() const;
  Result<AudioDevice> DefaultDevice(Direction direction) const;

  /// The device that the settings name. "default" is the library's default device; a device that
  /// is missing is never replaced by another, for a transmitter feed must not move unannounced.
  std::optional<AudioDevice> Find(const std::string& api, std::string_view name,
                                  Direction direction) const;

 private:
  Result<> status_;
};

}  // namespace vexo::core
