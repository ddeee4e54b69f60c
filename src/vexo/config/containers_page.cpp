#include "vexo/config/containers_page.h"

#include "libs/funcs/numbers.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

enum ListChoice { kNew, kRemove };
enum ContentChoice { kAppend, kInsert, kReplace, kEditPosition, kRemoveEntry };

}  // namespace

ContainersPage::ContainersPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      page_(page),
      editing_(program_.settings) {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();
  const int ed_row = u.height / 2 + 3 * u.space5 - 2 * u.space10;
  program_.cells.CONTAINERCHANGED = false;

  container_report_ = &page_.Add<tovu::ReportCtrl>(Point{u.space10, u.space10},
                                                   Size{20 * u.space10, u.height - 15 * u.space5});
  container_report_->AddColumn("available containers", -1, AlignLeft);
  container_report_->OnReportMouseUpLeft(
      [this](const MouseEvent& event) { OnContainerReportLeft(event); });
  container_report_->OnReportMouseUpRight(
      [this](const MouseEvent& event) { OnContainerReportRight(event); });

  page_.Add<tovu::StaticText>(Point{22 * u.space10, u.space10}, "container content").SetFont(font);
  content_report_ =
      &page_.Add<tovu::ReportCtrl>(Point{22 * u.space10, u.space10 + 3 * u.space5},
                                   Size{u.width - 23 * u.space10, u.height / 2 - 4 * u.space10});
  content_report_->AddColumn("nr", 4 * u.space10, AlignCenter);
  content_report_->AddColumn("position", 15 * u.space5, AlignLeft);
  content_report_->AddColumn("name", -1, AlignLeft);
  content_report_->OnReportMouseUpRight(
      [this](const MouseEvent& event) { OnContentReportRight(event); });
  for (tovu::ReportCtrl* report : {container_report_, content_report_}) {
    report->SetFont(font);
    report->SetRules(false, false);
    report->SetLineHeight(2 * u.space10);
  }

  active_ =
      &page_.Add<tovu::CheckBox>(Point{22 * u.space10, ed_row + u.space2 + u.space5}, "active");
  active_->OnCheckBox([this] {
    Changed(editing_.SetActive(active_->IsChecked()));
    ShowContainers();
  });
  start_caption_ = &page_.Add<tovu::StaticText>(Point{28 * u.space10, ed_row + u.space5 + u.space6},
                                                "expected start");
  start_time_ = &page_.Add<tovu::TimeCtrl>(Point{35 * u.space10, ed_row + u.space5},
                                           Size{5 * u.space10, u.ctrlHeight}, "00:00");
  start_time_->ShowSeconds();
  start_time_->OnTimeCtrl([this] {
    Changed(editing_.SetTime(start_time_->Ticks()));
    // A time beyond the hour shows as the last second that it was held to.
    if (const core::Container* container = editing_.SelectedContainer();
        container && container->Time != start_time_->Ticks()) {
      start_time_->SetTicks(container->Time);
    }
  });
  strict_ = &page_.Add<tovu::CheckBox>(
      Point{22 * u.space10 + 37 * u.space5, ed_row + u.space5 + u.space2}, "strict");
  strict_->OnCheckBox([this] { Changed(editing_.SetStrict(strict_->IsChecked())); });
  name_caption_ =
      &page_.Add<tovu::StaticText>(Point{49 * u.space10, ed_row + u.space5 + u.space6}, "name");
  name_field_ = &page_.Add<tovu::MultilineTextCtrl>(Point{52 * u.space10, ed_row + u.space5},
                                                    Size{15 * u.space10, u.ctrlHeight});
  // A name is taken once it is complete, not at every keystroke: each of those would be a file.
  // The fields take their keys and their focus from the window, so the window tells when the
  // typing ends: at Enter, or at a press anywhere else.
  name_field_->OnText([this] { name_typed_ = true; });
  Window& window = page_.GetWindow();
  subscriptions_.Add(window.OnKeyDown.Listen([this](const KeyboardEvent& event) {
    if (event.Key == KeyEnter || event.Key == KeyKpEnter) CommitName();
  }));
  subscriptions_.Add(window.OnMouseDown.Listen([this](const MouseEvent&) {
    if (!name_field_->IsMouseOver()) CommitName();
  }));

  for (tovu::Widget* widget : std::initializer_list<tovu::Widget*>{
           active_, start_caption_, start_time_, strict_, name_caption_, name_field_}) {
    widget->SetFont(font);
  }
  ClearContainerData();
}

ContainersPage::~ContainersPage() {
  for (tovu::Menu* menu : {menu_.Get(), pick_list_.Get()}) {
    if (menu) menu->Destroy();
  }
  if (name_dialog_) name_dialog_->Destroy();
}

void ContainersPage::Refresh() {
  CommitName();
  editing_.Reload();
  ClearContainerData();
  ShowContainers();
}

void ContainersPage::Flush(FlushMoment /*moment*/) { CommitName(); }

void ContainersPage::ShowContainers() {
  container_report_->DeleteAllItems();
  for (const core::Container& container : editing_.Containers()) {
    container_report_->AddStringItem({container.Name});
    container_report_->SetItemForegroundColor(container_report_->GetItemCount() - 1,
                                              container.Active ? Gray20 : Gray50);
  }
  container_report_->Select(editing_.Selected());
}

void ContainersPage::ShowContainerData() {
  content_report_->DeleteAllItems();
  const core::Container* container = editing_.SelectedContainer();
  if (!container) return;
  int number = 0;
  for (const core::ContainerData& entry : container->Data) {
    content_report_->AddStringItem(
        {IntToStr(++number), entry.Random ? "random" : "fixed", entry.Name});
  }
}

void ContainersPage::ClearContainerData() {
  editing_.Select(-1);
  content_report_->DeleteAllItems();
  name_field_->SetText("");
  name_typed_ = false;
  start_time_->SetTicks(0);
  active_->SetChecked(false);
  for (tovu::Widget* widget :
       std::initializer_list<tovu::Widget*>{content_report_, active_, start_caption_, start_time_,
                                            strict_, name_caption_, name_field_}) {
    widget->Disable();
  }
}

void ContainersPage::ShowSelected() {
  const core::Container* container = editing_.SelectedContainer();
  if (!container) return ClearContainerData();
  for (tovu::Widget* widget :
       std::initializer_list<tovu::Widget*>{content_report_, active_, start_caption_, start_time_,
                                            strict_, name_caption_, name_field_}) {
    widget->Enable();
  }
  ShowContainerData();
  active_->SetChecked(container->Active);
  strict_->SetChecked(container->Strict);
  start_time_->SetTicks(container->Time);
  name_field_->SetText(container->Name);
  name_typed_ = false;
}

void ContainersPage::OnContainerReportLeft(const MouseEvent& event) {
  CommitName();
  editing_.Select(event.Index);
  ShowSelected();
}

void ContainersPage::OnContainerReportRight(const MouseEvent& event) {
  // The menu's "remove" acts on the container in the editor, so the mark stays on it alone.
  container_report_->Select(editing_.Selected());
  if (menu_) return;
  CommitName();
  // Read again, so that the choices fit the folder as it is now.
  editing_.Reload();
  const LayoutUnits& u = units_;
  auto& menu = page_.GetWindow().Add<tovu::Menu>(event.ScreenPoint, Size{10 * u.space10, 0});
  menu.SetBackgroundColor(Gray20);
  menu.SetFont(frame_.SetupFont());
  menu.SetChoices({"new", "remove"});
  if (editing_.Containers().empty()) menu.DisableChoice(kRemove);
  if (name_dialog_) menu.DisableChoice(kNew);
  menu_ = menu;
  menu.OnMenu([this, &menu] {
    const int choice = menu.GetSelection();
    menu.Destroy();
    if (choice == kNew) AskForName();
    if (choice == kRemove) RemoveSelected();
  });
}

void ContainersPage::AskForName() {
  if (name_dialog_) return;
  const LayoutUnits& u = units_;
  auto& dialog = page_.GetWindow().Add<tovu::TextEnterDialog>(
      Point{}, Size{30 * u.space10, 20 * u.space10}, "Enter a name");
  dialog.SetCenter(true);
  name_dialog_ = dialog;
  dialog.OnTextEnterDialog([this, &dialog] {
    const bool accepted = dialog.Accept();
    const std::string name = dialog.Text();
    dialog.Destroy();
    if (!accepted) return;
    if (auto made = editing_.New(name); !made) {
      frame_.ShowMessage2("Warning", made.error());
      return;
    }
    program_.cells.CONTAINERCHANGED = true;
    ShowContainers();
    ShowSelected();
  });
}

void ContainersPage::RemoveSelected() {
  if (editing_.Selected() < 0) return frame_.ShowMessage2("Information", "Nothing selected");
  if (auto removed = editing_.RemoveSelected(); !removed) {
    program_.logs.WriteLog("Could not remove container:", removed.error());
    frame_.ShowMessage2("Error", removed.error());
  }
  program_.cells.CONTAINERCHANGED = true;
  ShowContainers();
  ClearContainerData();
}

void ContainersPage::OnContentReportRight(const MouseEvent& event) {
  if (menu_ || !editing_.SelectedContainer()) return;
  const LayoutUnits& u = units_;
  const Point at = event.ScreenPoint;
  auto& menu = page_.GetWindow().Add<tovu::Menu>(at, Size{15 * u.space10, 0});
  menu.SetBackgroundColor(Gray20);
  menu.SetFont(frame_.SetupFont());
  menu.SetChoices(
      {"append message", "insert message", "replace message", "edit position", "remove"});
  menu.SetDivider(kInsert);
  const bool on_row = event.Index >= 0 && event.Index < content_report_->GetItemCount();
  const bool empty = content_report_->GetItemCount() == 0;
  if (empty) menu.DisableChoice(kInsert);
  // Without a row under the pointer there is nothing to replace, reposition or remove.
  for (int choice : {kReplace, kEditPosition, kRemoveEntry}) {
    if (empty || !on_row) menu.DisableChoice(choice);
  }
  const int row = on_row ? event.Index : 0;
  const std::string selected = editing_.SelectedContainer()->Name;
  menu_ = menu;
  menu.OnMenu([this, &menu, at, row, selected] {
    const int choice = menu.GetSelection();
    menu.Destroy();
    if (!StillSelected(selected)) return;
    switch (choice) {
      case kAppend:
        return PickMessage(at, [this](const std::string& name) { return editing_.Append(name); });
      case kInsert:
        return PickMessage(
            at, [this, row](const std::string& name) { return editing_.Insert(row, name); });
      case kReplace:
        return PickMessage(
            at, [this, row](const std::string& name) { return editing_.Replace(row, name); });
      case kEditPosition:
        return PickPosition(at, row);
      case kRemoveEntry:
        Changed(editing_.Delete(row));
        return ShowContainerData();
      default:
        return;
    }
  });
}

void ContainersPage::PickMessage(Point at, std::function<Result<>(const std::string&)> chosen) {
  const LayoutUnits& u = units_;
  auto& list = page_.GetWindow().Add<tovu::Menu>(at, Size{20 * u.space10, 0});
  list.SetBackgroundColor(Gray20);
  list.SetFont(frame_.SetupFont());
  list.SetChoices(editing_.MessageNames());
  pick_list_ = list;
  const std::string selected = editing_.SelectedContainer()->Name;
  list.OnMenu([this, &list, chosen = std::move(chosen), selected] {
    const std::string name = list.GetSelectionString();
    list.Destroy();
    if (name.empty() || !StillSelected(selected)) return;
    Changed(chosen(name));
    ShowContainerData();
  });
}

void ContainersPage::PickPosition(Point at, int row) {
  const core::Container* container = editing_.SelectedContainer();
  if (row >= std::ssize(container->Data)) return;
  const LayoutUnits& u = units_;
  auto& list = page_.GetWindow().Add<tovu::Menu>(at, Size{10 * u.space10, 0});
  list.SetBackgroundColor(Gray20);
  list.SetFont(frame_.SetupFont());
  list.SetChoices({"fixed", "random"});
  list.SetSelection(container->Data[row].Random ? 1 : 0);
  pick_list_ = list;
  const std::string selected = container->Name;
  list.OnMenu([this, &list, row, selected] {
    const int choice = list.GetSelection();
    list.Destroy();
    if (choice < 0 || !StillSelected(selected)) return;
    Changed(editing_.SetRandom(row, choice == 1));
    ShowContainerData();
  });
}

void ContainersPage::CommitName() {
  if (!name_typed_) return;
  name_typed_ = false;
  const core::Container* container = editing_.SelectedContainer();
  if (!container) return;
  if (auto renamed = editing_.Rename(name_field_->Text()); !renamed) {
    frame_.ShowMessage2("Warning", renamed.error());
  } else {
    program_.cells.CONTAINERCHANGED = true;
  }
  ShowContainers();
  if (const core::Container* now = editing_.SelectedContainer()) name_field_->SetText(now->Name);
}

void ContainersPage::Changed(const Result<>& result) {
  if (result) {
    program_.cells.CONTAINERCHANGED = true;
    return;
  }
  program_.logs.WriteLog("Could not save container:", result.error());
  frame_.ShowMessage2("Error", result.error());
}

bool ContainersPage::StillSelected(const std::string& name) const {
  const core::Container* container = editing_.SelectedContainer();
  return container && container->Name == name;
}

}  // namespace vexo::app::config
