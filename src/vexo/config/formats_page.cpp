#include "vexo/config/formats_page.h"

#include <fmt/format.h>

#include "gui/zunt/drag_cursor.h"
#include "libs/funcs/numbers.h"
#include "vexo/config/config_window.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

// The page's place in the player notebook, as the settings remember it.
constexpr int64_t kFormatsPage = 1;

}  // namespace

FormatsPage::FormatsPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      page_(page),
      controls_(program_, units_, frame.SetupFont(), page),
      editing_(program_.settings) {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();

  page_.Add<tovu::StaticText>(Point{2 * u.space5, u.space10 + u.space3}, "type").SetFont(font);
  type_selector_ = &page_.Add<tovu::RadioBox>(Point{4 * u.space10 + u.space5, u.space10 - u.space5},
                                              Size{13 * u.space10, 2 * u.space10}, AlignCenter);
  type_selector_->SetFont(font);
  type_selector_->SetAlignment(HorizontalAlign);
  type_selector_->SetChoiceHeight(2 * u.space10);
  type_selector_->SetChoices({"music", "jingles"});
  type_selector_->OnRadioBox([this] { ShowFormatNrContent(); });

  controls_.Add({.kind = RowKind::kCheck,
                 .caption = "check double artist",
                 .field = &core::SettingsClass::DoubleArtist,
                 .key = "doubleartist"},
                {21 * u.space10 - 6 * u.space5, u.space10});

  folder_report_ = &page_.Add<tovu::ReportCtrl>(Point{u.borderSpace, 4 * u.space10},
                                                Size{30 * u.space10, u.height - 16 * u.space10});
  folder_report_->AddColumn("position", 6 * u.space10, AlignCenter);
  folder_report_->AddColumn("available formats", -1, AlignLeft);
  folder_report_->AddColumn("tracks", 5 * u.space10, AlignCenter);
  total_text_ = &page_.Add<tovu::StaticText>(Point{u.borderSpace, u.height - 11 * u.space10},
                                             "total number of tracks: 0");
  total_in_format_text_ = &page_.Add<tovu::StaticText>(
      Point{u.borderSpace, u.height - 9 * u.space10}, "total number of tracks in format: 0");
  sequence_report_ = &page_.Add<tovu::ReportCtrl>(
      Point{u.borderSpace + 30 * u.space10 + u.space5, u.space10},
      Size{u.width - 30 * u.space10 - 2 * u.borderSpace - u.space5, u.height - 13 * u.space10});
  sequence_report_->AddColumn("position", 6 * u.space10, AlignCenter);
  sequence_report_->AddColumn("format list", -1, AlignLeft);
  for (tovu::ReportCtrl* report : {folder_report_, sequence_report_}) {
    report->OnMouseDown([this, report](const MouseEvent& event) {
      if (event.Button != MouseButtonLeft) return;
      pressed_list_ = report;
      pressed_row_ = RowUnder(*report, report->WindowPoint() + event.Point);
    });
    report->SetFont(font);
    report->SetRules(false, false);
    report->SetLineHeight(u.Scaled(18));  // Rows as far apart at every scale.
  }
  total_text_->SetFont(font);
  total_in_format_text_->SetFont(font);

  arrow_cursor_ = program_.driver.CreateStandardCursor(ArrowCursor);
  drag_cursor_ = program_.driver.CreateCursor(CreateDragcursorImage());
  if (!drag_cursor_) drag_cursor_ = arrow_cursor_;
}

void FormatsPage::Refresh() { ShowFormatNrContent(); }

void FormatsPage::ShowFormatNrContent() {
  // What was dragged may no longer be there.
  EndDrag();
  editing_.Fill(type_selector_->Selection() == 1 ? editing::FormatEditing::kJingles
                                                 : editing::FormatEditing::kMusic);
  folder_report_->DeleteAllItems();
  int position = 0;
  for (const editing::FormatEditing::Folder& folder : editing_.Folders()) {
    folder_report_->AddStringItem({IntToStr(++position), folder.entry, IntToStr(folder.tracks)});
  }
  ShowSequence();
  const std::string_view kind =
      editing_.GetType() == editing::FormatEditing::kJingles ? "jingles" : "songs";
  total_text_->SetText(fmt::format("available {} {}", kind, editing_.TotalTracks()));
  total_in_format_text_->SetText(
      fmt::format("available {} in format {}", kind, editing_.TracksInFormat()));
}

void FormatsPage::ShowSequence() {
  sequence_report_->DeleteAllItems();
  int position = 0;
  for (const std::string& entry : editing_.Sequence()) {
    sequence_report_->AddStringItem({IntToStr(++position), entry});
  }
}

bool FormatsPage::OnScreen() const {
  const auto& tabs = program_.settings.LastOpenTab;
  return tabs[0] == kPlayerTab && tabs[2] == kFormatsPage;
}

int FormatsPage::RowUnder(const tovu::ReportCtrl& list, Point point) {
  if (!list.IsShown() || !CombineToRect(list.WindowPoint(), list.GetSize()).Contains(point)) {
    return -2;
  }
  const Point body = point - list.WindowPoint() - Point{0, tovu::ReportBar::kHeight};
  const int row = list.GetIndexByMousePosition(body);
  return row < list.GetItemCount() ? row : -1;
}

void FormatsPage::OnWindowMouseMove(const MouseEvent& event) {
  if (!OnScreen() || drag_.Moving || event.State != ButtonBit(MouseButtonLeft)) return;
  // The row that the button went down on, however far the first move went; without a press seen
  // on a list, the row under the pointer.
  const tovu::ReportCtrl* list = pressed_list_;
  int row = pressed_row_;
  if (!list) {
    for (const tovu::ReportCtrl* candidate : {folder_report_, sequence_report_}) {
      if (const int under = RowUnder(*candidate, event.Point); under != -2) {
        list = candidate;
        row = under;
        break;
      }
    }
  }
  if (!list || row < 0) return;
  drag_.Object = list->GetItemText(row, 1);
  if (list == folder_report_) {
    drag_.Movetype = "pres";
  } else {
    drag_.Movetype = "seq";
    drag_.Index = row;
  }
  drag_.Moving = true;
  page_.GetWindow().SetCursor(drag_cursor_);
}

void FormatsPage::OnWindowMouseUp(const MouseEvent& event) {
  pressed_list_ = nullptr;
  if (!OnScreen() || !drag_.Moving) return;
  const MoveBase drag = drag_;
  // Any release ends the drag: one that stayed alive would act on a row that may have moved.
  EndDrag();
  if (const int row = RowUnder(*sequence_report_, event.Point); row != -2) {
    const int end = static_cast<int>(editing_.Sequence().size());
    if (drag.Movetype == "pres") {
      Drop(editing_.Insert(row < 0 ? end : row, drag.Object));
    } else {
      Drop(row < 0 ? editing_.Save() : editing_.Move(drag.Index, row));
    }
    sequence_report_->DeselectAll();
  } else if (RowUnder(*folder_report_, event.Point) != -2 && drag.Movetype == "seq") {
    Drop(editing_.Remove(drag.Index));
  }
}

void FormatsPage::Drop(const Result<>& saved) {
  if (saved) {
    program_.cells.FORMATCHANGED = true;
  } else {
    program_.logs.WriteLog("Could not save the format:", saved.error());
    frame_.ShowMessage2("Error", saved.error());
    // Show what the player will play: the sequence as it stands in its file.
    editing_.Fill(editing_.GetType());
  }
  ShowSequence();
}

void FormatsPage::EndDrag() {
  if (drag_.Moving) page_.GetWindow().SetCursor(arrow_cursor_);
  drag_ = {};
}

}  // namespace vexo::app::config
