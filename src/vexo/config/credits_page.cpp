#include "vexo/config/credits_page.h"

#include "vexocore/settings/version.h"

namespace vexo::app::config {

using namespace zunt;

int CreditsPage::FontSize(double scale) { return static_cast<int>(14 * scale); }

CreditsPage::CreditsPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : creditstext_(
          page.Add<tovu::DisplayCtrl>(Point{frame.Units().space10, frame.Units().space10},
                                      Size{frame.Units().width - 2 * frame.Units().space10,
                                           frame.Units().height - 13 * frame.Units().space10},
                                      "", tovu::LINEWRAP)) {
  // Without its own font the text stays in the setup font; that is worth no warning.
  const double scale = frame.Program().scale;
  if (const Result<FontPtr> font =
          frame.Program().driver.CreateFont(BuiltinFont::DefaultFont, FontSize(scale))) {
    (*font)->LoadGlyphs(U' ', U'~' + 1);
    creditstext_.SetFont(*font);
  } else {
    creditstext_.SetFont(frame.SetupFont());
  }
  creditstext_.SetVerticalScrollBar(frame.Units().space10);
  creditstext_.SetVerticalAlignment(AlignTop);
  creditstext_.SetText(core::Credits());
}

}  // namespace vexo::app::config
