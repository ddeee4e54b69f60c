#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "gui/tovu/choice_selector.h"
#include "gui/tovu/notebook.h"
#include "gui/tovu/notebook_page.h"
#include "support/config/recording_frame.h"
#include "support/config/setting_field.h"
#include "support/gui/gui_rig.h"
#include "vexo/config/compressor_page.h"
#include "vexo/config/config_context.h"
#include "vexo/config/leveler_page.h"
#include "vexo/config/postprocessing_page.h"
#include "vexo/config/preprocessing_page.h"

namespace vexo::test {

/// The processing notebook of a configuration window, under the main notebook's bar, with the
/// four processing pages on it, in a window of its own. Its frame applies the window's encoder
/// rule, which reaches only the controls of these pages. Make it on the UI thread.
class ProcessingWindow {
 public:
  enum PageIndex { kPreprocessing, kLeveler, kCompressor, kPostprocessing, kPages };

  explicit ProcessingWindow(app::ProgramParts& program, double scale = 1);

  /// Brings a page on screen.
  void Show(PageIndex index);
  /// The controls of a page, in the order they were made.
  std::vector<zunt::Control*> Controls(PageIndex index) const;
  /// Where the pages' own coordinates begin in the window.
  zunt::Point PageOrigin() const { return {0, 2 * frame.Units().tabHeight}; }

 private:
  zunt::WindowPtr window_;

 public:
  RecordingFrame frame;

 private:
  std::vector<std::unique_ptr<tovu::NotebookPage>> notebook_pages_;
  tovu::Notebook2* processing_book_ = nullptr;
  std::unique_ptr<app::config::PreprocessingPage> preprocessing_;
  std::unique_ptr<app::config::LevelerPage> leveler_;
  std::unique_ptr<app::config::CompressorPage> compressor_;
  std::unique_ptr<app::config::PostprocessingPage> postprocessing_;
};

/// An entry of a processing page's list that is stored in a unit of its own, and where it is
/// stored: its field of SETTINGS, and its line in the preset or the settings file.
struct ScaledChoice {
  ProcessingWindow::PageIndex page;
  std::string_view caption;
  int nth;        ///< Among the captions of that text on the page.
  double chosen;  ///< As the list shows it.
  SettingField field;
  double stored;
  std::string_view key;   ///< Of the line, and of the command that it sends.
  std::string_view file;  ///< Of the station folder.
};

/// One of each kind of scale; the release of the final limiter last, since it sends four times
/// what it stores.
const std::vector<ScaledChoice>& ScaledChoices();

/// Whether a user can move it: a check box, a radio box or a stepper.
bool IsSetting(const zunt::Control& control);

/// The setting under a caption among `controls`: the nearest below it that spans its middle.
/// `nth` skips that many captions of the same text.
zunt::Control& ControlUnder(const std::vector<zunt::Control*>& controls, std::string_view caption,
                            int nth = 0);

/// Steps a selector onto a value, so that its handler runs with that value last.
void StepOnto(GuiUser& user, tovu::ChoiceSelector& selector, double value);

}  // namespace vexo::test
