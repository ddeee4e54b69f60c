#pragma once

#include <memory>

#include "gui/tovu/notebook_page.h"
#include "support/config/program_rig.h"
#include "support/config/recording_frame.h"
#include "vexocore/settings/folders.h"

namespace vexo::test {

/// One page of the configuration window, on a window of the configuration window's size, and a
/// user at it.
template <typename Page>
class PageTest : public testing::Test, public ProgramRig, public GuiUser {
 protected:
  PageTest() : GuiUser(driver) { window->SetWindowSize({1000, 600}); }

  /// Builds the page; a test first plants what the page reads when it is made.
  Page& Open() {
    page_ = std::make_unique<Page>(frame, notebook_page);
    Wait(1);
    return *page_;
  }

  /// Drops the page, as the window does when it closes.
  void Close() {
    page_.reset();
    Wait(1);
  }

  /// The page's `n`th control of type T, in the order in which the page made them.
  template <typename T>
  T& Nth(int n) const {
    return *ControlsOf<T>(notebook_page).at(n);
  }

  RecordingFrame frame{parts, *window};
  tovu::NotebookPage notebook_page{*window};

 private:
  std::unique_ptr<Page> page_;
};

/// A page of the player notebook, over a station folder with the player's folders made.
template <typename Page>
class PlayerPageTest : public PageTest<Page> {
 protected:
  PlayerPageTest() { core::MakeFolders(this->settings); }
};

}  // namespace vexo::test
