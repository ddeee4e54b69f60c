#include "vexo/config/history_page.h"

#include "gui/tovu/static_text.h"
#include "vexo/editing/history_query.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

constexpr int kMaxHourBytes = 2;

Color RowColor(core::ItemType type) {
  switch (type) {
    case core::ItemType::kMsg:
      return {0.5f, 0.85f, 0.7f, 1};
    case core::ItemType::kMsgo:
      return {0.45f, 0.85f, 0.575f, 1};
    case core::ItemType::kJingle:
      return Yellow85;
    default:
      return Gray85;
  }
}

}  // namespace

HistoryPage::HistoryPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      dateDisplay_(
          page.Add<tovu::DisplayCtrl>(Point{4 * frame.Units().space10, frame.Units().space10},
                                      Size{15 * frame.Units().space10, frame.Units().ctrlHeight})),
      dateBtn_(page.Add<tovu::Button>(
          Point{19 * frame.Units().space10 + frame.Units().space2, frame.Units().space10},
          Size{frame.Units().ctrlHeight, frame.Units().ctrlHeight})),
      fromHour_(page.Add<tovu::TextCtrl>(
          Point{25 * frame.Units().space10 + frame.Units().space3, frame.Units().space10},
          Size{3 * frame.Units().space10, frame.Units().ctrlHeight})),
      toHour_(page.Add<tovu::TextCtrl>(Point{31 * frame.Units().space10, frame.Units().space10},
                                       Size{3 * frame.Units().space10, frame.Units().ctrlHeight})),
      showBtn_(page.Add<tovu::Button>(Point{37 * frame.Units().space10, frame.Units().space10},
                                      Size{4 * frame.Units().space10, frame.Units().ctrlHeight},
                                      "show")),
      deleteBtn_(page.Add<tovu::Button>(
          Point{frame.Units().width - 8 * frame.Units().space10, frame.Units().space10},
          Size{4 * frame.Units().space10, frame.Units().ctrlHeight}, "delete")),
      historyReport_(
          page.Add<tovu::ReportCtrl>(Point{frame.Units().space10, 4 * frame.Units().space10},
                                     Size{frame.Units().width - 2 * frame.Units().space10,
                                          frame.Units().height - 16 * frame.Units().space10})) {
  const LayoutUnits& u = frame.Units();
  const FontPtr& font = frame.SetupFont();
  const auto add_caption = [&](Point at, std::string text) {
    page.Add<tovu::StaticText>(at, std::move(text)).SetFont(font);
  };
  add_caption({u.space10, u.space10 + 2 * u.space2}, "date");
  add_caption({43 * u.space5 + u.space10, u.space10 + 2 * u.space2}, "from:");
  add_caption({29 * u.space10, u.space10 + 4}, "to:");
  add_caption({34 * u.space10 + u.space3, u.space10 + 2 * u.space2}, "hrs");

  dateDisplay_.SetFont(font);
  dateDisplay_.SetHorizontalAlignment(AlignCenter);
  dateDisplay_.SetVerticalAlignment(AlignMiddle);
  dateBtn_.SetSymbol(SIGN_CALENDAR);
  for (tovu::TextCtrl* hour : {&fromHour_, &toHour_}) {
    hour->SetFont(font);
    hour->SetMaxLength(kMaxHourBytes);
    hour->SetBackgroundColor(Gray20);
  }
  for (tovu::Button* button : {&showBtn_, &deleteBtn_}) button->SetFont(font);

  historyReport_.SetFont(font);
  historyReport_.SetRules(false, false);
  historyReport_.NoSelectionBar(true);
  historyReport_.SetVerticalScrollBar(u.space10);
  historyReport_.SetForegroundColor(Gray85);
  historyReport_.SetBackgroundColor(Gray20);
  // The fixed columns grow with the font, or their headings would run into each other.
  historyReport_.AddColumn("type", u.Scaled(60), AlignCenter);
  historyReport_.AddColumn("starttime", u.Scaled(60), AlignCenter);
  historyReport_.AddColumn("artist", -1, AlignLeft);
  historyReport_.AddColumn("title", -1, AlignLeft);
  historyReport_.AddColumn("duration", u.Scaled(50), AlignCenter);
  historyReport_.AddColumn("date", u.Scaled(100), AlignRight);

  dateBtn_.OnButton([this] { OnDateBtn(); });
  showBtn_.OnButton([this] { OnShowBtn(); });
  deleteBtn_.OnButton([this] { OnDeleteBtn(); });
}

HistoryPage::~HistoryPage() {
  if (tovu::DatePicker* picker = datePicker_.Get()) picker->Destroy();
}

void HistoryPage::OnDateBtn() {
  if (datePicker_) return;
  const LayoutUnits& u = frame_.Units();
  // Under the date display, clear of the list's headings.
  const Rect below = dateDisplay_.Bounds();
  auto& picker = frame_.GetWindow().Add<tovu::DatePicker>(
      Point{below.Min.X, below.Max.Y + u.space5}, Size{30 * u.space10, 35 * u.space10},
      frame_.Program().clock);
  picker.SetFont(frame_.SetupFont());
  picker.OnDate([this, &picker](const MouseEvent&) {
    historyDate_ = picker.GetDate();
    dateDisplay_.SetText(tovu::DateText(historyDate_->GetDate()));
  });
  picker.OnDestroy([this] {
    if (tovu::DatePicker* open = datePicker_.Get()) open->Destroy();
  });
  datePicker_ = picker;
}

void HistoryPage::OnShowBtn() {
  const Result<editing::HourRange> range =
      editing::ParseHourRange(fromHour_.Text(), toHour_.Text());
  if (!range) {
    frame_.ShowMessage2("Value error", range.error());
    return;
  }
  historyReport_.DeleteAllItems();
  if (!historyDate_) return;
  const ProgramParts& program = frame_.Program();
  for (const core::Playitem& item :
       editing::QueryHistory(program.settings.FormatDir, *historyDate_, *range, program.clock)) {
    historyReport_.AddStringItem(editing::HistoryTexts(item, program.clock));
    historyReport_.SetItemForegroundColor(historyReport_.GetItemCount() - 1, RowColor(item.Type));
  }
}

}  // namespace vexo::app::config
