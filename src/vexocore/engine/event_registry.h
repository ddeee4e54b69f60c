#pragma once

#include <string>

#include "libs/funcs/events.h"
#include "vexocore/chain/rcv_signal.h"
#include "vexocore/chain/snd_signal.h"
#include "vexocore/mail/email_vars.h"
#include "vexocore/player/player_setup.h"
#include "vexocore/playlist/playitem.h"

namespace vexo::core {

/// Every event that passes between the engine and the windows. It must outlive both, and nothing
/// may fire once one of them is gone.
struct EventRegistry {
  // Served by the engine. While it does not run, they change nothing.
  NamedEvent<void(const SndSignal&)> sendsettings{"sendsettings"};
  NamedEvent<bool()> stopcore{"stopcore"};
  NamedEvent<std::string()> restartAudio{"restartAudio"};
  NamedEvent<PlayerSetup()> getRunningPlayers{"getRunningPlayers"};
  NamedEvent<void(const std::string&)> setaudiodir{"setaudiodir"};
  NamedEvent<void()> formatchange{"formatchange"};
  NamedEvent<void()> reloadContainers{"reloadContainers"};
  NamedEvent<void()> reloadJobs{"reloadJobs"};
  NamedEvent<void(const Playitem&)> flushPlayer{"flushPlayer"};
  NamedEvent<void()> savedvalues{"savedvalues"};

  // Fired on the engine's threads, which a stop waits for: a handler must never wait for the UI.
  NamedEvent<void(const RcvSignal&)> leveltick{"leveltick"};
  NamedEvent<void(int64_t)> preshigh{"preshigh"};
  NamedEvent<void(const Playitemlist&, bool)> showPlaylist{"showPlaylist"};
  NamedEvent<void(bool)> activatePlaylist{"activatePlaylist"};
  NamedEvent<void(int64_t)> playerRun{"playerRun"};
  NamedEvent<void(const EmailVars&)> sendmail{"sendmail"};
  NamedEvent<void(const std::string&)> initstring{"initstring"};

  // From the configuration window to the main window.
  NamedEvent<void()> resizewindow{"resizewindow"};
  NamedEvent<void()> restorewindow{"restorewindow"};
};

}  // namespace vexo::core
