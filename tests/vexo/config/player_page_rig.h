#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/tovu/notebook_page.h"
#include "support/config/program_rig.h"
#include "support/config/recording_frame.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::config::player_pages {

/// A player page on a window of the configuration window's size, over a station folder with the
/// player's folders made.
template <typename Page>
class PlayerPageTest : public testing::Test, public test::ProgramRig, public test::GuiUser {
 protected:
  PlayerPageTest() : GuiUser(driver) {
    window->SetWindowSize({1000, 600});
    core::MakeFolders(settings);
  }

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

  test::RecordingFrame frame{parts, *window};
  tovu::NotebookPage notebook_page{*window};

 private:
  std::unique_ptr<Page> page_;
};

}  // namespace vexo::app::config::player_pages
