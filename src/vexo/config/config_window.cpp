#include "vexo/config/config_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "gui/tovu/message_box.h"
#include "gui/zunt/drag_cursor.h"
#include "gui/zunt/themes/theme.h"
#include "vexo/config/am_page.h"
#include "vexo/config/compressor_page.h"
#include "vexo/config/containers_page.h"
#include "vexo/config/credits_page.h"
#include "vexo/config/downloads_page.h"
#include "vexo/config/equalizer_page.h"
#include "vexo/config/fm_page.h"
#include "vexo/config/formats_page.h"
#include "vexo/config/history_page.h"
#include "vexo/config/leveler_page.h"
#include "vexo/config/log_page.h"
#include "vexo/config/messages_page.h"
#include "vexo/config/player_setup_page.h"
#include "vexo/config/postprocessing_page.h"
#include "vexo/config/preprocessing_page.h"
#include "vexo/config/preset_page.h"
#include "vexo/config/setup_page.h"
#include "vexo/config/test_signal_page.h"

namespace vexo::app::config {
namespace {

using namespace std::chrono_literals;
using namespace zunt;

/// How often the clip meter falls by one step while it is on screen.
constexpr auto kClipPeriod = 200ms;

/// A page that has no controls yet.
class EmptyPage final : public ConfigPage {
 public:
  EmptyPage(ConfigFrame& /*frame*/, tovu::NotebookPage& /*page*/) {}
};

template <typename P>
std::unique_ptr<ConfigPage> Make(ConfigFrame& frame, tovu::NotebookPage& page) {
  return std::make_unique<P>(frame, page);
}

// Build order. The history page is built before the downloads page but shown after it.
constexpr PageMaker kPageMakers[] = {
    {Book::kProcessing, "preprocessing", 0, &Make<PreprocessingPage>},
    {Book::kProcessing, "leveler", 1, &Make<LevelerPage>},
    {Book::kProcessing, "compressor", 2, &Make<CompressorPage>},
    {Book::kProcessing, "post-processing", 3, &Make<PostprocessingPage>},
    {Book::kMain, "fm", 1, &Make<FmPage>},
    {Book::kMain, "am", 2, &Make<AmPage>},
    {Book::kMain, "equalizer", 3, &Make<EqualizerPage>},
    {Book::kMain, "preset", 4, &Make<PresetPage>},
    {Book::kMain, "setup", 5, &Make<SetupPage>},
    {Book::kPlayer, "setup", 0, &Make<PlayerSetupPage>},
    {Book::kPlayer, "formats", 1, &Make<FormatsPage>},
    {Book::kPlayer, "containers", 2, &Make<ContainersPage>},
    {Book::kPlayer, "messages", 3, &Make<MessagesPage>},
    {Book::kPlayer, "history", 5, &Make<HistoryPage>},
    {Book::kPlayer, "downloads", 4, &Make<DownloadsPage>},
    {Book::kMain, "log", 8, &Make<LogPage>},
    {Book::kMain, "test signal", 7, &Make<TestSignalPage>},
    {Book::kMain, "credits", 9, &Make<CreditsPage>},
};

/// The pages whose controls show preset values, in the order in which they are shown again.
constexpr std::pair<Book, std::string_view> kPresetPages[] = {
    {Book::kProcessing, "preprocessing"},
    {Book::kProcessing, "leveler"},
    {Book::kProcessing, "compressor"},
    {Book::kProcessing, "post-processing"},
    {Book::kMain, "am"},
    {Book::kMain, "equalizer"},
    {Book::kPlayer, "setup"},
};

int BookIndex(Book book) { return static_cast<int>(book); }

int Limited(int64_t value, int least, int most) {
  return static_cast<int>(std::clamp<int64_t>(value, least, most));
}

}  // namespace

std::span<const PageMaker> PageMakers() { return kPageMakers; }

ConfigWindow::ConfigWindow(ProgramParts& program, std::function<void()> closed,
                           std::span<const PageMaker> makers)
    : program_(program), closed_(std::move(closed)), units_(program.scale) {
  program_.cells.BLOCKSETUP = true;
  program_.store.TestPresets();
  MakeSetupFont();
  OpenWindow();
  MakeCursors();
  close_button_ = &window_->Add<tovu::Button>(
      Point{units_.width / 2 - 7 * units_.space5, units_.height - 3 * units_.space10},
      Size{7 * units_.space10, units_.ctrlHeight}, "close");
  BuildPages(makers);
  AssembleNotebooks();
  RestoreLastOpenTabs();
  RefreshPlayerPage();
  program_.cells.fmOn = program_.settings.EncoderMode == core::kEncoderFm;
  UpdateEncoderControls();
  DrawPlot();
  BindHandlers();
}

ConfigWindow::~ConfigWindow() {
  clip_ticker_.Stop();
  subscriptions_.Clear();
  // The pages let go of their controls before the window frees them.
  pages_.clear();
}

void ConfigWindow::MakeSetupFont() {
  if (Result<FontPtr> made =
          program_.driver.CreateFont(BuiltinFont::DefaultFont, units_.fontHeight)) {
    setup_font_ = *made;
    setup_font_->LoadGlyphs(U' ', U'~' + 1);
  } else {
    const std::string warning = "Warning: Failed to load setup font - " + made.error();
    fmt::print("{}\n", warning);
    program_.logs.WriteLog(warning);
    setup_font_ = program_.theme.DefaultFont();
  }
  // Every control made from here on takes it, in this window and in the main window.
  program_.theme.SetDefaultFont(setup_font_);
}

Point ConfigWindow::Placement(Point saved, Size monitor, const LayoutUnits& units) {
  Point at = saved;
  if (at.X < -units.space10 || at.Y < -units.space10) {
    at = {(monitor.W - units.width) / 2, (monitor.H - units.height - 2 * units.space10) / 2};
  }
  return {std::max(at.X, units.space10), std::max(at.Y, units.space10)};
}

void ConfigWindow::OpenWindow() {
  Theme& theme = program_.theme;
  window_ = theme.CreateWindow(units_.width, units_.height, "Vexo Config",
                               WINDOW_NO_RESIZE | WINDOW_HIDE);
  window_->SetBackgroundBrush({theme.GetWindowBackgroundColor()});
  const core::ScreenPoint saved = program_.settings.SubwinPosition;
  window_->SetPosition(
      Placement({Limited(saved.X, -INT16_MAX, INT16_MAX), Limited(saved.Y, -INT16_MAX, INT16_MAX)},
                program_.driver.GetMonitorSize(), units_));
  window_->Visible(true);
}

void ConfigWindow::MakeCursors() {
  arrow_cursor_ = program_.driver.CreateStandardCursor(StandardCursor::ArrowCursor);
  drag_cursor_ = arrow_cursor_;
  if (const RgbaImage picture = CreateDragcursorImage(); picture.Size.Area() > 0) {
    drag_cursor_ = program_.driver.CreateCursor(picture);
  }
}

void ConfigWindow::BuildPages(std::span<const PageMaker> makers) {
  pages_.reserve(makers.size());
  for (const PageMaker& maker : makers) {
    auto controls = std::make_unique<tovu::NotebookPage>(*window_);
    std::unique_ptr<ConfigPage> page = maker.make(*this, *controls);
    pages_.push_back({&maker, std::move(controls), std::move(page)});
  }
}

void ConfigWindow::AssembleNotebooks() {
  const Point origin{0, 0};
  const Size bar{units_.width, units_.tabHeight};
  notebook_ = &window_->Add<tovu::Notebook2>(origin, bar, units_.tabHeight);
  playerbook_ = &window_->Add<tovu::Notebook2>(origin, bar, units_.tabHeight);
  processingbook_ = &window_->Add<tovu::Notebook2>(origin, bar, units_.tabHeight);

  const auto add_page = [this](Book book, int index) {
    for (const BuiltPage& built : pages_) {
      if (built.maker->book == book && built.maker->index == index) {
        Notebook(book).AddPage(std::string(built.maker->tab), *built.controls);
      }
    }
  };
  // The nested notebooks take their place before their pages come.
  for (int index = 0; index < kTabCounts[BookIndex(Book::kMain)]; ++index) {
    if (index != kProcessingTab && index != kPlayerTab) {
      add_page(Book::kMain, index);
      continue;
    }
    const Book nested = index == kProcessingTab ? Book::kProcessing : Book::kPlayer;
    notebook_->AddNotebook(index == kProcessingTab ? "processing" : "player", Notebook(nested));
    for (int page = 0; page < kTabCounts[BookIndex(nested)]; ++page) add_page(nested, page);
  }
  program_.cells.blockShutdown = true;
}

// A hand-edited settings file may name a page that does not exist: such an entry opens the first.
void ConfigWindow::RestoreLastOpenTabs() {
  std::array<int64_t, 3>& tabs = program_.settings.LastOpenTab;
  for (size_t book = 0; book < tabs.size(); ++book) {
    if (tabs[book] < 0 || tabs[book] >= kTabCounts[book]) tabs[book] = 0;
  }
  notebook_->SelectPage(static_cast<int>(tabs[0]));
  if (tabs[0] == kProcessingTab) processingbook_->SelectPage(static_cast<int>(tabs[1]));
  if (tabs[0] == kPlayerTab) playerbook_->SelectPage(static_cast<int>(tabs[2]));
  program_.cells.nbpage = notebook_->ActivePageString();
  UpdateClipTick();
}

void ConfigWindow::BindHandlers() {
  subscriptions_.Add(notebook_->OnChanged([this] { OnNotebookChanged(); }));
  subscriptions_.Add(processingbook_->OnChanged([this] { OnProcessingbookChanged(); }));
  subscriptions_.Add(playerbook_->OnChanged([this] { OnPlayerbookChanged(); }));
  subscriptions_.Add(window_->OnMouseMove([this](const MouseEvent& event) {
    for (const BuiltPage& built : pages_) built.page->OnWindowMouseMove(event);
  }));
  subscriptions_.Add(window_->OnMouseUp([this](const MouseEvent& event) {
    for (const BuiltPage& built : pages_) built.page->OnWindowMouseUp(event);
  }));

  // The first opening's handler serves the whole run: it touches only the shared level.
  program_.events.preshigh.Register([&cells = program_.cells](int64_t level) {
    int64_t shown = cells.CLIPDATA.load();
    while (level > shown && !cells.CLIPDATA.compare_exchange_weak(shown, level)) {
    }
  });
  clip_ticker_.Repeat(kClipPeriod, kClipPeriod, [this] { UpdateClipMeter(); });
  subscriptions_.Add(close_button_->OnButton([this] { window_->Close(); }));
  subscriptions_.Add(window_->OnClose([this] { CloseConfigWindow(); }));

  engine_states_ = std::make_shared<const EngineStateHooks>(
      EngineStateHooks{.showBypass = [this] { ShowEngineStates(); },
                       .showRestartEnd = [this] { ShowRestartEnd(); }});
  program_.cells.engineStates = engine_states_;
}

tovu::Notebook2& ConfigWindow::Notebook(Book book) const {
  switch (book) {
    case Book::kProcessing:
      return *processingbook_;
    case Book::kPlayer:
      return *playerbook_;
    case Book::kMain:
      break;
  }
  return *notebook_;
}

ConfigPage* ConfigWindow::Page(Book book, int index) const {
  for (const BuiltPage& built : pages_) {
    if (built.maker->book == book && built.maker->index == index) return built.page.get();
  }
  return nullptr;
}

bool ConfigWindow::Post(Task task) {
  // Tasks are read on the UI thread only, where the window closes and goes.
  return program_.driver.Call([open = std::weak_ptr(open_), task = std::move(task)] {
    if (const auto still = open.lock(); still && *still) task();
  });
}

void ConfigWindow::ShowMessage2(std::string_view title, std::string_view text) {
  ShowMessageSized(title, text, {50, 23});
}

void ConfigWindow::ShowMessageSized(std::string_view title, std::string_view text, Size tens) {
  auto& box = window_->Add<tovu::MessageBox>(
      Point{0, 0}, Size{tens.W * units_.space10, tens.H * units_.space10}, title, text, false);
  box.SetCaptionColor(Yellow85);
  box.SetCenter(true);
  box.OnMessageBox([&box] { box.Destroy(); });
}

void ConfigWindow::ApplySettingsToControls() {
  std::vector<ConfigPage*> shown;
  for (const auto& [book, tab] : kPresetPages) {
    for (const BuiltPage& built : pages_) {
      if (built.maker->book == book && built.maker->tab == tab) shown.push_back(built.page.get());
    }
  }
  for (const BuiltPage& built : pages_) {
    if (std::ranges::find(shown, built.page.get()) == shown.end())
      shown.push_back(built.page.get());
  }
  for (ConfigPage* page : shown) page->ShowSettings();
  DrawPlot();
}

void ConfigWindow::UpdateEncoderControls() {
  config::UpdateEncoderControls(encoder_, program_.settings);
}

void ConfigWindow::DrawPlot() {
  for (const BuiltPage& built : pages_) built.page->DrawPlot();
}

void ConfigWindow::FlushPages(FlushMoment moment) {
  for (const BuiltPage& built : pages_) built.page->Flush(moment);
}

void ConfigWindow::SaveSettings() { program_.store.SaveConfig(program_.settings); }

// After the pages' flushes, which may leave a flag for the frame to hand over.
void ConfigWindow::HandOverPlayerChanges() {
  AppCells& cells = program_.cells;
  if (std::exchange(cells.FORMATCHANGED, false)) program_.events.formatchange.Fire();
  if (std::exchange(cells.CONTAINERCHANGED, false)) program_.events.reloadContainers.Fire();
}

void ConfigWindow::OnNotebookChanged() {
  FlushPages(FlushMoment::kMainPageChange);
  SaveSettings();  // The page of this change is saved by the next save.
  HandOverPlayerChanges();
  const int shown = notebook_->ActivePage();
  program_.cells.nbpage = notebook_->ActivePageString();
  program_.settings.LastOpenTab[0] = std::max(shown, 0);
  UpdateClipTick();
  if (shown == kProcessingTab) {
    processingbook_->SelectPage(static_cast<int>(program_.settings.LastOpenTab[1]));
  } else if (shown == kPlayerTab) {
    playerbook_->SelectPage(static_cast<int>(program_.settings.LastOpenTab[2]));
    RefreshPlayerPage();
  } else if (ConfigPage* page = Page(Book::kMain, shown)) {
    page->Refresh();
  }
}

void ConfigWindow::OnProcessingbookChanged() {
  program_.settings.LastOpenTab[1] = std::max(processingbook_->ActivePage(), 0);
  SaveSettings();
  UpdateClipTick();
}

void ConfigWindow::OnPlayerbookChanged() {
  FlushPages(FlushMoment::kPlayerPageChange);
  program_.settings.LastOpenTab[2] = std::max(playerbook_->ActivePage(), 0);
  SaveSettings();
  RefreshPlayerPage();
}

void ConfigWindow::RefreshPlayerPage() {
  if (ConfigPage* page = Page(Book::kPlayer, playerbook_->ActivePage())) page->Refresh();
}

void ConfigWindow::UpdateClipTick() {
  program_.cells.showCliptick =
      notebook_->ActivePage() == kProcessingTab && processingbook_->ActivePage() == 0;
}

// Lowers the level first, then shows it, so that a reading decays by 2.5 dB a second on screen and
// is held while the meter is hidden.
void ConfigWindow::UpdateClipMeter() {
  AppCells& cells = program_.cells;
  if (!cells.BLOCKSETUP || !cells.showCliptick) return;
  int64_t level = cells.CLIPDATA.load();
  while (level > 0 && !cells.CLIPDATA.compare_exchange_weak(level, level - 1)) {
  }
  const int64_t shown = cells.CLIPDATA.load();
  for (const BuiltPage& built : pages_) built.page->ShowClipLevel(shown);
}

void ConfigWindow::ShowEngineStates() {
  for (const BuiltPage& built : pages_) built.page->ShowEngineStates();
}

void ConfigWindow::ShowRestartEnd() {
  for (const BuiltPage& built : pages_) built.page->ShowSoundCard();
  ShowEngineStates();
  UpdateEncoderControls();
}

void ConfigWindow::CloseConfigWindow() {
  if (!std::exchange(*open_, false)) return;
  AppCells& cells = program_.cells;
  program_.events.restorewindow.Fire();
  cells.BLOCKSETUP = false;
  arrow_cursor_->Destroy();
  drag_cursor_->Destroy();
  clip_ticker_.Stop();
  engine_states_.reset();

  const Point position = window_->Position();
  program_.settings.SubwinPosition = {position.X, position.Y};
  FlushPages(FlushMoment::kClose);
  SaveSettings();
  HandOverPlayerChanges();

  cells.blockShutdown = false;
  cells.nbpage.clear();
  if (closed_) closed_();  // Last: it lets the holder drop this window.
}

bool ConfigWindowHolder::Open() {
  if (open_ || program_.cells.BLOCKSETUP) return false;
  open_ = std::make_unique<ConfigWindow>(program_, [this] {
    // The window goes after the task of its close event, whose handlers may still run.
    closed_ = std::move(open_);
    program_.driver.Post([this, alive = std::weak_ptr(lifetime_)] {
      if (alive.lock()) closed_.reset();
    });
  });
  return true;
}

}  // namespace vexo::app::config
