#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "libs/funcs/lists.h"
#include "vexo/config/config_context.h"

namespace vexo::app::editing {

/// What the setup page shows for the sound card. Only a restart makes it the engine's.
struct AudioChoice {
  std::string api;
  std::string input;  ///< Device names.
  std::string output;
  double srate = 0;
  int64_t buffer_size = 0;  ///< Frames.
  bool use_default = false;
};

/// The buffer sizes offered at a rate, in frames: none shorter than one block of the chain, which
/// would never be processed.
Stringlist BufferSizes(double srate);

/// The size raised to one block of the chain at that rate, when it is shorter.
int64_t AtLeastOneBlock(double srate, int64_t frames);

/// The warning against a buffer with which the backup player may not keep up at a rate, if it is
/// that small.
std::optional<std::string> BufferWarning(double srate, int64_t frames);

/// Stops the engine and starts it again with what the setup page shows, keeping the backup player's
/// place in "restart.json". After "READY" the new values stay and are saved; after an error the old
/// ones come back, the engine stays stopped, and the main window says why.
///
/// The stop, the device search and the start run on the engine's thread, so that the UI thread
/// never waits for an engine that may be posting to it, nor for a sound card that does not answer;
/// the outcome is handled back on the UI thread, also when the window that pressed has closed
/// meanwhile. UI thread only.
class EngineRestart {
 public:
  /// Runs on the UI thread once the new engine has answered, unless this object is gone.
  using Done = std::function<void(bool ready)>;

  explicit EngineRestart(ProgramParts program);
  /// A restart under way goes on without it; its outcome is still handled.
  ~EngineRestart();
  EngineRestart(const EngineRestart&) = delete;
  EngineRestart& operator=(const EngineRestart&) = delete;

  /// Whether the engine is being started, stopped or restarted, by anyone; a press does nothing
  /// then.
  bool Busy() const;

  /// The "restart" button. Returns the text of a box when the choice is refused before anything is
  /// touched; nothing when the restart is under way, or there was nothing to do.
  std::optional<std::string> Press(const AudioChoice& choice, Done done);

 private:
  struct Run;

  /// Keeps the backup player's place for the next start, where there is one to keep. False when it
  /// could not be had: the press ends then.
  bool SavePlayerState();

  ProgramParts program_;
  std::shared_ptr<Run> run_;  // Of the restart under way or last made.
};

}  // namespace vexo::app::editing
