#include <gmock/gmock.h>

#include "processing_window.h"
#include "support/config/program_rig.h"

namespace vexo::test {
namespace {

using namespace zunt;
using Page = ProcessingWindow::PageIndex;

class ProcessingLayoutTest : public testing::Test, public ProgramRig {
 protected:
  /// The bounds of the n-th control of a kind on a page, in the page's coordinates.
  Rect BoundsOf(ProcessingWindow& config, Page page, std::string_view kind, int n) {
    for (Control* control : config.Controls(page)) {
      if (control->CtrlType() == kind && n-- == 0) {
        return control->Bounds().Offset(Point{} - config.PageOrigin());
      }
    }
    ADD_FAILURE() << "page " << page << " has too few of " << kind;
    return {};
  }
};

TEST_F(ProcessingLayoutTest, ControlsStandWhereTheUnitsPutThemAtScaleOne) {
  ProcessingWindow config(parts);
  driver.Run();
  const struct {
    Page page;
    std::string_view kind;
    int nth;
    Rect expected;  // An empty size is not checked.
  } kPlaces[] = {
      // The three preprocessing boxes, their columns, the second check box and the meter.
      {Page::kPreprocessing, "STATICBOX", 0, CombineToRect({156, 20}, {201, 193})},
      {Page::kPreprocessing, "STATICBOX", 1, CombineToRect({408, 20}, {201, 193})},
      {Page::kPreprocessing, "STATICBOX", 2, CombineToRect({660, 20}, {201, 235})},
      {Page::kPreprocessing, "CHECKBOX", 0, CombineToRect({162, 55}, {})},
      {Page::kPreprocessing, "CHOICEBUTTON", 0, CombineToRect({162, 97}, {190, 22})},
      {Page::kPreprocessing, "CHECKBOX", 2, CombineToRect({519, 55}, {})},
      {Page::kPreprocessing, "CHOICEBUTTON", 5, CombineToRect({414, 181}, {190, 22})},
      {Page::kPreprocessing, "CHOICESELECTOR", 1, CombineToRect({666, 181}, {190, 22})},
      {Page::kPreprocessing, "VUMETER", 0, CombineToRect({666, 223}, {187, 22})},
      // The leveler's boxes and the first control of each column.
      {Page::kLeveler, "STATICBOX", 0, CombineToRect({71, 10}, {858, 302})},
      {Page::kLeveler, "STATICBOX", 1, CombineToRect({76, 25}, {398, 277})},
      {Page::kLeveler, "STATICBOX", 2, CombineToRect({524, 25}, {398, 277})},
      {Page::kLeveler, "CHECKBOX", 0, CombineToRect({87, 55}, {})},
      {Page::kLeveler, "CHOICEBUTTON", 0, CombineToRect({82, 97}, {190, 22})},
      {Page::kLeveler, "CHOICEBUTTON", 4, CombineToRect({278, 97}, {190, 22})},
      {Page::kLeveler, "CHOICESELECTOR", 1, CombineToRect({530, 97}, {190, 22})},
      {Page::kLeveler, "CHOICESELECTOR", 6, CombineToRect({725, 120}, {190, 22})},
      // The compressor's fifth band and its last row.
      {Page::kCompressor, "STATICBOX", 0, CombineToRect({5, 10}, {990, 339})},
      {Page::kCompressor, "STATICBOX", 5, CombineToRect({794, 25}, {194, 319})},
      {Page::kCompressor, "CHOICEBUTTON", 8, CombineToRect({796, 60}, {190, 22})},
      {Page::kCompressor, "CHECKBOX", 4, CombineToRect({796, 312}, {})},
      // The post-processing boxes, the bass clipper and the two output levels.
      {Page::kPostprocessing, "STATICBOX", 0, CombineToRect({30, 10}, {201, 420})},
      {Page::kPostprocessing, "STATICBOX", 1, CombineToRect({260, 10}, {201, 168})},
      {Page::kPostprocessing, "STATICBOX", 2, CombineToRect({490, 10}, {201, 126})},
      {Page::kPostprocessing, "STATICBOX", 3, CombineToRect({720, 10}, {201, 126})},
      {Page::kPostprocessing, "RADIOBOX", 0, CombineToRect({58, 320}, {})},
      {Page::kPostprocessing, "CHOICESELECTOR", 4, CombineToRect({36, 381}, {190, 22})},
      {Page::kPostprocessing, "CHECKBOX", 1, CombineToRect({508, 40}, {})},
      {Page::kPostprocessing, "CHOICESELECTOR", 9, CombineToRect({726, 82}, {190, 22})},
  };
  for (const auto& place : kPlaces) {
    const Rect bounds = BoundsOf(config, place.page, place.kind, place.nth);
    EXPECT_EQ(bounds.Min, place.expected.Min)
        << place.kind << " " << place.nth << " on page " << place.page;
    if (place.expected.W() > 0) {
      EXPECT_EQ(bounds.Size(), place.expected.Size()) << place.kind << " " << place.nth;
    }
  }

  // The heading of the locks, and the meter's scale.
  std::map<std::string, Point> texts;
  for (Page page : {Page::kPreprocessing, Page::kLeveler}) {
    for (Control* control : config.Controls(page)) {
      if (auto* text = dynamic_cast<tovu::StaticText*>(control)) {
        texts[text->Text()] = control->Position() - config.PageOrigin();
      }
    }
  }
  EXPECT_EQ(texts["leveler lock (dB)"].Y, 82);
  EXPECT_EQ(texts["0"], (Point{666, 209}));
  EXPECT_EQ(texts["5"], (Point{759, 209}));
  EXPECT_EQ(texts["10dB"], (Point{833, 209}));
}

TEST_F(ProcessingLayoutTest, NothingOverlapsOrLeavesItsBoxAtAnyScale) {
  for (double scale : {1.0, 1.5, 2.0}) {
    ProcessingWindow config(parts, scale);
    driver.Run();
    const app::config::LayoutUnits& units = config.frame.Units();
    const Rect room = NewRect(0, 0, units.width, units.height - 3 * units.space10);
    for (Page page :
         {Page::kPreprocessing, Page::kLeveler, Page::kCompressor, Page::kPostprocessing}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", page " << page);
      std::vector<Rect> boxes, others;
      for (Control* control : config.Controls(page)) {
        Rect bounds = control->Bounds();
        // A text's box reaches below its letters by a descender's depth, which the caption rule
        // lets the control beneath take.
        if (control->CtrlType() == "STATICTEXT") bounds.Max.Y -= units.space2;
        (control->CtrlType() == "STATICBOX" ? boxes : others).push_back(bounds);
      }
      const auto inside = [](Rect inner, Rect outer) {
        return outer.Contains(inner.Min) && outer.Contains(inner.Max - Point{1, 1});
      };
      for (size_t i = 0; i < others.size(); ++i) {
        const Rect rect = others[i];
        EXPECT_TRUE(inside(rect, room)) << "control " << i;
        EXPECT_TRUE(std::ranges::any_of(boxes, [&](Rect box) { return inside(rect, box); }))
            << "control " << i << " outside every box";
        for (size_t j = 0; j < i; ++j) {
          EXPECT_FALSE(rect.Overlaps(others[j])) << "controls " << j << " and " << i;
        }
      }
      for (Rect box : boxes) EXPECT_TRUE(inside(box, room));
    }
  }
}

}  // namespace
}  // namespace vexo::test
