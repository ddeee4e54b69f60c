#include "support/config/program_rig.h"

#include <algorithm>

#include "vexocore/chain/commands.h"

namespace vexo::test {

StationProgram::StationProgram(zunt::Driver& driver, zunt::Theme& theme, double scale,
                               SendHandler on_send)
    : hears_sends_(on_send && events.sendsettings.Register(std::move(on_send))),
      engine_thread(driver),
      parts{driver, theme,  clock,         settings, store,     logs,        keys,  jobs,
            events, engine, engine_thread, cells,    sndSignal, main_window, scale, device_tables} {
  cells.BLOCKSETUP = false;
}

ProgramRig::ProgramRig()
    : StationProgram(driver, theme, 1.0, [this](const core::SndSignal& signal) {
        const Stringlist known = core::CommandKeys();
        EXPECT_TRUE(std::find(known.begin(), known.end(), signal.Cmd) != known.end())
            << "the engine knows no command \"" << signal.Cmd << "\"";
        sent_.push_back(signal);
      }) {}

std::vector<core::SndSignal> ProgramRig::TakeSent() { return std::exchange(sent_, {}); }

std::vector<std::string> ProgramRig::TakeSentKeys() {
  std::vector<std::string> keys;
  for (const core::SndSignal& signal : TakeSent()) keys.push_back(signal.Cmd);
  return keys;
}

}  // namespace vexo::test
