#include "vexo/config/setup_page.h"

#include "gui/tovu/button.h"
#include "gui/tovu/static_box.h"
#include "libs/funcs/numbers.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

const Stringlist kSampleRates = {"44100", "48000", "96000", "192000"};
const Stringlist kPorts = {"25", "465", "587", "2525"};
const Stringlist kAuthentications = {"NONE", "STARTTLS", "TLS/SSL"};
constexpr int kRadioChoiceHeight = 25;  // Not scaled.

}  // namespace

SetupPage::SetupPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      controls_(program_, units_, frame.SetupFont(), page),
      restart_(program_) {
  BuildAudioBox(page);
  BuildCommonBox(page);
}

tovu::StaticText& SetupPage::AddText(tovu::NotebookPage& page, Point at, std::string text) {
  auto& caption = page.Add<tovu::StaticText>(at, std::move(text));
  caption.SetFont(frame_.SetupFont());
  return caption;
}

void SetupPage::BuildAudioBox(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  auto& box = page.Add<tovu::StaticBox>(
      Point{u.space5, u.space10}, Size{u.width - u.space10, 27 * u.space10}, "audiocard settings");
  box.SetFont(frame_.SetupFont());
  box.SetLabelColor(kBlue);

  const int x0 = u.borderSpace;
  const int ya = u.space10 + 7 * u.space5;
  const int dr = u.ctrlHeight + 5 * u.space5 - u.space10;
  const int yi = ya + 3 * dr + 3 * u.space10;
  const auto add_field = [&](Field field, std::string caption, int y, int width) {
    AddText(page, {x0, y + u.space3}, std::move(caption));
    auto& display =
        page.Add<tovu::DisplayCtrl>(Point{x0 + 10 * u.space10, y}, Size{width, u.ctrlHeight});
    display.SetFont(frame_.SetupFont());
    display.SetBackgroundColor(Gray30);
    auto& button = page.Add<tovu::Button>(Point{x0 + 10 * u.space10 + width, y},
                                          Size{u.ctrlHeight, u.ctrlHeight});
    button.SetSymbol(SIGN_OPEN);
    subscriptions_.Add(display.OnDisplayCtrlLeft([this, field] { DevicePickList(field, true); }));
    subscriptions_.Add(button.OnButton([this, field] { DevicePickList(field, false); }));
    displays_[field] = &display;
  };
  add_field(kBufferSize, "buffer size", ya, 5 * u.space10);
  add_field(kSrate, "samplerate", ya + dr, 8 * u.space10);
  add_field(kApi, "selected api", ya + 2 * dr, 8 * u.space10);
  useDefaultSound_ = &page.Add<tovu::CheckBox>(Point{x0, ya + 3 * dr}, "use default soundcard");
  useDefaultSound_->SetFont(frame_.SetupFont());
  add_field(kInput, "input device", yi, 29 * u.space10);
  auto& restart = page.Add<tovu::Button>(Point{x0 + 45 * u.space10, yi + u.ctrlHeight / 2 + 7},
                                         Size{14 * u.space5, u.ctrlHeight}, "restart");
  restart.SetFont(frame_.SetupFont());
  add_field(kOutput, "output device", yi + dr, 29 * u.space10);
  subscriptions_.Add(restart.OnButton([this] { OnRestartBtn(); }));
  ShowSoundCard();
}

void SetupPage::ShowSoundCard() {
  const core::SettingsClass& settings = program_.settings;
  // A stored API that this machine lacks, such as the factory "MME", shows as the one that the
  // library would use.
  const DeviceTables& tables = program_.device_tables;
  const bool known = tables.APIS.empty() || Contains(tables.APIS, settings.API);
  displays_[kApi]->SetText(known || tables.DefaultApi.empty() ? settings.API : tables.DefaultApi);
  displays_[kBufferSize]->SetText(std::to_string(settings.BufferSize));
  displays_[kSrate]->SetText(std::to_string(FloatToInt(settings.Srate)));
  displays_[kInput]->SetText(settings.InputDeviceName);
  displays_[kOutput]->SetText(settings.OutputDeviceName);
  useDefaultSound_->SetChecked(settings.UseDefault);
}

void SetupPage::BuildCommonBox(tovu::NotebookPage& page) {
  const LayoutUnits& u = units_;
  auto& box = page.Add<tovu::StaticBox>(
      Point{u.space5, 59 * u.space5}, Size{u.width - u.space10, 37 * u.space5}, "common settings");
  box.SetFont(frame_.SetupFont());
  box.SetLabelColor(kBlue);

  using core::SettingsClass;
  const int x0 = u.borderSpace;
  const int yc = 59 * u.space5 + 3 * u.space10;
  const auto add_check = [&](std::string_view caption, bool SettingsClass::*field, int row,
                             SettingControls::Effect effect = {}) {
    controls_.Add(
        {.kind = RowKind::kCheck, .caption = caption, .field = field, .gate = Gate::kNone},
        {x0, yc + row * 3 * u.space10}, std::move(effect));
  };
  add_check("check for updates", &SettingsClass::UpdateCheck, 0);
  add_check("display top down", &SettingsClass::DisplayTopDown, 1,
            [this] { program_.main_window.SetDisplayTopDown(program_.settings.DisplayTopDown); });
  add_check("show backup player list", &SettingsClass::ShowPlayerList, 2,
            [this] { program_.main_window.UpdatePlaylistView(); });
  add_check("use last size at startup", &SettingsClass::UseLastSize, 3,
            [this] { OnLastSizeCheck(); });
  add_check("high priority active", &SettingsClass::HighPriority, 4,
            [this] { platform::SetHighPriority(program_.settings.HighPriority); });

  const int xm = x0 + 20 * u.space10;
  const int dm = u.ctrlHeight + 3 * u.space5;
  AddText(page, {xm, yc + 5}, "mail server");
  AddMailField(page, {xm + 13 * u.space5, yc}, tovu::SINGLELINE, program_.settings.Mailserver,
               &SettingsClass::Mailserver);
  AddText(page, {xm, yc + dm + u.space5}, "username");
  AddMailField(page, {xm + 13 * u.space5, yc + dm}, tovu::SINGLELINE,
               program_.settings.MailServerUsername, &SettingsClass::MailServerUsername);
  AddText(page, {xm, yc + 2 * dm + u.space5}, "password");
  AddMailField(page, {xm + 13 * u.space5, yc + 2 * dm}, tovu::PASSWORD,
               program_.settings.MailServerPassword, &SettingsClass::MailServerPassword);

  porttext_ = &AddRadio(page, {xm + 47 * u.space10, yc - u.space5}, "port", kPorts);
  porttext_->SetStringSelection(std::to_string(program_.settings.MailServerport));
  authtext_ = &AddRadio(page, {xm + 57 * u.space10, yc - u.space5}, "auth.", kAuthentications);
  authtext_->SetStringSelection(program_.settings.MailAuthentication);
  subscriptions_.Add(porttext_->OnRadioBox([this] { OnPortText(); }));
  subscriptions_.Add(authtext_->OnRadioBox([this] { OnAuthText(); }));
}

tovu::MultilineTextCtrl& SetupPage::AddMailField(tovu::NotebookPage& page, Point at,
                                                 tovu::TextAlign mode, const std::string& text,
                                                 std::string core::SettingsClass::*field) {
  auto& control = page.Add<tovu::MultilineTextCtrl>(
      at, Size{35 * units_.space10, units_.ctrlHeight}, text, mode);
  control.SetFont(frame_.SetupFont());
  subscriptions_.Add(
      control.OnText([this, &control, field] { program_.settings.*field = control.Text(); }));
  return control;
}

tovu::RadioBox& SetupPage::AddRadio(tovu::NotebookPage& page, Point at, std::string label,
                                    Stringlist choices) {
  auto& radio = page.Add<tovu::RadioBox>(at, Size{9 * units_.space10, 25 * units_.space5},
                                         AlignLeft, std::move(label));
  radio.SetFont(frame_.SetupFont());
  radio.SetLabelColor(kBlue);
  radio.SetBorder(true);
  radio.SetAutoSize(false);
  radio.SetAlignment(VerticalAlign);
  radio.SetChoiceHeight(kRadioChoiceHeight);
  radio.SetChoices(std::move(choices));  // The first is selected until a stored value matches.
  return radio;
}

// The common settings.

void SetupPage::OnLastSizeCheck() {
  core::SettingsClass& settings = program_.settings;
  if (settings.UseLastSize) return;  // The main window stores its size as it is resized.
  settings.WindowSizeW = 53 * units_.space10;
  settings.WindowSizeH = 40 * units_.space10;
  settings.WindowPosition = {static_cast<int>((settings.ScreenWidth - settings.WindowSizeW) / 2),
                             static_cast<int>((settings.ScreenHeight - settings.WindowSizeH) / 2)};
  program_.events.resizewindow.Fire();
}

void SetupPage::OnPortText() {
  core::SettingsClass& settings = program_.settings;
  settings.MailServerport = StrToInt(porttext_->GetStringSelection());
  const auto implied = [&]() -> std::string_view {
    if (settings.MailServerport == 465) return "TLS/SSL";
    if (settings.MailServerport == 587) return "STARTTLS";
    return "";
  }();
  if (!implied.empty()) {
    authtext_->SetStringSelection(implied);
    settings.MailAuthentication = implied;
  }
}

void SetupPage::OnAuthText() {
  core::SettingsClass& settings = program_.settings;
  settings.MailAuthentication = authtext_->GetStringSelection();
  const bool encrypted = settings.MailServerport == 465 || settings.MailServerport == 587;
  if (encrypted && (settings.MailServerUsername.empty() || settings.MailServerPassword.empty())) {
    frame_.ShowMessageSized(
        "message",
        "You're using an encrypted port.\nbut haven't supplied a username and/or password!",
        {40, 30});
  }
}

// The sound card.

void SetupPage::DevicePickList(Field field, bool from_display) {
  if (menus_[field]) {
    menus_[field]->Destroy();  // A second press closes the list.
    return;
  }
  const core::SettingsClass& settings = program_.settings;
  tovu::DisplayCtrl& display = *displays_[field];
  if (field == kBufferSize && from_display) display.SetText(std::to_string(settings.BufferSize));

  const bool devices = field == kInput || field == kOutput;
  const Point at = display.Position();
  auto& menu = frame_.GetWindow().Add<tovu::Menu>(
      Point{at.X, at.Y + units_.ctrlHeight},
      Size{units_.ctrlHeight + (devices ? 29 : 8) * units_.space10, 8 * units_.space10});
  menu.SetFont(frame_.SetupFont());
  menu.SetChoices(Choices(field));
  const auto preselected = [&]() -> std::string {
    switch (field) {
      case kBufferSize:
        return std::to_string(settings.BufferSize);
      case kSrate:
        return std::to_string(FloatToInt(settings.Srate));
      case kApi:
        return from_display ? settings.API : display.Text();
      default:
        return display.Text();
    }
  }();
  menu.SetSelectionString(preselected);
  menus_[field] = menu;
  subscriptions_.Add(menu.OnMenu([this, field] {
    if (!menus_[field]) return;
    const std::string choice = menus_[field]->GetSelectionString();
    menus_[field]->Destroy();
    if (!choice.empty()) OnPick(field, choice);
  }));
}

Stringlist SetupPage::Choices(Field field) const {
  switch (field) {
    case kBufferSize:
      // By the rate shown, which the restart takes with it.
      return editing::BufferSizes(StrToFloat(displays_[kSrate]->Text()));
    case kSrate:
      return kSampleRates;
    case kApi:
      return program_.device_tables.APIS;
    case kInput:
      return DeviceNames(core::Direction::kInput);
    case kOutput:
      return DeviceNames(core::Direction::kOutput);
    case kFieldCount:
      break;
  }
  return {};
}

Stringlist SetupPage::DeviceNames(core::Direction direction) const {
  Stringlist names;
  const core::DeviceTable& table = program_.device_tables.DEVICES;
  const auto found = table.find(displays_[kApi]->Text());
  if (found == table.end()) return names;
  for (const core::AudioDevice& device : found->second) {
    if (device.Serves(direction)) names.push_back(device.Name);
  }
  return names;
}

void SetupPage::OnPick(Field field, const std::string& choice) {
  const std::string shown = displays_[field]->Text();
  displays_[field]->SetText(choice);
  if (field == kSrate) {
    tovu::DisplayCtrl& size = *displays_[kBufferSize];
    size.SetText(
        std::to_string(editing::AtLeastOneBlock(StrToFloat(choice), StrToInt(size.Text()))));
  } else if (field == kApi && choice != shown) {
    displays_[kInput]->SetText("");
    displays_[kOutput]->SetText("");
  }
}

void SetupPage::OnRestartBtn() {
  const editing::AudioChoice choice{.api = displays_[kApi]->Text(),
                                    .input = displays_[kInput]->Text(),
                                    .output = displays_[kOutput]->Text(),
                                    .srate = StrToFloat(displays_[kSrate]->Text()),
                                    .buffer_size = StrToInt(displays_[kBufferSize]->Text()),
                                    .use_default = useDefaultSound_->IsChecked()};
  // The window open at the restart's end shows its outcome, be it this one or another.
  const std::optional<std::string> refused = restart_.Press(choice, {});
  if (refused) frame_.ShowMessage2("message", *refused);
}

}  // namespace vexo::app::config
