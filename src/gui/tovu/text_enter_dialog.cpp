#include "gui/tovu/text_enter_dialog.h"

namespace vexo::tovu {
namespace {

constexpr int kFieldTop = 75;
constexpr int kFieldHeight = 24;

}  // namespace

TextEnterDialog::TextEnterDialog(Window& window, Point position, Size size, std::string caption)
    : CaptionedDialog(window, position, size, std::move(caption)),
      field_(Add<TextCtrl>(ContentRect(kFieldTop, kFieldHeight).Min,
                           ContentRect(kFieldTop, kFieldHeight).Size())) {}

}  // namespace vexo::tovu
