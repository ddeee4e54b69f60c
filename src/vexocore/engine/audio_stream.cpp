#include "vexocore/engine/audio_stream.h"

#include <portaudio.h>

#include <algorithm>

#include "libs/funcs/numbers.h"
#include "platform/dead_server_tolerance.h"
#include "platform/platform.h"

namespace vexo::core {
namespace {

constexpr int kChannels = 2;

/// What the operator is told at each step that can fail.
struct FailureTexts {
  std::string_view default_stream, no_input, no_output, format, privacy, open, start;
};

constexpr std::string_view kAudiocardError =
    "Audiocard error:\n\t{error}.\nCurrent settings are:\n\tAPI={api}\n\t\n"
    "Samplerate: {rate}\nFramesize: {frames}\n"
    "\tInput device: {in}, default samplerate: {in_rate:.0f}\n"
    "\tOutput device: {out}, default samplerate: {out_rate:.0f}";

constexpr FailureTexts kStartTexts = {
    .default_stream = "Audicard error:\n{error}",
    .no_input = "No valid input device found",
    .no_output = "No valid output device found",
    .format =
        "Format not supported: {error}\nSamplerate: {rate}\n"
        "Input device:\n\tsamplerate = {in_rate:.0f}, maximum channels = {in_channels}, {in}\n"
        "Output device:\n\tsamplerate = {out_rate:.0f}, maximum channels = {out_channels}, {out}",
    .privacy = "Audiocard error: {error}\n{hint}",
    .open = kAudiocardError,
    .start = kAudiocardError};

constexpr FailureTexts kRestartTexts = {
    .default_stream = "Soundcard error 1:\n{error}",
    .no_input = "1: no valid input device found",
    .no_output = "2: no valid output device found",
    .format =
        "Format not supported: {error}\nCurrent samplerate: {rate}\n"
        "Input device: {in}, max. channels = {in_channels}, samplerate = {in_rate:.0f}\n"
        "Output device: {out}, max. channels = {out_channels}, samplerate = {out_rate:.0f}\n",
    .privacy = "Sound card error: {error}.\n{hint}",
    .open =
        "Sound card error: {error}. Current settings are:\nAPI={api}\n"
        "Input device: {in}, samplerate: {in_rate:.0f}\n"
        "Output device: {out}, samplerate: {out_rate:.0f}\nSamplerate: {rate}\nFramesize: {frames}",
    .start = "restart audio:\n{error}"};

int OnDeviceBuffer(const void* input, void* output, unsigned long frames,
                   const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags, void* callback) {
  // The sound server's thread, which a restarted stream may replace.
  thread_local bool named = false;
  if (!named) {
    platform::NameThisThread("audio");
    named = true;
  }
  const platform::FlushDenormals flush;
  const std::span in(static_cast<const float*>(input), input ? frames * kChannels : 0);
  const std::span out(static_cast<float*>(output), frames * kChannels);
  std::ranges::fill(out, 0.0f);
  (*static_cast<const AudioStream::Callback*>(callback))(in, out);
  return paContinue;
}

/// One attempt to open and start a stream.
class Opening {
 public:
  Opening(const SettingsClass& settings, int frames, const FailureTexts& texts,
          const AudioLibrary& library, const AudioStream::Callback& callback)
      : settings_(settings),
        frames_(frames),
        texts_(texts),
        library_(library),
        callback_(const_cast<AudioStream::Callback*>(&callback)) {}

  Result<> Run(PaStream*& stream) {
    const Result<> opened = settings_.UseDefault ? OpenDefault(stream) : OpenNamed(stream);
    if (!opened) return opened;
    return Check(Pa_StartStream(stream), texts_.start);
  }

 private:
  // The library's default devices, with room to spare: they may be anything.
  Result<> OpenDefault(PaStream*& stream) {
    const auto input = library_.DefaultDevice(Direction::kInput);
    const auto output = library_.DefaultDevice(Direction::kOutput);
    if (!input || !output) return Check(paInvalidDevice, texts_.default_stream);
    input_ = *input;
    output_ = *output;
    const PaStreamParameters in = {input_.Index, kChannels, paFloat32, input_.InputLatencyHigh};
    const PaStreamParameters out = {output_.Index, kChannels, paFloat32, output_.OutputLatencyHigh};
    return Check(Pa_OpenStream(&stream, &in, &out, settings_.Srate, frames_, paNoFlag,
                               OnDeviceBuffer, callback_),
                 texts_.default_stream);
  }

  Result<> OpenNamed(PaStream*& stream) {
    const auto input = library_.Find(settings_.API, settings_.InputDeviceName, Direction::kInput);
    if (!input) return Fail("{}", texts_.no_input);
    const auto output =
        library_.Find(settings_.API, settings_.OutputDeviceName, Direction::kOutput);
    if (!output) return Fail("{}", texts_.no_output);
    input_ = *input;
    output_ = *output;

    const PaStreamParameters in = {input_.Index, kChannels, paFloat32, input_.InputLatencyLow};
    const PaStreamParameters out = {output_.Index, kChannels, paFloat32, output_.OutputLatencyLow};
    const Result<> supported =
        Check(Pa_IsFormatSupported(&in, &out, settings_.Srate), texts_.format);
    if (!supported) return supported;

    const PaError error = Pa_OpenStream(&stream, &in, &out, settings_.Srate, frames_, paNoFlag,
                                        OnDeviceBuffer, callback_);
    // The mark of a system that denies the program its microphone.
    const bool denied = std::string_view(Pa_GetErrorText(error)).find("<1>") != std::string::npos;
    return Check(error, denied ? texts_.privacy : texts_.open);
  }

  Result<> Check(PaError error, std::string_view text) const {
    if (error == paNoError) return {};
    using fmt::arg;
    return tl::unexpected(fmt::format(
        fmt::runtime(text), arg("error", Pa_GetErrorText(error)), arg("api", settings_.API),
        arg("rate", Truncate(settings_.Srate)), arg("frames", frames_), arg("in", input_.Name),
        arg("in_rate", input_.DefaultSampleRate), arg("in_channels", input_.MaxInputChannels),
        arg("out", output_.Name), arg("out_rate", output_.DefaultSampleRate),
        arg("out_channels", output_.MaxOutputChannels),
        arg("hint", "Check your systems audiocard settings and privacy settings(microphone).")));
  }

  const SettingsClass& settings_;
  const int frames_;
  const FailureTexts& texts_;
  const AudioLibrary& library_;
  void* const callback_;
  AudioDevice input_;
  AudioDevice output_;
};

}  // namespace

Result<std::unique_ptr<AudioStream>> AudioStream::Open(const SettingsClass& settings, int frames,
                                                       Occasion occasion, Callback callback) {
  auto self = std::make_unique<AudioStream>(std::move(callback));
  if (occasion == Occasion::kRestart && !self->library_.Status()) {
    return Fail("Could not intitalize portaudio");
  }
  const FailureTexts& texts = occasion == Occasion::kStart ? kStartTexts : kRestartTexts;
  const platform::DeadServerTolerance tolerance(std::chrono::seconds(10));
  const Result<> running =
      Opening(settings, frames, texts, self->library_, self->callback_).Run(self->stream_);
  if (!running) return Fail(running);
  return self;
}

double AudioStream::OutputLatencySeconds() const {
  const PaStreamInfo* info = stream_ ? Pa_GetStreamInfo(stream_) : nullptr;
  return info ? info->outputLatency : 0;
}

Result<> AudioStream::Close() {
  if (!stream_) return {};
  const platform::DeadServerTolerance tolerance;
  const PaError error = Pa_CloseStream(std::exchange(stream_, nullptr));
  if (error != paNoError) return Fail("{}", Pa_GetErrorText(error));
  return {};
}

}  // namespace vexo::core
