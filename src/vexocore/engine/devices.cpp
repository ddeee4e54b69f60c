#include "vexocore/engine/devices.h"

#include <portaudio.h>

#include <algorithm>
#include <array>

#include "libs/funcs/text.h"
#include "platform/dead_server_tolerance.h"

namespace vexo::core {
namespace {

constexpr std::string_view kDefaultName = "default";

/// The names under which the settings store a host API, by the library's type number.
constexpr std::array kApiNames = {"InDevelopment",
                                  "DirectSound",
                                  "MME",
                                  "ASIO",
                                  "SoundManager",
                                  "CoreAudio",
                                  "",
                                  "OSS",
                                  "ALSA",
                                  "AL",
                                  "BeOS",
                                  "WDMKS",
                                  "JACK",
                                  "WASAPI",
                                  "AudioScienceHPI"};

AudioDevice Describe(PaDeviceIndex index) {
  const PaDeviceInfo& device = *Pa_GetDeviceInfo(index);
  const PaHostApiInfo& api = *Pa_GetHostApiInfo(device.hostApi);
  const auto type = static_cast<size_t>(api.type);
  return {.API = type < kApiNames.size() ? kApiNames[type] : api.name,
          .Name = device.name,
          .Index = index,
          .InputLatencyLow = device.defaultLowInputLatency,
          .InputLatencyHigh = device.defaultHighInputLatency,
          .OutputLatencyLow = device.defaultLowOutputLatency,
          .OutputLatencyHigh = device.defaultHighOutputLatency,
          .MaxInputChannels = device.maxInputChannels,
          .MaxOutputChannels = device.maxOutputChannels,
          .DefaultSampleRate = device.defaultSampleRate};
}

}  // namespace

std::string_view AudioDevice::Type() const {
  if (!Serves(Direction::kInput)) return "output";
  return Serves(Direction::kOutput) ? "in/out" : "input";
}

std::optional<AudioDevice> FindDeviceByName(std::string_view name, Direction direction,
                                            const std::vector<AudioDevice>& devices) {
  if (name == kDefaultName) return std::nullopt;
  for (const AudioDevice& device : devices) {
    if (device.Serves(direction) && !device.Name.empty() && Trim(device.Name) == Trim(name)) {
      return device;
    }
  }
  return std::nullopt;
}

AudioLibrary::AudioLibrary() {
  if (const PaError error = Pa_Initialize()) status_ = Fail("{}", Pa_GetErrorText(error));
}

AudioLibrary::~AudioLibrary() {
  const platform::DeadServerTolerance tolerance;
  if (status_) Pa_Terminate();
}

Result<DeviceTable> AudioLibrary::LoadDevices() const {
  const PaDeviceIndex count = Pa_GetDeviceCount();
  if (count < 0) return Fail("{}", Pa_GetErrorText(count));

  DeviceTable table;
  for (PaDeviceIndex index = 0; index < count; ++index) {
    AudioDevice device = Describe(index);
    std::vector<AudioDevice>& listed = table[device.API];
    if (!device.Serves(Direction::kInput) && !device.Serves(Direction::kOutput)) continue;
    device.Pos = static_cast<int>(std::ranges::count_if(listed, [&](const AudioDevice& earlier) {
      return earlier.Name == device.Name && earlier.Type() == device.Type();
    }));
    listed.push_back(std::move(device));
  }
  return table;
}

Result<AudioDevice> AudioLibrary::DefaultDevice(Direction direction) const {
  if (!status_) return Fail(status_);
  const PaDeviceIndex index =
      direction == Direction::kInput ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
  if (index == paNoDevice) return Fail("{}", Pa_GetErrorText(paDeviceUnavailable));
  return Describe(index);
}

std::optional<AudioDevice> AudioLibrary::Find(const std::string& api, std::string_view name,
                                              Direction direction) const {
  if (name == kDefaultName) {
    const Result<AudioDevice> device = DefaultDevice(direction);
    return device ? std::optional(*device) : std::nullopt;
  }
  return FindDeviceByName(name, direction, LoadDevices().value_or(DeviceTable())[api]);
}

}  // namespace vexo::core
