#include "support/jack/studio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/result.h"
#include "support/wait.h"

namespace vexo::test {

Studio::Studio() : client_(jack_client_open("studio", JackNoStartServer, nullptr)) {
  if (!client_) Panic("cannot join the sound server");
  turns_per_frame_ = 1000.0 / jack_get_sample_rate(client_);
  for (int channel : {0, 1}) {
    const auto add_port = [&](std::string_view name, JackPortFlags direction) {
      return jack_port_register(client_, fmt::format("{}_{}", name, channel).c_str(),
                                JACK_DEFAULT_AUDIO_TYPE, direction, 0);
    };
    feeds_[channel] = add_port("feed", JackPortIsOutput);
    returns_[channel] = add_port("return", JackPortIsInput);
  }
  const auto process = [](jack_nframes_t frames, void* self) {
    static_cast<Studio*>(self)->Process(frames);
    return 0;
  };
  jack_set_process_callback(client_, process, this);
  jack_activate(client_);
}

Studio::~Studio() { jack_client_close(client_); }

std::vector<float> Studio::Record(size_t frames) {
  take_.assign(frames, 0);
  frames_wanted_ = frames;
  if (!WaitUntil([&] { return frames_wanted_ == 0; })) Panic("the sound server has stalled");
  return take_;
}

void Studio::Process(jack_nframes_t frames) {
  const auto samples = [&](jack_port_t* port) {
    return static_cast<float*>(jack_port_get_buffer(port, frames));
  };
  for (jack_nframes_t k = 0; k < frames; ++k, ++frame_) {
    const double phase = 2 * std::numbers::pi * turns_per_frame_ * static_cast<double>(frame_);
    samples(feeds_[0])[k] = samples(feeds_[1])[k] = static_cast<float>(level_ * std::sin(phase));
  }
  if (const size_t wanted = frames_wanted_) {
    const size_t count = std::min<size_t>(wanted, frames);
    std::copy_n(samples(returns_[0]), count, take_.end() - static_cast<ptrdiff_t>(wanted));
    frames_wanted_ = wanted - count;
  }
  frames_passed_ = frame_;
}

}  // namespace vexo::test
