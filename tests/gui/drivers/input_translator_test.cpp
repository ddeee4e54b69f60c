#include "gui/zunt/drivers/gl/input_translator.h"

#include <gmock/gmock.h>

#include "gui/zunt/drivers/gl/viewport.h"

namespace vexo::zunt::gl {
namespace {

using testing::ElementsAre;

/// The test plays the window system, and a UI thread that is busy until `Deliver`.
class InputTranslatorTest : public testing::Test {
 protected:
  InputTranslatorTest() {
    const auto runtime = std::make_shared<Runtime>();
    runtime->PendingDriver.Close();
    viewport_->MakeNativeWindow(runtime);
    const auto note = [this](const std::string& kind) {
      return [this, kind](const MouseEvent& e) {
        seen_.push_back(fmt::format("{} {},{} state {} mods {} scroll {}", kind, e.Point.X,
                                    e.Point.Y, e.State, e.Modifier, e.ScrollY));
      };
    };
    viewport_->OnMouseMove(note("move"));
    viewport_->OnMouseDown(note("down"));
    viewport_->OnMouseScroll(note("wheel"));
    viewport_->OnKeyStroke([this](const KeyStrokeEvent& e) {
      seen_.push_back(fmt::format("typed {:x}", static_cast<unsigned>(e.Character)));
    });
  }

  std::vector<std::string> Deliver() {
    while (queue_.Length() > 0) queue_.Take()();
    return std::exchange(seen_, {});
  }

  TaskQueue queue_;
  std::shared_ptr<Viewport> viewport_ = std::make_shared<Viewport>();
  std::shared_ptr<InputTranslator> input_ = std::make_shared<InputTranslator>(queue_, viewport_);
  std::vector<std::string> seen_;
};

TEST_F(InputTranslatorTest, MovesMergeAndAPressKeepsItsPlace) {
  input_->CursorMoved(0.5, 2.9);
  input_->ButtonChanged(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, GLFW_MOD_SHIFT | GLFW_MOD_CAPS_LOCK);
  input_->CursorMoved(50, 50);
  input_->CursorMoved(10, 10);
  EXPECT_THAT(Deliver(),
              ElementsAre("move 9,7 state 4 mods 0 scroll 0", "down 0,0 state 4 mods 1 scroll 0"));
  EXPECT_EQ(viewport_.use_count(), 1);
  EXPECT_EQ(input_->CursorPos(), (Point{10, 10}));
}

TEST_F(InputTranslatorTest, FractionsOfTheWheelAddUp) {
  input_->Scrolled(0, 0.5);
  input_->Scrolled(0, 0.5);
  EXPECT_THAT(Deliver(), ElementsAre(testing::EndsWith("scroll 20")));
  input_->Scrolled(0, 0.04);
  EXPECT_THAT(Deliver(), ElementsAre());
  input_->Scrolled(0, 0.01);
  EXPECT_THAT(Deliver(), ElementsAre(testing::EndsWith("scroll 1")));
}

TEST_F(InputTranslatorTest, OnlyKnownKeysAndTextArrive) {
  const std::pair<int, KeyboardKey> keys[] = {
      {GLFW_KEY_9, Key9},         {GLFW_KEY_RIGHT_BRACKET, KeyRightBracket},
      {GLFW_KEY_END, KeyEnd},     {GLFW_KEY_F12, KeyF12},
      {GLFW_KEY_F13, KeyUnknown}, {GLFW_KEY_KP_ENTER, KeyKpEnter},
      {GLFW_KEY_MENU, KeyMenu},   {GLFW_KEY_UNKNOWN, KeyUnknown}};
  for (const auto& [code, key] : keys) EXPECT_EQ(TranslateKeyboardKey(code), key) << code;
  for (const char32_t typed : {0xE9, 0xE000, 0x200B, 0x20AC}) input_->CharacterTyped(typed, 0);
  EXPECT_THAT(Deliver(), ElementsAre("typed e9", "typed 20ac"));
}

}  // namespace
}  // namespace vexo::zunt::gl
