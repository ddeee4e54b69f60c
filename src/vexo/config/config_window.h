#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "gui/tovu/button.h"
#include "gui/tovu/notebook.h"
#include "gui/zunt/ui_timer.h"
#include "vexo/config/config_page.h"
#include "vexo/config/encoder_controls.h"

namespace vexo::app::config {

/// The three notebooks of the window.
enum class Book { kMain, kProcessing, kPlayer };

/// How one page comes to be: the notebook and the tab that show it, and its maker.
struct PageMaker {
  using Make = std::unique_ptr<ConfigPage> (*)(ConfigFrame& frame, tovu::NotebookPage& page);

  Book book;
  std::string_view tab;
  int index;  ///< The tab's place in its notebook.
  Make make;
};

/// Every page, in the order in which the window builds them; the tabs show in index order.
std::span<const PageMaker> PageMakers();

/// The main notebook's tabs that hold the other two notebooks.
inline constexpr int kProcessingTab = 0;
inline constexpr int kPlayerTab = 6;
/// How many tabs each notebook has: main, processing and player.
inline constexpr std::array<int, 3> kTabCounts = {10, 4, 6};

/// The configuration window of one opening: its frame, its three notebooks and their pages. It
/// saves the settings and hands the pages' pending edits over whenever a notebook changes its page
/// and when it closes, and it feeds the presence clip meter.
///
/// Made through `ConfigWindowHolder`, which drops it after its close event.
class ConfigWindow final : public ConfigFrame {
 public:
  /// Builds the whole window on the screen; `closed` runs at the end of the close event.
  ConfigWindow(ProgramParts& program, std::function<void()> closed,
               std::span<const PageMaker> makers = PageMakers());
  ~ConfigWindow() override;
  ConfigWindow(const ConfigWindow&) = delete;
  ConfigWindow& operator=(const ConfigWindow&) = delete;

  ProgramParts& Program() override { return program_; }
  const LayoutUnits& Units() const override { return units_; }
  zunt::Window& GetWindow() override { return *window_; }
  const zunt::FontPtr& SetupFont() const override { return setup_font_; }
  const zunt::CursorPtr& ArrowCursor() const override { return arrow_cursor_; }
  const zunt::CursorPtr& DragCursor() const override { return drag_cursor_; }

  bool Post(zunt::Task task) override;
  void ShowMessage2(std::string_view title, std::string_view text) override;
  void ShowMessageSized(std::string_view title, std::string_view text, zunt::Size tens) override;
  void ApplySettingsToControls() override;
  EncoderControls& Encoder() override { return encoder_; }
  void UpdateEncoderControls() override;
  void DrawPlot() override;

  tovu::Notebook2& Notebook(Book book) const;
  /// The page under a tab of a notebook; null for a tab that holds a notebook.
  ConfigPage* Page(Book book, int index) const;

  /// Where the window opens for a saved position, on a monitor of that size.
  static zunt::Point Placement(zunt::Point saved, zunt::Size monitor, const LayoutUnits& units);

 private:
  struct BuiltPage {
    const PageMaker* maker;
    std::unique_ptr<tovu::NotebookPage> controls;
    std::unique_ptr<ConfigPage> page;
  };

  void MakeSetupFont();
  void OpenWindow();
  void MakeCursors();
  void BuildPages(std::span<const PageMaker> makers);
  void AssembleNotebooks();
  void RestoreLastOpenTabs();
  void BindHandlers();

  void OnNotebookChanged();
  void OnProcessingbookChanged();
  void OnPlayerbookChanged();
  void RefreshPlayerPage();
  void UpdateClipTick();
  void UpdateClipMeter();
  void ShowEngineStates();
  void ShowRestartEnd();
  void CloseConfigWindow();

  void FlushPages(FlushMoment moment);
  void SaveSettings();
  void HandOverPlayerChanges();

  ProgramParts& program_;
  std::function<void()> closed_;
  const LayoutUnits units_;
  zunt::FontPtr setup_font_;
  zunt::WindowPtr window_;
  zunt::CursorPtr arrow_cursor_;
  zunt::CursorPtr drag_cursor_;
  tovu::Button* close_button_ = nullptr;
  tovu::Notebook2* notebook_ = nullptr;
  tovu::Notebook2* playerbook_ = nullptr;
  tovu::Notebook2* processingbook_ = nullptr;
  EncoderControls encoder_;
  std::vector<BuiltPage> pages_;  // In build order.
  zunt::UiTimer clip_ticker_{program_.driver};
  zunt::Subscriptions subscriptions_;
  std::shared_ptr<const EngineStateHooks> engine_states_;      // Until the close event.
  std::shared_ptr<bool> open_ = std::make_shared<bool>(true);  // False from the close event on.
};

/// The application's handle on the configuration window: at most one is open.
class ConfigWindowHolder {
 public:
  explicit ConfigWindowHolder(ProgramParts& program) : program_(program) {}

  /// Builds the window; refused while one is open or being built, or while BLOCKSETUP says so.
  bool Open();
  /// The open window, or null.
  ConfigWindow* Window() const { return open_.get(); }

 private:
  ProgramParts& program_;
  std::unique_ptr<ConfigWindow> open_;
  std::unique_ptr<ConfigWindow> closed_;  // Until the task after its close event.
  std::shared_ptr<bool> lifetime_ = std::make_shared<bool>();
};

}  // namespace vexo::app::config
