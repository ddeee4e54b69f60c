#include "support/config/window_rig.h"

#include <algorithm>

namespace vexo::test {

void WindowRig::OpenWindow() {
  ASSERT_TRUE(holder.Open());
  user.emplace(driver);
  driver.Run();
}

void WindowRig::CloseWindow() {
  User().Click({501, 584});
  driver.Run();
  user.reset();
}

std::vector<zunt::Control*> WindowRig::Shown() const {
  std::vector<zunt::Control*> shown;
  for (zunt::Control* control : holder.Window()->GetWindow().Children()) {
    if (control->IsShown()) shown.push_back(control);
  }
  return shown;
}

bool WindowRig::ShowsPart(std::string_view part) {
  const std::vector<std::string> texts = User().Texts();
  return std::ranges::any_of(texts,
                             [&](const std::string& text) { return text.find(part) != text.npos; });
}

}  // namespace vexo::test
