#include "vexo/editing/engine_restart.h"

#include <cmath>

#include "libs/funcs/files.h"
#include "libs/funcs/timer.h"
#include "vexocore/chain/framing.h"
#include "vexocore/player/player_setup.h"

namespace vexo::app::editing {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kBufferSizes[] = {64, 128, 256, 512, 1024, 1536, 2048};

/// The frames of one block of the chain at a rate; 0 for a rate that it does not run at.
int64_t BlockFrames(double srate) {
  for (const core::Framing& framing : core::kFramings) {
    if (framing.srate == srate) return framing.frames;
  }
  return 0;
}

/// What the backup player needs at least, with silence detection on, and the size to advise.
struct PlayerNeed {
  int64_t largest_refused;
  int64_t advised;
};

std::optional<PlayerNeed> PlayerNeedAt(double srate) {
  if (srate == 192000) return PlayerNeed{512, 1024};
  if (srate == 96000) return PlayerNeed{256, 512};
  if (srate <= 48000) return PlayerNeed{128, 256};
  return std::nullopt;
}

bool IsFinite(const core::Playitem& item) {
  return std::isfinite(item.OutputCorrection) && std::isfinite(item.IntroLevel);
}

}  // namespace

Stringlist BufferSizes(double srate) {
  Stringlist sizes;
  for (const int64_t size : kBufferSizes) {
    if (size >= BlockFrames(srate)) sizes.push_back(std::to_string(size));
  }
  return sizes;
}

int64_t AtLeastOneBlock(double srate, int64_t frames) {
  return std::max(frames, BlockFrames(srate));
}

std::optional<std::string> BufferWarning(double srate, int64_t frames) {
  const std::optional<PlayerNeed> need = PlayerNeedAt(srate);
  if (!need || frames > need->largest_refused) return std::nullopt;
  return fmt::format(
      "The selected buffer size is {}.\nThe backup player has a risc of not working properly,\n"
      "select a buffer size of {} or higher.",
      frames, need->advised);
}

/// One restart, from the press to its outcome. The worker hands it to the UI thread, which alone
/// reads and writes it.
struct EngineRestart::Run {
  /// The audio settings before the press, put back when the new engine fails.
  struct Kept {
    std::string API, InputDeviceName, OutputDeviceName;
    bool UseDefault;
    double Srate;
    int64_t BufferSize;
  };

  void Finish(const Result<>& started) {
    core::SettingsClass& settings = program.settings;
    AppCells& cells = program.cells;
    if (started) {
      RemoveFile(core::PlayerSetupPath(settings.FormatDir));
      program.main_window.SetPlayerIsRunning(true);
      cells.CORE_IS_RUNNING = true;
      cells.RESTART = false;
      // The new chain runs with the bypass and the test tone off, whatever was shown.
      cells.processOff = false;
      cells.testSelection = core::kTestOff;
      program.sndSignal.NoProcess = false;
      program.sndSignal.TestMode = core::kTestOff;
    } else {
      program.main_window.ShowMessage(
          "Audiocard Error",
          started.error() + "\nGo to config->device and try a different setup and restart.");
      program.events.stopcore.Fire();
      cells.CORE_IS_RUNNING = false;
      settings.API = kept.API;
      settings.InputDeviceName = kept.InputDeviceName;
      settings.OutputDeviceName = kept.OutputDeviceName;
      settings.UseDefault = kept.UseDefault;
      settings.Srate = kept.Srate;
      settings.BufferSize = kept.BufferSize;
    }
    // Only the multiplex rate carries stereo.
    if (settings.EncoderMode == core::kEncoderFm && settings.Srate != core::kMultiplexRate) {
      settings.OutputMode = core::kOutputMono;
    }
    if (started) {
      program.engine.CatchUp(settings);  // What was changed while the sends were blocked.
      program.SendShortcutStates();
      program.store.SaveConfig(settings);
    }
    cells.BLOCKSND = false;
    cells.fmOn = settings.EncoderMode == core::kEncoderFm;
    finished = true;
    // Whichever window is open now, also one opened while the restart was held up.
    if (const auto window = cells.engineStates.lock()) window->showRestartEnd();
    if (done) done(started.has_value());
  }

  ProgramParts program;
  Kept kept;
  Done done;  // Dropped with the page.
  bool finished = false;
};

EngineRestart::EngineRestart(ProgramParts program) : program_(program) {}

EngineRestart::~EngineRestart() {
  if (run_) run_->done = nullptr;
}

bool EngineRestart::Busy() const {
  return program_.cells.BLOCKSND || program_.engine_thread.Busy() || (run_ && !run_->finished);
}

std::optional<std::string> EngineRestart::Press(const AudioChoice& choice, Done done) {
  if (Busy()) return std::nullopt;
  core::SettingsClass& settings = program_.settings;
  program_.logs.DeleteRestartLog();
  if (settings.SilDetectionOn) {
    if (auto warning = BufferWarning(choice.srate, choice.buffer_size)) return warning;
  }
  // Checked before the player's place is kept, so that a refused press leaves no state behind.
  const bool devices_shown =
      choice.use_default ? !choice.api.empty() : !choice.input.empty() && !choice.output.empty();
  if (!devices_shown || !SavePlayerState()) return std::nullopt;

  run_ = std::make_shared<Run>(
      Run{.program = program_,
          .kept = {settings.API, settings.InputDeviceName, settings.OutputDeviceName,
                   settings.UseDefault, settings.Srate, settings.BufferSize},
          .done = std::move(done)});
  settings.Srate = choice.srate;
  settings.BufferSize = AtLeastOneBlock(choice.srate, choice.buffer_size);
  settings.API = choice.api;
  settings.InputDeviceName = choice.input;
  settings.OutputDeviceName = choice.output;
  settings.UseDefault = choice.use_default;
  program_.cells.BLOCKSND = true;
  // The new engine starts from the settings handed over last, and so with what is changed from
  // here on; this task's own changes are handed over now.
  program_.engine.SetSettings(settings);

  program_.engine_thread.Run([run = run_, settings](std::stop_token stop) {
    ProgramParts& program = run->program;
    program.events.stopcore.Fire();  // Returns once the old stream is closed.
    program.driver.Post([run] {
      run->program.cells.CORE_IS_RUNNING = false;
      run->program.main_window.SetPlayerIsRunning(false);
    });
    Delay(200ms, stop);  // Lets the sound server let go of the devices.
    DeviceSearch search = FindDevice(settings.API, settings.InputDeviceName,
                                     settings.OutputDeviceName, settings.UseDefault);
    program.driver.Post([run, found = std::move(search)] {
      run->program.device_tables = found.tables;
      if (!found.message.empty())
        run->program.main_window.ShowMessage("Device support", found.message);
    });
    return [run, started = program.engine.Start()] { run->Finish(started); };
  });
  return std::nullopt;
}

bool EngineRestart::SavePlayerState() {
  AppCells& cells = program_.cells;
  const std::string format_dir = program_.settings.FormatDir;
  if (cells.FIRSTSTART || !program_.main_window.PlaylistShown() ||
      Exist(core::PlayerSetupPath(format_dir))) {
    cells.RESTART = false;
    return true;
  }
  Result<core::PlayerSetup> setup = program_.events.getRunningPlayers.Fire();
  if (!setup) return false;
  setup->Showlist = cells.ShowList();
  setup->RestTime = program_.main_window.RestTime() + 10;
  if (!std::ranges::all_of(setup->Showlist, IsFinite)) return false;
  if (const Result<> saved = core::SavePlayerSetup(format_dir, *setup); !saved) {
    program_.logs.WriteLog("Could not keep the backup player's place:", saved.error());
  }
  cells.RESTART = true;
  return true;
}

}  // namespace vexo::app::editing
