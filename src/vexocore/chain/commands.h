#pragma once

#include "libs/funcs/lists.h"
#include "vexocore/chain/player_port.h"
#include "vexocore/chain/snd_signal.h"

// Turns settings into the tuning of the signal path and into calls of the player. All of it runs on
// the sender's thread, the slow parts included.
namespace vexo::core {

struct Tuning;

/// Every key that does something.
Stringlist CommandKeys();

/// Carries out one command. Keys are compared exactly.
void Dispatch(const SndSignal& signal, Tuning& tuning, PlayerPort& player);

/// Applies a whole settings record.
void ApplySettings(const SettingsClass& settings, Tuning& tuning, PlayerPort& player);

/// The tuning with which a chain starts.
Tuning InitialTuning(const SettingsClass& settings, PlayerPort& player);

}  // namespace vexo::core
