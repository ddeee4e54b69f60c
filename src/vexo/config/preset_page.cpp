#include "vexo/config/preset_page.h"

#include "gui/tovu/static_box.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

constexpr std::string_view kWeekdays[] = {"monday", "tuesday",  "wednesday", "thursday",
                                          "friday", "saturday", "sunday"};
constexpr int kIdentityBytes = 20;
constexpr int kRowHeight = 18;  // Of the planner's lists, at scale 1.

/// Moves a pop-up of `height` up by `shift` where it would reach below `bottom`.
int AboveEdge(int y, int height, int bottom, int shift) {
  return y + height > bottom ? y - shift : y;
}

}  // namespace

PresetPage::PresetPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      presets_(program_.settings, program_.store),
      controls_(program_, units_, frame.SetupFont(), page),
      clock_hooks_(std::make_shared<PresetClockHooks>()) {
  BuildPresetBox(page);
  BuildIdentityBox(page);
  BuildPlannerBox(page);

  const core::SettingsClass& settings = program_.settings;
  idTextCtrl_->SetText(settings.Identity);
  defaultPreset_->SetText(settings.DefaultPreset);
  curPreset_->SetText(settings.PresetName);
  for (const std::string_view day : kWeekdays) weekReport_->AddStringItem({std::string(day)});
  SelectTime(program_.cells.currentDay, program_.cells.currentHour);
  ShowPlannerEnabled();

  subscriptions_.Add(
      weekReport_->OnReportMouseUpLeft([this](const MouseEvent&) { OnWeekReportLeft(); }));
  // A right click means nothing here, so the mark stays on the day that the hour menu acts on.
  subscriptions_.Add(weekReport_->OnReportMouseUpRight(
      [this](const MouseEvent&) { weekReport_->Select(chosenDay_); }));
  subscriptions_.Add(presetList_->OnReportMouseUpRight(
      [this](const MouseEvent& event) { OnPresetListRight(event); }));

  clock_hooks_->showTime = [this](int day, int hour) { SelectTime(day, hour); };
  clock_hooks_->showPreset = [this] {
    ShowSettings();
    frame_.ApplySettingsToControls();
  };
  program_.cells.presetClock = clock_hooks_;
}

void PresetPage::ShowSettings() { curPreset_->SetText(program_.settings.PresetName); }

// Layout.

tovu::Button& PresetPage::AddButton(tovu::NotebookPage& page, Point at, std::string text) {
  auto& button =
      page.Add<tovu::Button>(at, Size{14 * units_.space5, units_.ctrlHeight}, std::move(text));
  button.SetFont(frame_.SetupFont());
  return button;
}

void PresetPage::BuildPresetBox(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();
  auto& box = page.Add<tovu::StaticBox>(
      Point{u.space5, u.space10}, Size{u.width - u.space10, 14 * u.space5}, "preset settings");
  box.SetFont(font);
  box.SetLabelColor(kBlue);

  const int y1 = 5 * u.space10;
  defaultPreset_ =
      &page.Add<tovu::DisplayCtrl>(Point{u.borderSpace, y1}, Size{u.ctrlWidth, u.ctrlHeight});
  defaultPreset_->SetFont(font);
  defaultPreset_->SetBackgroundColor(Gray30);
  controls_.AddCaption("default preset", {u.borderSpace, y1}, u.ctrlWidth + u.ctrlHeight);
  auto& psChoice = page.Add<tovu::Button>(Point{u.borderSpace + u.ctrlWidth, y1},
                                          Size{u.ctrlHeight, u.ctrlHeight});
  psChoice.SetSymbol(SIGN_OPEN);
  subscriptions_.Add(defaultPreset_->OnDisplayCtrlLeft([this] { PresetSelect(); }));
  subscriptions_.Add(psChoice.OnButton([this] { PresetSelect(); }));

  const int x2 = u.borderSpace + u.ctrlWidth + u.Scaled(52);
  psTextCtrl_ = &page.Add<tovu::MultilineTextCtrl>(Point{x2, y1}, Size{u.ctrlWidth, u.ctrlHeight});
  psTextCtrl_->SetFont(font);
  psTextCtrl_->SetBackgroundColor(Gray30);
  controls_.AddCaption("new preset name", {x2, y1}, u.ctrlWidth);

  const int x3 = x2 + u.ctrlWidth + u.space2;
  auto& save = AddButton(page, {x3, y1}, "save");
  auto& import = AddButton(page, {x3 + 10 * u.space10, y1}, "import");
  psExportBtn_ = &AddButton(page, {x3 + 10 * u.space10 + 15 * u.space5, y1}, "export");
  psRemoveBtn_ = &AddButton(page, {x3 + 10 * u.space10 + 30 * u.space5, y1}, "remove");
  auto& reset = AddButton(page, {x3 + 10 * u.space10 + 45 * u.space5, y1}, "reset");
  subscriptions_.Add(save.OnButton([this] { OnPsSaveBtn(); }));
  subscriptions_.Add(import.OnButton([this] { OnPsImportBtn(); }));
  subscriptions_.Add(psExportBtn_->OnButton(
      [this] { OpenFileMenu(*psExportBtn_, &PresetPage::OnPsExportChoice); }));
  subscriptions_.Add(psRemoveBtn_->OnButton(
      [this] { OpenFileMenu(*psRemoveBtn_, &PresetPage::OnPsRemoveChoice); }));
  subscriptions_.Add(reset.OnButton([this] { OnPsResetBtn(); }));
}

void PresetPage::BuildIdentityBox(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();
  const int y1 = 5 * u.space10;
  auto& box = page.Add<tovu::StaticBox>(Point{u.space5, y1 + 3 * u.space10},
                                        Size{u.width - u.space10, 14 * u.space5}, "vexo identity");
  box.SetFont(font);
  box.SetLabelColor(kBlue);

  const int y2 = y1 + 7 * u.space10;
  const int width = 20 * u.space10;
  idTextCtrl_ =
      &page.Add<tovu::MultilineTextCtrl>(Point{u.borderSpace, y2}, Size{width, u.ctrlHeight});
  idTextCtrl_->SetFont(font);
  idTextCtrl_->SetBackgroundColor(Gray30);
  idTextCtrl_->SetMaxLength(kIdentityBytes);
  controls_.AddCaption("current identity (max. 20 char.)", {u.borderSpace, y2}, width);
  auto& save = AddButton(page, {u.borderSpace + width + u.space2, y2}, "save");
  subscriptions_.Add(save.OnButton([this] { OnIdSaveBtn(); }));
}

void PresetPage::BuildPlannerBox(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  const FontPtr& font = frame_.SetupFont();
  const int y2 = 12 * u.space10;
  const int y3 = y2 + 3 * u.space10;
  auto& box = page.Add<tovu::StaticBox>(Point{u.space5, y3},
                                        Size{u.width - u.space10, u.height - y3 - 17 * u.space5},
                                        "preset planner");
  box.SetFont(font);
  box.SetLabelColor(kBlue);

  const int y4 = y3 + 3 * u.space10;
  weekReport_ =
      &page.Add<tovu::ReportCtrl>(Point{u.borderSpace, y4}, Size{u.ctrlWidth, 35 * u.space5});
  weekReport_->SetFont(font);
  weekReport_->SetRounding(0);
  weekReport_->SetLineHeight(u.Scaled(kRowHeight));
  weekReport_->AddColumn("day", -1);

  const int x5 = u.borderSpace + u.ctrlWidth + u.space2;
  presetList_ = &page.Add<tovu::ReportCtrl>(
      Point{x5, y4}, Size{u.width - u.space10 - x5, u.height - y4 - 19 * u.space5});
  presetList_->SetFont(font);
  presetList_->SetRounding(0);
  presetList_->SetLineHeight(u.Scaled(kRowHeight));
  presetList_->AddColumn("hour", 5 * u.space10, AlignCenter);
  presetList_->AddColumn("preset", -1);
  presetList_->SetVerticalScrollBar(u.space10);

  using core::SettingsClass;
  controls_.Add({.kind = RowKind::kCheck,
                 .caption = "preset planner active",
                 .field = &SettingsClass::SceduleActive,
                 .gate = Gate::kNone},
                {u.borderSpace, y4 + 19 * u.space10}, [this] { ShowPlannerEnabled(); });

  const int y5 = y4 + 23 * u.space10;
  wsText1_ = &page.Add<tovu::StaticText>(Point{u.borderSpace, y5 + u.space2}, "check at");
  wsText1_->SetFont(font);
  sceduleSwitch_ = &dynamic_cast<tovu::ChoiceButton&>(
      controls_.Add({.kind = RowKind::kSteps,
                     .field = &SettingsClass::SceduleSwitch,
                     .first = 0,
                     .last = 59,
                     .gate = Gate::kNone},
                    {u.borderSpace + 5 * u.space10, y5}, {6 * u.space10, u.ctrlHeight}));
  wsText2_ =
      &page.Add<tovu::StaticText>(Point{3 * u.space5 + 11 * u.space10, y5 + u.space2}, "minutes");
  wsText2_->SetFont(font);

  const int yc = y5 + 5 * u.space10;
  curPreset_ =
      &page.Add<tovu::DisplayCtrl>(Point{u.borderSpace, yc}, Size{u.ctrlWidth, u.ctrlHeight});
  curPreset_->SetFont(font);
  controls_.AddCaption("current preset", {u.borderSpace, yc}, u.ctrlWidth);
}

// The preset box.

template <typename T>
bool PresetPage::Succeeded(const Result<T>& outcome) {
  if (!outcome) frame_.ShowMessage2("message", outcome.error());
  return outcome.has_value();
}

void PresetPage::PresetSelect() {
  if (psMenu_) return;
  const Point at = defaultPreset_->Position();
  auto& menu = frame_.GetWindow().Add<tovu::Menu>(Point{at.X, at.Y + units_.ctrlHeight},
                                                  Size{units_.ctrlWidth, 30 * units_.space10});
  menu.SetFont(frame_.SetupFont());
  menu.SetBackgroundColor(Gray30);
  menu.SetChoices(program_.store.GetPresets());
  menu.SetSelectionString(program_.settings.PresetName);
  psMenu_ = menu;
  subscriptions_.Add(menu.OnMenu([this] { OnPresetChoice(); }));
}

void PresetPage::OnPresetChoice() {
  const std::string name = psMenu_ ? psMenu_->GetSelectionString() : "";
  if (psMenu_) psMenu_->Destroy();
  if (name.empty()) return;

  core::SettingsClass& settings = program_.settings;
  defaultPreset_->SetText(name);
  settings.DefaultPreset = name;
  if (settings.SceduleActive) return;  // The planner decides what is loaded.
  program_.store.ReloadPreset(settings, name);
  TakePreset();
  program_.store.SaveConfig(settings);
}

void PresetPage::TakePreset() {
  ShowSettings();
  frame_.ApplySettingsToControls();
  program_.Send("setpreset");  // The whole preset in one command, whatever BLOCKSND says.
}

void PresetPage::OnPsSaveBtn() {
  if (Succeeded(presets_.SaveAs(psTextCtrl_->Text()))) psTextCtrl_->SetText("");
}

void PresetPage::OnPsImportBtn() {
  const std::string& last = program_.cells.lastDir;
  tovu::FileSearch* dialog = frame_.OpenFileDlg(Size{119 * units_.space5, 55 * units_.space10},
                                                last.empty() ? "./" : last, Stringlist{"set"});
  if (!dialog) return;
  subscriptions_.Add(dialog->OnFileSearch([this, dialog] { OnPsImportResult(*dialog); }));
}

void PresetPage::OnPsImportResult(const tovu::FileSearch& dialog) {
  program_.cells.lastDir = dialog.DirPath();
  const Result<bool> imported = presets_.Import(dialog.FilePath());
  // Also with the planner on: the next save would otherwise write the old values over the file.
  if (Succeeded(imported) && *imported) TakePreset();
}

void PresetPage::OpenFileMenu(const tovu::Button& beside,
                              void (PresetPage::*chosen)(const std::string&)) {
  if (psMenu_) return;
  const Point at = beside.Position();
  const Size size{13 * units_.space10, 30 * units_.space10};
  auto& menu = frame_.GetWindow().Add<tovu::Menu>(
      Point{at.X + beside.GetSize().W - size.W, at.Y + units_.ctrlHeight}, size);
  menu.SetFont(frame_.SetupFont());
  menu.SetChoices(presets_.PresetFiles());
  psMenu_ = menu;
  subscriptions_.Add(menu.OnMenu([this, chosen] {
    const std::string name = psMenu_ ? psMenu_->GetSelectionString() : "";
    if (psMenu_) psMenu_->Destroy();
    if (!name.empty()) (this->*chosen)(name);
  }));
}

void PresetPage::OnPsExportChoice(const std::string& name) {
  Succeeded(presets_.Export(name, platform::GetHomePath()));
}

void PresetPage::OnPsRemoveChoice(const std::string& name) {
  const Result<> removed = presets_.Remove(name);
  if (!removed && removed.error() == editing::PresetEditing::kInUse) {
    frame_.ShowMessageSized("message", removed.error(), {40, 30});
    return;
  }
  Succeeded(removed);
}

void PresetPage::OnPsResetBtn() {
  const Result<bool> reset = presets_.Reset();
  if (Succeeded(reset) && *reset) TakePreset();
}

void PresetPage::OnIdSaveBtn() {
  const Result<> saved = presets_.SaveIdentity(idTextCtrl_->Text());
  program_.main_window.ShowIdentity(program_.settings.Identity);
  Succeeded(saved);
}

// The planner.

void PresetPage::ShowPlannerEnabled() {
  const bool active = program_.settings.SceduleActive;
  for (tovu::Widget* control : std::initializer_list<tovu::Widget*>{
           weekReport_, presetList_, sceduleSwitch_, wsText1_, wsText2_}) {
    control->SetEnabled(active);
  }
}

void PresetPage::ShowDay(int day) {
  presetList_->DeleteAllItems();
  for (int hour = 0; hour < kHoursPerDay; ++hour) {
    presetList_->AddStringItem({std::to_string(hour), presets_.Planned(day, hour)});
  }
}

void PresetPage::OnWeekReportLeft() {
  chosenDay_ = weekReport_->GetSelection();
  if (chosenDay_ < 0) return;
  ShowDay(chosenDay_);
}

void PresetPage::SelectTime(int day, int hour) {
  weekReport_->Select(day);
  chosenDay_ = weekReport_->GetSelection();
  ShowDay(day);
  presetList_->Select(hour);
  presetList_->Focus(hour);
}

void PresetPage::OnPresetListRight(const MouseEvent& event) {
  // A new menu at each click: one left open closes itself at this click.
  const int day = weekReport_->GetSelection();
  const int hour = event.Index;
  const Size size{10 * units_.space10, 5 * units_.space10};
  const Point at = event.ScreenPoint;
  auto& menu = frame_.GetWindow().Add<tovu::Menu>(
      Point{at.X, AboveEdge(at.Y, size.H, units_.height - units_.space5, size.H)}, size);
  menu.SetFont(frame_.SetupFont());
  menu.SetChoices({"edit", "remove"});
  scedMenu_ = menu;
  subscriptions_.Add(menu.OnMenu([this, day, hour] { OnPlannerMenu(day, hour); }));
}

void PresetPage::OnPlannerMenu(int day, int hour) {
  if (!scedMenu_) return;
  const std::string choice = scedMenu_->GetSelectionString();
  const Point at = scedMenu_->Position();
  if (choice == "edit") {
    if (listEnter_) return;  // The menu stays until a click elsewhere.
    const int side = 20 * units_.space10;
    auto& dialog = frame_.GetWindow().Add<tovu::ListitemDialog>(
        Point{at.X, AboveEdge(at.Y, side, units_.height - units_.space5, side)}, Size{side, side},
        "select preset");
    dialog.SetFont(frame_.SetupFont());
    dialog.SetChoices(program_.store.GetPresets());
    const std::string planned = presets_.Planned(day, hour);
    if (!planned.empty()) dialog.SetStringSelection(planned);
    listEnter_ = dialog;
    subscriptions_.Add(dialog.OnListitemDialog([this, day, hour] { OnPresetDialog(day, hour); }));
  } else if (choice == "remove" && presets_.SetPlanned(day, hour, "")) {
    if (weekReport_->GetSelection() == day) presetList_->SetItemText(hour, 1, "");
  }
  scedMenu_->Destroy();
}

void PresetPage::OnPresetDialog(int day, int hour) {
  if (!listEnter_) return;
  const std::string name = listEnter_->GetStringSelection();
  listEnter_->Destroy();
  if (name.empty() || !presets_.SetPlanned(day, hour, name)) return;
  // The day list may show another day by now.
  if (weekReport_->GetSelection() == day) presetList_->SetItemText(hour, 1, name);
}

}  // namespace vexo::app::config
