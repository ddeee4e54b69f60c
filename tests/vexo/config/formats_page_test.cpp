#include "vexo/config/formats_page.h"

#include <gmock/gmock.h>

#include "page_rig.h"

namespace vexo::app::config {
namespace {

using test::PlayerPageTest;

using testing::ElementsAre;
using testing::IsEmpty;

class FormatsPageTest : public PlayerPageTest<FormatsPage> {
 protected:
  FormatsPageTest() {
    for (int i = 0; i < 12; ++i) dir.Write(fmt::format("Audio/Music/A/{}.mp3", i), "");
    for (const char* name : {"1.wav", "2.flac", "notes.txt"})
      dir.Write("Audio/Music/B/" + std::string(name), "");
    settings.LastOpenTab = {6, 0, 1};
  }

  FormatsPage& OpenWired() {
    FormatsPage& page = Open();
    window->OnMouseMove([&page](const zunt::MouseEvent& e) { page.OnWindowMouseMove(e); });
    window->OnMouseUp([&page](const zunt::MouseEvent& e) { page.OnWindowMouseUp(e); });
    page.Refresh();
    Wait(1);
    return page;
  }

  /// The middle of the row of a list that shows `text`.
  zunt::Point Row(const tovu::ReportCtrl& list, std::string_view text) {
    const zunt::Rect area = zunt::CombineToRect(list.WindowPoint(), list.GetSize());
    for (const test::Drawn& drawn : Drawing()) {
      if (drawn.kind == test::Drawn::Kind::kText && drawn.text == text &&
          area.Contains(drawn.bounds.Mid())) {
        return {area.Min.X + 150, drawn.bounds.Mid().Y};
      }
    }
    ADD_FAILURE() << text << " is not in the list";
    return {};
  }
  /// Below the last row of a list.
  zunt::Point Below(const tovu::ReportCtrl& list) { return At(list, {150, list.GetSize().H - 20}); }

  /// In small steps, as a hand moves: the drag takes the row where the pointer first moves.
  void DragSlowly(zunt::Point from, zunt::Point to) {
    Wait(400);
    Drag(from, to, 100);
  }

  std::string File() const { return dir.Read("Format/format.fmt"); }
};

TEST_F(FormatsPageTest, DraggedFoldersBuildTheSequenceAndTheTotalsCountEachFolderOnce) {
  FormatsPage& page = OpenWired();
  EXPECT_EQ(page.Total().Text(), "available songs 14");
  for (std::string_view folder : {"Music/A", "Music/B", "Music/A"}) {
    DragSlowly(Row(page.FolderList(), folder), Below(page.SequenceList()));
  }
  EXPECT_EQ(File(), "Music/A\r\nMusic/B\r\nMusic/A");
  EXPECT_TRUE(cells.FORMATCHANGED);
  EXPECT_EQ(page.SequenceList().GetItemText(2, 0), "3");

  page.Refresh();
  EXPECT_EQ(page.Total().Text(), "available songs 14");
  EXPECT_EQ(page.TotalInFormat().Text(), "available songs in format 14");
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(FormatsPageTest, EntriesMoveWithinTheSequenceAndLeaveItBackOverTheFolders) {
  dir.Write("Format/format.fmt", "Music/A\r\nMusic/B\r\nJingles/J");
  FormatsPage& page = OpenWired();
  DragSlowly(Row(page.SequenceList(), "Music/A"), Row(page.SequenceList(), "Jingles/J"));
  EXPECT_EQ(File(), "Music/B\r\nJingles/J\r\nMusic/A");
  DragSlowly(Row(page.SequenceList(), "Music/A"), Row(page.SequenceList(), "Music/B"));
  EXPECT_EQ(File(), "Music/A\r\nMusic/B\r\nJingles/J");
  DragSlowly(Row(page.SequenceList(), "Music/B"), Below(page.FolderList()));
  EXPECT_EQ(File(), "Music/A\r\nJingles/J");
  EXPECT_FALSE(page.Dragging());
}

TEST_F(FormatsPageTest, AQuickFlickTakesTheRowPressedOn) {
  dir.Write("Format/format.fmt", "Music/A");
  FormatsPage& page = OpenWired();
  Wait(400);
  Drag(Row(page.FolderList(), "Music/B"), Below(page.SequenceList()), 2);  // Off the list at once.
  EXPECT_EQ(File(), "Music/A\r\nMusic/B");
}

TEST_F(FormatsPageTest, AReleaseElsewhereEndsTheDragAndALaterClickChangesNothing) {
  dir.Write("Format/format.fmt", "Music/A\r\nMusic/B");
  FormatsPage& page = OpenWired();
  DragSlowly(Row(page.SequenceList(), "Music/A"), {500, 595});
  EXPECT_FALSE(page.Dragging());
  Wait(400);
  Click(Row(page.FolderList(), "Music/B"));
  EXPECT_EQ(File(), "Music/A\r\nMusic/B");
  EXPECT_FALSE(cells.FORMATCHANGED);

  settings.LastOpenTab = {6, 0, 2};  // Another page on screen.
  DragSlowly(Row(page.FolderList(), "Music/A"), Below(page.SequenceList()));
  EXPECT_EQ(File(), "Music/A\r\nMusic/B");
}

TEST_F(FormatsPageTest, TheArtistCheckIsSentAtOnce) {
  settings.DoubleArtist = true;
  OpenWired();
  ClickText("check double artist");
  EXPECT_FALSE(settings.DoubleArtist);
  EXPECT_THAT(TakeSentKeys(), ElementsAre("doubleartist"));
}

TEST_F(FormatsPageTest, JinglesListTheirFoldersBesideTheSameSequence) {
  dir.Write("Audio/Jingles/J/1.wav", "");
  dir.Write("Format/format.fmt", "Music/A");
  FormatsPage& page = OpenWired();
  ClickText("jingles");
  EXPECT_EQ(page.FolderList().GetItemCount(), 1);
  EXPECT_EQ(page.FolderList().GetItemText(0, 1), "Jingles/J");
  EXPECT_EQ(page.SequenceList().GetItemCount(), 1);
  EXPECT_EQ(page.Total().Text(), "available jingles 1");
  EXPECT_EQ(page.TotalInFormat().Text(), "available jingles in format 0");
}

}  // namespace
}  // namespace vexo::app::config
