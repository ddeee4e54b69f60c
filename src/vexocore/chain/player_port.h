#pragma once

#include <cstdint>
#include <span>

namespace vexo::core {

/// Where the backup player meets the chain. As it stands it is a station without a player.
class PlayerPort {
 public:
  virtual ~PlayerPort() = default;

  /// On the audio thread, once for each device buffer: mixes the player into the interleaved input,
  /// which is all finite. Returns the largest magnitude that the player delivered.
  virtual double Mix(std::span<double> /*buffer*/) noexcept { return 0; }

  // On the thread that sends the command, in the settings' units. They must not call the chain.
  virtual void SetSilDetection(bool /*on*/) {}
  virtual void SetSilTime(int64_t /*tenths*/) {}
  virtual void SetSilInLevThld(double /*db*/) {}
  virtual void SetSilEndLevel(double /*db*/) {}
  virtual void SetSilEndLevelJingle(double /*db*/) {}
  virtual void SetSilGainFall(double /*db*/) {}
  virtual void SetSilTracksRepeat(int64_t /*entries*/) {}
  virtual void SetDoubleArtist(bool /*on*/) {}
  virtual void SetPlayerVolume(double /*db*/) {}
  virtual void SetIntroGain(double /*db*/) {}
  virtual void SetLogging(bool /*on*/) {}
};

}  // namespace vexo::core
