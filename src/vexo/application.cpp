#include "vexo/application.h"

#include "libs/funcs/files.h"
#include "net/tulk/http.h"
#include "platform/platform.h"
#include "vexo/update_check.h"
#include "vexocore/settings/folders.h"

namespace vexo::app {
namespace {

using namespace std::chrono_literals;
using namespace zunt;

/// How long a shutdown waits for an engine start or restart that is under way.
constexpr std::chrono::seconds kStartWaitAtShutdown(3);

/// By the monitor's largest mode, as far as the largest window then fits the mode in use.
double GuiScale(Driver& driver) {
  const auto fit = [](Size room, Size size) {
    return std::min(static_cast<double>(room.W) / size.W, static_cast<double>(room.H) / size.H);
  };
  return std::max(1.0, std::min(fit(driver.GetPrimaryMonitorSize(), {1920, 1080}),
                                fit(driver.GetMonitorSize(), {1000, 600})));
}

Size Scaled(Size size, double scale) {
  return {FloatToInt<int>(size.W * scale), FloatToInt<int>(size.H * scale)};
}

/// Where the error folder lies: in the station's folder, or in the user's home when it cannot be
/// made there.
std::string ErrorFolderParent(const std::string& app_dir) {
  return IsDir(core::GetErrorPath(app_dir)) ? app_dir : platform::GetHomePath();
}

}  // namespace

Application::Application(Driver& driver, const Clock& clock, const std::string& app_dir)
    : driver_(driver),
      clock_(clock),
      scale_(GuiScale(driver)),
      logs_(ErrorFolderParent(app_dir), clock),
      keys_(app_dir, logs_),
      store_(app_dir, logs_, keys_),
      settings_(LoadSettings(app_dir)),
      jobs_(settings_.JobDir, keys_, logs_),
      mail_(clock, logs_),
      theme_(CreateTheme(driver)),
      main_window_(theme_, settings_, cells_),
      engine_(clock, logs_, jobs_, events_) {
  cells_.BLOCKSETUP = false;
  const LocalTime started = clock.Local();
  cells_.currentDay = started.Weekday();
  cells_.currentHour = started.hour;
  RegisterHandlers();
  if (settings_.HighPriority) platform::SetHighPriority(true);

  cells_.BLOCKSND = true;
  cells_.CORE_IS_RUNNING = false;
  engine_start_timer_.Start(100ms, [this] { StartEngine(); });
  first_update_timer_.Start(10s, [this] { StartUpdateCheck(scale_); });
  clock_timer_.Repeat(PresetPlanner::kPeriod, PresetPlanner::kPeriod,
                      [this] { CheckPresetPlanner(); });
  daily_update_timer_.Repeat(24h, 24h, [this] { StartUpdateCheck(1); });

  // Whatever a task changed of the settings is the engine's before the next task runs.
  driver_.AfterEachTask([this] { HandOverSettings(); });

  events_.restorewindow.Register([this] { main_window_.OnRestoreWindow(); });
  events_.leveltick.Register([this](const core::RcvSignal& levels) { PostLevels(levels); });
  main_window_.OnShutdown([this] { ConfirmShutdown(); });

  if (const Result<> redirected = platform::ExecuteStackTrace(logs_.PathOf("stacklog.txt"));
      !redirected) {
    logs_.WriteLog(redirected.error());  // The error output stays where it was.
  }
}

core::SettingsClass Application::LoadSettings(const std::string& app_dir) {
  logs_.DeleteTraceLog();
  if (const Result<> moved = core::ClearLegacyFolders(app_dir); !moved)
    logs_.WriteLog(moved.error());
  core::SettingsClass settings = store_.LoadConfig();
  RemoveFile(core::PlayerSetupPath(settings.FormatDir));  // A fresh start restores no player.
  return settings;
}

void Application::RegisterHandlers() {
  main_window_.GetWindow().OnKeyUp([this](const KeyboardEvent& event) { OnShortcutKey(event); });
  RegisterPlayerHandlers();
  rest_time_ticker_.Repeat(1s, 1s, [this] { main_window_.Playlist().UpdateRestTime(); });
  events_.resizewindow.Register([this] { main_window_.OnResizeWindow(); });
  main_window_.ConfigButton().OnButton([this] { OpenConfigWindow(); });
  events_.sendmail.Register([this](const core::EmailVars& mail) { mail_.OnSendMail(mail); });
  // Here rather than in the configuration window, which may never open: the registry keeps the
  // first handler of a name for good.
  events_.preshigh.Register([this](int64_t level) {
    int64_t shown = cells_.CLIPDATA;
    while (level > shown && !cells_.CLIPDATA.compare_exchange_weak(shown, level)) {
    }
  });
}

// They run on the player's threads, and each makes a copy of what it shows.
void Application::RegisterPlayerHandlers() {
  PlaylistView& playlist = main_window_.Playlist();
  events_.activatePlaylist.Register([&playlist](bool show) { playlist.OnActivatePlaylist(show); });
  events_.showPlaylist.Register([&playlist](const core::Playitemlist& plist, bool timeset) {
    playlist.OnShowPlaylist(plist, timeset);
  });
  events_.playerRun.Register([&playlist](int64_t tenths) { playlist.OnPlayerRun(tenths); });
}

// A busy UI thread gets only the latest report, and never holds the engine up.
void Application::PostLevels(const core::RcvSignal& levels) {
  const std::lock_guard lock(levels_mutex_);
  if (std::exchange(unshown_levels_, levels)) return;
  driver_.Post([this] {
    std::unique_lock lock(levels_mutex_);
    const core::RcvSignal latest = *std::exchange(unshown_levels_, std::nullopt);
    lock.unlock();
    main_window_.Meters().OnLevelTick(latest);
  });
}

void Application::HandOverSettings() {
  if (settings_ == handed_over_) return;
  handed_over_ = settings_;
  engine_.SetSettings(handed_over_);
}

// The search and the start run on the engine's thread with a copy of the settings; what they
// find comes back to the UI thread, which alone writes the settings and sends. The engine starts
// from the settings handed over last, and so with what was changed while it started.
void Application::StartEngine() {
  HandOverSettings();
  engine_thread_.Run([this, settings = settings_](std::stop_token) {
    DeviceSearch search = FindDevice(settings.API, settings.InputDeviceName,
                                     settings.OutputDeviceName, settings.UseDefault);
    driver_.Post([this, tables = std::move(search.tables)] { device_tables_ = tables; });
    if (!search.message.empty()) {
      driver_.Post([this, message = std::move(search.message)] {
        main_window_.ShowMessage("Audiocard error", message);
      });
    }
    return [this, outcome = engine_.Start()] { OnEngineStarted(outcome); };
  });
}

void Application::OnEngineStarted(const Result<>& outcome) {
  if (shutting_down_) return;
  if (!outcome) {
    main_window_.ShowMessage("Audiocard Error:",
                             outcome.error() + "\nGo to config->device and restart.");
    events_.stopcore.Fire();
    cells_.CORE_IS_RUNNING = false;
    cells_.BLOCKSND = false;
    return;
  }
  // Only the multiplex rate carries stereo.
  if (settings_.Srate < core::kMultiplexRate && settings_.EncoderMode == core::kEncoderFm) {
    settings_.OutputMode = core::kOutputMono;
  }
  engine_.CatchUp(settings_);  // What was changed while the sends were blocked.
  program_.SendShortcutStates();
  Send("setinit");
  if (settings_.RdsOn) Send("setrds");
  cells_.CORE_IS_RUNNING = true;  // Before the sends open, so that a restart stops the engine.
  cells_.BLOCKSND = false;
  main_window_.Playlist().SetPlayerIsRunning(true);
  cells_.FIRSTSTART = false;
}

void Application::Send(std::string_view key) { program_.Send(key); }

void Application::OnShortcutKey(const KeyboardEvent& event) {
  if (event.Modifier != ModControl) return;  // Not with Shift or Alt as well.
  for (const Shortcut& shortcut : kShortcuts) {
    if (event.Key != shortcut.key) continue;
    program_.ToggleShortcut(shortcut);
    main_window_.ShowLogging(sndSignal_.Logging);
  }
}

void Application::CheckPresetPlanner() {
  if (!settings_.SceduleActive) return;
  const LocalTime now = clock_.Local();
  const std::shared_ptr<const PresetClockHooks> page = cells_.presetClock.lock();
  if (now.Weekday() != cells_.currentDay || now.hour != cells_.currentHour) {
    cells_.currentDay = now.Weekday();
    cells_.currentHour = now.hour;
    if (page) page->showTime(cells_.currentDay, cells_.currentHour);
  }
  if (const auto preset = planner_.CheckPresetPlanner(settings_, now)) {
    store_.ReloadPreset(settings_, *preset);
    Send("setpreset");
    if (page) page->showPreset();
  }
}

void Application::StartUpdateCheck(double box_scale) {
  if (!settings_.UpdateCheck || update_reported_ || settings_.UpdateUrl.empty()) return;
  update_check_ =
      std::jthread([this, box_scale, address = settings_.UpdateUrl](std::stop_token stop) {
        platform::NameThisThread("update check");
        const Result<std::string> reply = net::tulk::Get(address, {.stop = stop});
        if (!reply && !stop.stop_requested()) logs_.WriteLog("internet update check timeout");
        if (!reply || !CheckForUpdate(*reply, core::GET_VERSION())) return;
        driver_.Post([this, box_scale, text = *reply + " is available"] {
          main_window_.AddBox(Scaled({500, 230}, box_scale), "Update info", text, false);
          update_reported_ = true;
          logs_.Logging(text);
        });
      });
}

void Application::OpenConfigWindow() { config_window_.Open(); }

void Application::ConfirmShutdown() {
  if (cells_.blockShutdown) return;  // The configuration window is open.
  auto& box = main_window_.AddBox(Scaled({300, 200}, scale_), "m e s s a g e",
                                  "Do you want to shutdown?", true);
  box.OnMessageBox([this, &box] {
    if (box.Accept()) ShutdownApplication();
  });
}

void Application::ShutdownApplication() {
  const Point position = main_window_.GetWindow().Position();
  settings_.WindowPosition = {position.X, position.Y};
  store_.SaveConfig(settings_);
  for (UiTimer* timer : {&daily_update_timer_, &clock_timer_, &rest_time_ticker_,
                         &engine_start_timer_, &first_update_timer_}) {
    timer->Stop();
  }
  shutting_down_ = true;
  cells_.BLOCKSND = true;
  // A start or restart that is under way is let finish, so that the engine it started is stopped
  // too. One that a sound card holds up for longer is left as it is: the program ends without it.
  if (engine_thread_.Join(kStartWaitAtShutdown)) {
    events_.stopcore.Fire();
    cells_.CORE_IS_RUNNING = false;
  }
  driver_.Terminate();
}

}  // namespace vexo::app
