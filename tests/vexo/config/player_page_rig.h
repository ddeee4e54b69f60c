#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/tovu/notebook_page.h"
#include "support/config/program_rig.h"
#include "vexo/config/config_page.h"
#include "vexo/config/encoder_controls.h"
#include "vexocore/settings/folders.h"

// Its own namespace: the other pages' tests share the binary and may have a frame of their own.
namespace vexo::app::config::player_pages {

/// The configuration window as a player page sees it, with its boxes recorded.
class RecordingFrame final : public ConfigFrame {
 public:
  RecordingFrame(ProgramParts& program, zunt::Window& window, double scale = 1)
      : program_(program), window_(window), units_(scale) {}

  ProgramParts& Program() override { return program_; }
  const LayoutUnits& Units() const override { return units_; }
  zunt::Window& GetWindow() override { return window_; }
  const zunt::FontPtr& SetupFont() const override { return font_; }
  const zunt::CursorPtr& ArrowCursor() const override { return cursor_; }
  const zunt::CursorPtr& DragCursor() const override { return cursor_; }
  bool Post(zunt::Task task) override { return program_.driver.Post(std::move(task)); }
  void ShowMessage2(std::string_view title, std::string_view text) override {
    messages.push_back(std::string(title) + ": " + std::string(text));
  }
  void ApplySettingsToControls() override {}
  EncoderControls& Encoder() override { return encoder_; }
  void UpdateEncoderControls() override {}
  void DrawPlot() override {}

  /// "title: text" of each box shown.
  std::vector<std::string> messages;

 private:
  ProgramParts& program_;
  zunt::Window& window_;
  LayoutUnits units_;
  zunt::FontPtr font_ = program_.theme.GetFont(zunt::BuiltinFont::DefaultFont, units_.fontHeight);
  EncoderControls encoder_;
  zunt::CursorPtr cursor_;
};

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

  RecordingFrame frame{parts, *window};
  tovu::NotebookPage notebook_page{*window};

 private:
  std::unique_ptr<Page> page_;
};

}  // namespace vexo::app::config::player_pages
