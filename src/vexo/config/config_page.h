#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/tovu/file_search.h"
#include "gui/tovu/notebook_page.h"
#include "gui/zunt/cursor.h"
#include "gui/zunt/font.h"
#include "gui/zunt/mixins/window.h"
#include "vexo/config/config_context.h"
#include "vexo/config/layout_units.h"

namespace vexo::app::config {

struct EncoderControls;

/// When the window hands over what the pages have pending.
enum class FlushMoment {
  kMainPageChange,    ///< The main notebook shows another page.
  kPlayerPageChange,  ///< The player notebook shows another page.
  kClose,             ///< The window closes.
};

/// What the configuration window offers its pages, for as long as it lives.
class ConfigFrame {
 public:
  virtual ~ConfigFrame() = default;

  virtual ProgramParts& Program() = 0;
  virtual const LayoutUnits& Units() const = 0;
  virtual zunt::Window& GetWindow() = 0;
  /// The font of every control of the window.
  virtual const zunt::FontPtr& SetupFont() const = 0;
  /// The two cursors of the formats page's drag: at rest and while an entry is dragged.
  virtual const zunt::CursorPtr& ArrowCursor() const = 0;
  virtual const zunt::CursorPtr& DragCursor() const = 0;

  /// Runs `task` on the UI thread unless the window has closed by then. Any thread may call it, as
  /// a worker does to report; false once the GUI has ended.
  virtual bool Post(zunt::Task task) = 0;

  /// A centred box with a title, a text and "close".
  virtual void ShowMessage2(std::string_view title, std::string_view text) = 0;
  /// The same box, `tens` times space10 in size, for the two warnings that have boxes of their own.
  virtual void ShowMessageSized(std::string_view title, std::string_view text,
                                zunt::Size /*tens*/) {
    ShowMessage2(title, text);
  }
  /// Shows the processing values of SETTINGS in every page and redraws the equalizer plot. Sends
  /// nothing.
  virtual void ApplySettingsToControls() = 0;
  /// The controls that the encoder mode enables, across the pages.
  virtual EncoderControls& Encoder() = 0;
  /// Enables, disables and checks them from SETTINGS.
  virtual void UpdateEncoderControls() = 0;
  /// Redraws the equalizer's response plot from SETTINGS.
  virtual void DrawPlot() = 0;

  /// The window's one file chooser while it is open, shared by every page. It empties itself when
  /// the chooser is freed.
  zunt::WeakRef<tovu::FileSearch>& FileDlg() { return file_dlg_; }
  /// Opens the window's file chooser, `size` large, in `start`, listing the `extensions` (all when
  /// empty); it goes once the operator picks or cancels. Null while one is open already.
  tovu::FileSearch* OpenFileDlg(zunt::Size size, const std::string& start,
                                Stringlist extensions = {});

 private:
  zunt::WeakRef<tovu::FileSearch> file_dlg_;
};

/// One page of the configuration window: it builds its controls on a notebook page, shows the
/// settings in them and binds their handlers. The window makes all pages at each opening and
/// drops them when it closes.
class ConfigPage {
 public:
  virtual ~ConfigPage() = default;

  /// Shows the processing values of SETTINGS again, after a preset was chosen, imported or reset.
  virtual void ShowSettings() {}
  /// Shows again the engine's states that the cells hold, the bypass and the test tone, which
  /// Ctrl+P and an engine restart's end change while the page is open.
  virtual void ShowEngineStates() {}
  /// The page has come on screen: read again what may have changed on disk.
  virtual void Refresh() {}
  /// Hands over what is pending at that moment; each page knows which moments concern it.
  virtual void Flush(FlushMoment /*moment*/) {}

  // Duties of the whole window that one page carries out, since it holds the controls. The window
  // asks every page; the others ignore them.

  /// Shows the presence clip meter's level, in half-decibel steps (the preprocessing page).
  virtual void ShowClipLevel(int64_t /*level*/) {}
  /// An engine restart has ended: shows the sound card, rate and buffer size that SETTINGS hold,
  /// the new ones or, after an error, those from before the press (the setup page).
  virtual void ShowSoundCard() {}
  /// Redraws the equalizer's response plot from SETTINGS (the equalizer page).
  virtual void DrawPlot() {}
  /// The window's pointer moved, or its button came up (the formats page's drag and drop).
  virtual void OnWindowMouseMove(const zunt::MouseEvent& /*event*/) {}
  virtual void OnWindowMouseUp(const zunt::MouseEvent& /*event*/) {}
};

}  // namespace vexo::app::config
