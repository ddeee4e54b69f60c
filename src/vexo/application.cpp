#include "vexo/application.h"

#include "net/tulk/http.h"
#include "vexo/update_check.h"
#include "vexocore/engine/devices.h"
#include "vexocore/settings/folders.h"

namespace vexo::app {
namespace {

using namespace std::chrono_literals;
using namespace zunt;
using core::SndSignal;

/// A key that, with Ctrl, toggles a state of the engine.
struct Shortcut {
  KeyboardKey key;
  std::string_view command;
  bool SndSignal::*state;
};

constexpr Shortcut kShortcuts[] = {{KeyK, "disablecomp", &SndSignal::DisableCompressor},
                                   {KeyM, "mute", &SndSignal::Mute},
                                   {KeyS, "mono", &SndSignal::Mono},
                                   {KeyL, "logging", &SndSignal::Logging},
                                   {KeyP, "processoff", &SndSignal::NoProcess}};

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

/// What the operator should know about a machine that has neither the chosen nor a default device.
Result<> FindDevices(const core::SettingsClass& settings) {
  const core::AudioLibrary library;
  if (!library.Status()) return library.Status();
  for (const auto& [direction, word, name] :
       {std::tuple(core::Direction::kInput, "input", settings.InputDeviceName),
        std::tuple(core::Direction::kOutput, "output", settings.OutputDeviceName)}) {
    if (!settings.UseDefault && library.Find(settings.API, name, direction)) continue;
    if (const auto fallback = library.DefaultDevice(direction); !fallback) {
      return Fail("Couldn't find {0} device.\nUsing default {0} device: {1}\n", word,
                  fallback.error());
    }
  }
  return {};
}

}  // namespace

Application::Application(Driver& driver, const Clock& clock, const std::string& app_dir)
    : driver_(driver),
      clock_(clock),
      scale_(GuiScale(driver)),
      logs_(app_dir, clock),
      keys_(app_dir, logs_),
      store_(app_dir, logs_, keys_),
      settings_(LoadSettings(app_dir)),
      jobs_(settings_.JobDir, keys_, logs_),
      mail_(logs_),
      theme_(CreateTheme(driver)),
      main_window_(theme_, settings_),
      engine_(clock, logs_, jobs_, events_) {
  RegisterHandlers();
  if (settings_.HighPriority) platform::SetHighPriority(true);
  clock_timer_.Repeat(PresetPlanner::kPeriod, PresetPlanner::kPeriod,
                      [this] { CheckPresetPlanner(); });
  first_update_timer_.Start(10s, [this] { StartUpdateCheck(scale_); });
  daily_update_timer_.Repeat(24h, 24h, [this] { StartUpdateCheck(1); });

  if (const Result<> redirected = platform::ExecuteStackTrace(logs_.PathOf("stacklog.txt"));
      !redirected) {
    logs_.WriteLog(redirected.error());
  }
  StartEngine();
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
  main_window_.OnShutdown([this] { ConfirmShutdown(); });
  main_window_.GetWindow().OnKeyUp([this](const KeyboardEvent& event) { OnShortcutKey(event); });

  events_.sendmail.Register([this](const core::EmailVars& mail) { mail_.OnSendMail(mail); });
  events_.leveltick.Register([this](const core::RcvSignal& levels) { PostLevels(levels); });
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

void Application::StartEngine() {
  engine_start_ = std::jthread([this, settings = settings_] {
    if (const Result<> found = FindDevices(settings); !found) {
      driver_.Post([this, found] { main_window_.ShowMessage("Audiocard error", found.error()); });
    }
    driver_.Post([this, outcome = engine_.Start(settings)] { OnEngineStarted(outcome); });
  });
}

void Application::OnEngineStarted(const Result<>& outcome) {
  if (!outcome) {
    main_window_.ShowMessage("Audiocard Error:",
                             outcome.error() + "\nGo to config->device and restart.");
    return;
  }
  if (settings_.Srate < core::kMultiplexRate && settings_.EncoderMode == core::kEncoderFm) {
    settings_.OutputMode = core::kOutputMono;
  }
  Send("setinit");
  if (settings_.RdsOn) Send("setrds");
}

void Application::Send(std::string_view key) {
  SndSignal signal = switches_;
  signal.SetInit(settings_);
  signal.Cmd = key;
  events_.sendsettings.Fire(signal);
}

void Application::OnShortcutKey(const KeyboardEvent& event) {
  for (const Shortcut& shortcut : kShortcuts) {
    if (event.Modifier != ModControl || event.Key != shortcut.key) continue;
    switches_.*shortcut.state = !(switches_.*shortcut.state);
    Send(shortcut.command);
    main_window_.ShowLogging(switches_.Logging);
  }
}

void Application::CheckPresetPlanner() {
  if (const auto preset = planner_.CheckPresetPlanner(settings_, clock_.Local())) {
    store_.ReloadPreset(settings_, *preset);
    Send("setpreset");
  }
}

void Application::StartUpdateCheck(double box_scale) {
  if (!settings_.UpdateCheck || update_reported_ || settings_.UpdateUrl.empty()) return;
  update_check_ =
      std::jthread([this, box_scale, address = settings_.UpdateUrl](std::stop_token stop) {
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

void Application::ConfirmShutdown() {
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
  for (UiTimer* timer : {&clock_timer_, &first_update_timer_, &daily_update_timer_}) timer->Stop();
  if (engine_start_.joinable()) engine_start_.join();
  events_.stopcore.Fire();
  driver_.Terminate();
}

}  // namespace vexo::app
