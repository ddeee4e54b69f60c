#include "vexo/config/messages_page.h"

#include <fmt/format.h>

#include "gui/tovu/file_search.h"
#include "gui/tovu/static_box.h"
#include "libs/funcs/numbers.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using editing::WeekMode;

meters::PlanCtrl::Plan ToGrid(const core::WeekPlan& plan) {
  meters::PlanCtrl::Plan grid{};
  for (size_t day = 0; day < plan.size(); ++day) {
    for (size_t hour = 0; hour < plan[day].size(); ++hour) grid[day][hour] = plan[day][hour] == "x";
  }
  return grid;
}

core::WeekPlan FromGrid(const meters::PlanCtrl::Plan& grid) {
  static const std::string kMarked = "x", kFree = ".";
  core::WeekPlan plan;
  for (size_t day = 0; day < grid.size(); ++day) {
    for (size_t hour = 0; hour < grid[day].size(); ++hour) {
      plan[day][hour] = grid[day][hour] ? kMarked : kFree;
    }
  }
  return plan;
}

void SetEnabled(std::initializer_list<tovu::Widget*> widgets, bool enabled) {
  for (tovu::Widget* widget : widgets) widget->SetEnabled(enabled);
}

}  // namespace

MessagesPage::MessagesPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      page_(page),
      editing_(program_.settings),
      cur_week_(program_.clock.Local().IsoWeek()) {
  BuildList();
  BuildWeeks();
  BuildNewMessage();
  ClearMessageData();
}

MessagesPage::~MessagesPage() {
  if (question_) question_->Destroy();
  if (chooser_) chooser_->Destroy();
}

void MessagesPage::BuildList() {
  const LayoutUnits& u = units_;
  message_report_ = &page_.Add<tovu::ReportCtrl>(Point{u.space10, u.space10},
                                                 Size{20 * u.space10, u.height - 9 * u.space10});
  message_report_->SetFont(frame_.SetupFont());
  message_report_->AddColumn("available messages", -1, AlignLeft);
  message_report_->SetRules(false, false);
  message_report_->SetLineHeight(2 * u.space10);
  message_report_->OnReportMouseUpLeft(
      [this](const MouseEvent& event) { OnMessageListLeft(event); });
  // A right click means nothing here, so the mark stays on the message that "remove" removes.
  message_report_->OnReportMouseUpRight(
      [this](const MouseEvent&) { message_report_->Select(chosen_row_); });

  plan_ = &page_.Add<meters::PlanCtrl>(Point{u.Scaled(670) + u.space10, u.space10}, u.scale);
  plan_->OnPlan([this] {
    editing_.GridChanged(FromGrid(plan_->GetData()));
    if (editing_.Message() && editing_.Mode() != WeekMode::kWeekRange) save_button_->Enable();
  });
}

void MessagesPage::BuildWeeks() {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();
  const int row1 = u.space10, row2 = u.space10 + u.ctrlStep, row3 = row2 + 3 * u.space10;

  select_box_ = &page_.Add<tovu::RadioBox>(Point{22 * u.space10, 0},
                                           Size{11 * u.space10, u.space10 + 2 * u.ctrlHeight});
  select_box_->SetFont(font);
  select_box_->SetLabelColor(Gray85);
  select_box_->SetAlignment(VerticalAlign);
  select_box_->SetChoiceHeight(5 * u.space5);
  select_box_->SetChoices({"every week", "selected week", "week range"});
  select_box_->OnRadioBox([this] {
    if (!editing_.Message()) return;
    save_button_->Enable();
    editing_.SetMode(static_cast<WeekMode>(select_box_->Selection()));
    SetWeekControls();
    ShowPlan();
  });

  week_choice_ = &page_.Add<tovu::ChoiceButton>(Point{34 * u.space10, row1},
                                                Size{32 * u.space10, u.ctrlHeight});
  week_choice_->SetFont(font);
  week_choice_->SetStepRange(1, editing::MessageEditing::kLastWeek, 1);
  week_choice_->SetSelection(cur_week_);
  week_choice_->OnChoiceButton([this] {
    if (!editing_.Message()) return;
    save_button_->Enable();
    editing_.SetWeek(static_cast<int>(week_choice_->Selection()));
    ShowPlan();
  });

  begin_caption_ = &page_.Add<tovu::StaticText>(Point{34 * u.space10, row2 + u.space5}, "begin");
  begin_week_ = &page_.Add<tovu::MultilineTextCtrl>(Point{37 * u.space10, row2},
                                                    Size{4 * u.space10, u.ctrlHeight});
  end_caption_ =
      &page_.Add<tovu::StaticText>(Point{83 * u.space5 + u.space10, row2 + u.space5}, "end");
  end_week_ = &page_.Add<tovu::MultilineTextCtrl>(Point{45 * u.space10, row2},
                                                  Size{4 * u.space10, u.ctrlHeight});
  begin_week_->OnText([this] {
    OnWeekField();
    // A begin week moves the stepper to it; one beyond the year leaves it.
    if (const int64_t begin = StrToInt(begin_week_->Text());
        begin > 0 && begin <= editing::MessageEditing::kLastWeek) {
      week_choice_->SetSelection(begin);
      editing_.SetWeek(static_cast<int>(begin));
    }
  });
  end_week_->OnText([this] { OnWeekField(); });
  process_button_ = &page_.Add<tovu::Button>(Point{50 * u.space10, row2},
                                             Size{8 * u.space10, u.ctrlHeight}, "process");
  process_button_->OnButton([this] {
    if (!editing_.Message() || editing_.Mode() != WeekMode::kWeekRange) return;
    if (auto processed =
            editing_.Process(begin_week_->Text(), end_week_->Text(), FromGrid(plan_->GetData()));
        !processed) {
      return frame_.ShowMessage2("Value error", processed.error());
    }
    save_button_->Enable();
    ShowPlan();
  });

  track_caption_ = &page_.Add<tovu::StaticText>(Point{23 * u.space10, row3 + u.space5}, "track");
  track_display_ = &page_.Add<tovu::DisplayCtrl>(Point{26 * u.space10, row3},
                                                 Size{40 * u.space10, u.ctrlHeight});
  track_display_->SetBackgroundColor(Gray85);
  track_display_->SetForegroundColor(Gray20);
  for (tovu::Widget* widget :
       std::initializer_list<tovu::Widget*>{begin_caption_, begin_week_, end_caption_, end_week_,
                                            process_button_, track_caption_, track_display_}) {
    widget->SetFont(font);
  }
}

void MessagesPage::BuildNewMessage() {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();
  const int row4 = u.space10 + u.ctrlStep + 6 * u.space10 + u.ctrlHeight;
  const int row5 = row4 + 5 * u.space5, row6 = row5 + 20 * u.space10;
  const Size button{8 * u.space10, u.ctrlHeight};

  // The box grows with the scale, so that "search" stays inside it.
  auto& box = page_.Add<tovu::StaticBox>(Point{23 * u.space10, row4},
                                         Size{10 * u.space10, 3 * u.ctrlHeight + u.Scaled(30)},
                                         "new message");
  box.SetFont(font);
  box.SetLabelColor(kBlue);

  fill_button_ =
      &page_.Add<tovu::Button>(Point{59 * u.space10, row4 + u.space5}, button, "fill all ->");
  fill_button_->OnButton([this] {
    plan_->SetAll();
    if (!editing_.Message()) return;
    editing_.GridSet(FromGrid(plan_->GetData()));
    save_button_->Enable();
  });
  wipe_button_ = &page_.Add<tovu::Button>(Point{59 * u.space10, row4 + u.ctrlHeight + 8 * u.space5},
                                          button, "wipe all ->");
  wipe_button_->OnButton([this] {
    plan_->Reset();
    editing_.GridSet(FromGrid(plan_->GetData()));
    save_button_->Enable();
  });

  new_button_ = &page_.Add<tovu::CheckButton>(Point{24 * u.space10, row5},
                                              Size{8 * u.space5, u.ctrlHeight}, "new");
  new_button_->DisableCheckBox();
  new_button_->SetCheckedColor(Green50);
  new_button_->OnCheck([this] { OnNew(); });

  target_box_ = &page_.Add<tovu::RadioBox>(Point{34 * u.space10, row4},
                                           Size{8 * u.space10, u.ctrlHeight}, AlignLeft, "target");
  target_box_->SetFont(font);
  target_box_->SetAlignment(VerticalAlign);
  target_box_->SetChoiceHeight(3 * u.space10);
  target_box_->SetChoices({"none", "messages", "other", "jingle", "music"});
  target_box_->OnRadioBox([this] { search_button_->SetEnabled(target_box_->Selection() > 0); });

  search_button_ = &page_.Add<tovu::Button>(
      Point{24 * u.space10, row5 + u.ctrlHeight + 3 * u.space5}, button, "search");
  search_button_->OnButton([this] { OnSearch(); });
  save_button_ = &page_.Add<tovu::Button>(Point{23 * u.space10, row6}, button, "save");
  save_button_->OnButton([this] { OnSave(); });
  remove_button_ = &page_.Add<tovu::Button>(Point{33 * u.space10, row6}, button, "remove");
  remove_button_->OnButton([this] { OnRemove(); });
  for (tovu::Widget* widget : std::initializer_list<tovu::Widget*>{
           fill_button_, wipe_button_, new_button_, search_button_, save_button_, remove_button_}) {
    widget->SetFont(font);
  }
}

void MessagesPage::Refresh() {
  ShowMessages();
  cur_week_ = program_.clock.Local().IsoWeek();
  // A new message that was never saved ends here, and the list comes alive again.
  if (new_button_->IsChecked()) DropMessage();
}

void MessagesPage::Flush(FlushMoment moment) {
  if (moment == FlushMoment::kMainPageChange) return;
  if (editing_.Changed() && editing_.Message()) {
    if (auto written = editing_.Flush(); !written) {
      Refused("Error", written, moment != FlushMoment::kClose);
    }
    ShowMessages();
  }
  if (new_button_->IsChecked() || !editing_.Message()) DropMessage();
}

void MessagesPage::ShowMessages() {
  message_report_->DeleteAllItems();
  chosen_row_ = -1;
  for (const std::string& name : editing_.Names()) message_report_->AddStringItem({name});
}

void MessagesPage::ClearMessageData() {
  SetEnabled({save_button_, remove_button_, target_box_, plan_, select_box_, week_choice_,
              fill_button_, wipe_button_, track_caption_, track_display_, process_button_,
              begin_caption_, begin_week_, end_caption_, end_week_, search_button_},
             false);
  target_box_->SetSelection(0);
  plan_->Reset();
  track_display_->SetText("");
  new_button_->SetChecked(false);
}

void MessagesPage::DropMessage() {
  editing_.Close();
  ClearMessageData();
  message_report_->Enable();
}

void MessagesPage::ShowPlan() {
  const core::MessageData* message = editing_.Message();
  if (!message) return;
  // Range mode edits a plan for several weeks and shows the stepper's.
  const int week = editing_.Mode() == WeekMode::kWeekRange ? editing_.Week() : editing_.ShownWeek();
  if (const auto plan = message->Weekdata.find(week); plan != message->Weekdata.end()) {
    plan_->SetData(ToGrid(plan->second));
  }
}

void MessagesPage::SetWeekControls() {
  const WeekMode mode = editing_.Mode();
  SetEnabled({begin_caption_, begin_week_, end_caption_, end_week_}, mode == WeekMode::kWeekRange);
  week_choice_->SetEnabled(mode != WeekMode::kEveryWeek);
  if (mode != WeekMode::kWeekRange) process_button_->Disable();
}

void MessagesPage::OnMessageListLeft(const MouseEvent& event) {
  chosen_row_ = message_report_->GetSelection();
  if (event.Index < 0 || event.Index >= message_report_->GetItemCount()) return DropMessage();
  plan_->Enable();
  if (!editing_.Open(message_report_->GetItemText(event.Index, 0), cur_week_)) {
    ClearMessageData();
    return;
  }
  SetEnabled(
      {remove_button_, fill_button_, wipe_button_, select_box_, track_caption_, track_display_},
      true);
  track_display_->SetText(editing_.Message()->Track);
  week_choice_->SetSelection(editing_.Week());
  select_box_->SetSelection(static_cast<int>(editing_.Mode()));
  SetWeekControls();
  ShowPlan();
}

void MessagesPage::OnNew() {
  if (!new_button_->IsChecked()) {
    new_button_->SetBackgroundColor(Gray20);
    return DropMessage();
  }
  editing_.StartNew();
  SetEnabled(
      {plan_, fill_button_, wipe_button_, target_box_, select_box_, track_caption_, track_display_},
      true);
  message_report_->Disable();
  select_box_->SetSelection(0);
  SetWeekControls();
  track_display_->SetText("");
}

void MessagesPage::OnSearch() {
  const LayoutUnits& u = units_;
  const std::string& start = program_.cells.lastDir;
  tovu::FileSearch* dialog = frame_.OpenFileDlg(Size{119 * u.space5, 55 * u.space10},
                                                start.empty() ? program_.settings.AppDir : start,
                                                Stringlist{".wav", ".flac", ".tta", ".mp3"});
  if (!dialog) return;
  chooser_ = *dialog;
  dialog->OnFileSearch([this, dialog] {
    const std::string source = dialog->FilePath();
    if (source.empty()) return;
    program_.cells.lastDir = DirName(source);
    TakeFile(source);
  });
}

void MessagesPage::TakeFile(const std::string& source) {
  const auto target = static_cast<editing::Target>(target_box_->Selection());
  const auto destination = editing_.Destination(source, target);
  if (!destination) return frame_.ShowMessage2("Error", destination.error());
  if (!new_button_->IsChecked() || !editing_.Message()) return;

  const auto take = [this, source, target] {
    if (!editing_.Message()) return;
    if (auto taken = editing_.TakeFile(source, target); !taken) {
      program_.logs.WriteLog("Could not copy file:", taken.error());
      return frame_.ShowMessage2("Error", taken.error());
    }
    track_display_->SetText(editing_.Message()->Track);
    save_button_->Enable();
  };
  if (!editing_.IsTaken(*destination)) return take();
  Ask("message",
      fmt::format("A message \"{}\" exists already.\nDo you want to replace its schedule?",
                  RemoveExt(BaseName(*destination))),
      [take](bool yes) {
        if (yes) take();
      });
}

void MessagesPage::OnSave() {
  if (!editing_.Message()) return;
  if (auto saved =
          editing_.Save(begin_week_->Text(), end_week_->Text(), FromGrid(plan_->GetData()));
      !saved) {
    return Refused("Error", saved);
  }
  ShowMessages();
  DropMessage();
}

void MessagesPage::OnRemove() {
  const int row = message_report_->GetSelection();
  if (row < 0) return;
  const std::string name = message_report_->GetItemText(row, 0);
  Ask("message", "Do you also want to delete the audio file?", [this, name](bool with_audio) {
    const auto removed = editing_.Remove(name, with_audio);
    if (!removed.audio) program_.logs.WriteLog("Could not remove file:", removed.audio.error());
    if (!removed.schedule) {
      program_.logs.WriteLog("Could not remove file:", removed.schedule.error());
    }
    ShowMessages();
  });
  DropMessage();
}

void MessagesPage::OnWeekField() {
  const bool both = !begin_week_->Text().empty() && !end_week_->Text().empty();
  process_button_->SetEnabled(both && StrToInt(begin_week_->Text()) > 0);
}

void MessagesPage::Refused(std::string_view title, const Result<>& result, bool show) {
  program_.logs.WriteLog("Could not save message:", result.error());
  if (show) frame_.ShowMessage2(title, result.error());
}

void MessagesPage::Ask(std::string_view title, std::string_view text,
                       std::function<void(bool)> answered) {
  if (question_) question_->Destroy();
  auto& box = page_.GetWindow().Add<tovu::MessageBox>(
      Point{}, Size{50 * units_.space10, 23 * units_.space10}, title, text, true);
  box.SetCaptionColor(Yellow85);
  box.SetCenter(true);
  question_ = box;
  box.OnMessageBox([&box, answered = std::move(answered)] { answered(box.Accept()); });
}

}  // namespace vexo::app::config
