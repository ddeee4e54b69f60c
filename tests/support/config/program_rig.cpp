#include "support/config/program_rig.h"

#include <algorithm>

#include "vexocore/chain/commands.h"

namespace vexo::test {

ProgramRig::ProgramRig()
    : registered_(events.sendsettings.Register([this](const core::SndSignal& signal) {
        const Stringlist known = core::CommandKeys();
        EXPECT_TRUE(std::find(known.begin(), known.end(), signal.Cmd) != known.end())
            << "the engine knows no command \"" << signal.Cmd << "\"";
        sent_.push_back(signal);
      })) {
  cells.BLOCKSETUP = false;
}

std::vector<core::SndSignal> ProgramRig::TakeSent() { return std::exchange(sent_, {}); }

std::vector<std::string> ProgramRig::TakeSentKeys() {
  std::vector<std::string> keys;
  for (const core::SndSignal& signal : TakeSent()) keys.push_back(signal.Cmd);
  return keys;
}

}  // namespace vexo::test
