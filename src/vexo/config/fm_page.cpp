#include "vexo/config/fm_page.h"

#include "gui/tovu/button.h"
#include "gui/tovu/static_box.h"
#include "libs/zorb/pty.h"
#include "vexo/choice_lists.h"
#include "vexo/config/encoder_controls.h"

namespace vexo::app::config {
namespace {

using namespace zunt;
using core::SettingsClass;

// The texts' limits: the characters that the RDS groups carry, a byte each on air; the bytes of
// the code and of room for five frequencies.
constexpr int kPsCharacters = 8;
constexpr int kPiBytes = 4;
constexpr int kAltfreqBytes = 100;
constexpr int kRadiotextCharacters = 64;

}  // namespace

FmPage::FmPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      page_(page),
      controls_(program_, frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  EncoderControls& encoder = frame.Encoder();
  const auto add = [&](const SettingRow& row, Point at, SettingControls::Effect effect = {}) {
    return &controls_.Add(row, at, std::move(effect));
  };
  const auto caption = [&](Control* control) -> Control* { return controls_.CaptionOf(*control); };

  Styled(page.Add<tovu::StaticBox>(Point{u.space10, u.space10},
                                   Size{u.width - 2 * u.space10, 6 * u.ctrlStep + u.space10},
                                   "fm"));

  // The left column. "fm processing active" writes the encoder mode, which the am page shares, in
  // its own handler.
  const int top = u.space10 + 9 * u.space5;
  encoder.fmCheck = static_cast<tovu::CheckBox*>(
      add({.kind = RowKind::kCheck, .caption = "fm processing active", .key = "encodermode"},
          {3 * u.space5, top}, [this] { OnFmCheck(frame_.Encoder().fmCheck->IsChecked()); }));
  encoder.outputSelection = static_cast<tovu::CheckBox*>(add({.kind = RowKind::kCheck,
                                                              .caption = "mono",
                                                              .field = &SettingsClass::OutputMode,
                                                              .inverse = true,
                                                              .key = "outputmode"},
                                                             {3 * u.space5, top + u.ctrlStep},
                                                             [this] { OnOutputSelection(); }));
  Control* base_filter = add({.kind = RowKind::kSteps,
                              .caption = "baseband cutoff frequency.(Hz)",
                              .field = &SettingsClass::FmBaseFltr,
                              .first = 10000,
                              .last = 15000,
                              .step = 100,
                              .key = "basefltr"},
                             {3 * u.space5, top + u.ctrlStep + 6 * u.space10});

  // The composite peak control.
  auto& peak_box = Styled(page.Add<tovu::StaticBox>(
      Point{2 * u.space5 + 25 * u.space10, 2 * u.space10},
      Size{u.space10 + 2 * u.boxStep + u.space3, u.ctrlHeight + 7 * u.space5 + u.space10},
      "peak control"));
  const int xp = 4 * u.space5 + 25 * u.space10 - u.space6;
  Control* peak_on =
      add({.kind = RowKind::kCheck,
           .caption = "peak control active",
           .field = &SettingsClass::FmPeakOn,
           .key = "fmpeakon"},
          {xp, 5 * u.space10 + u.space3}, [this] { frame_.UpdateEncoderControls(); });
  Control* clipping = add({.kind = RowKind::kFloatList,
                           .caption = "clipping (dB)",
                           .field = &SettingsClass::Slevel,
                           .list = &choices::sctrllevels,
                           .factor = 10,
                           .key = "slevel"},
                          {xp + u.boxStep + 8 * u.space2 - 3 * u.space5, 5 * u.space10});

  auto& pre_em_text = Styled(page.Add<tovu::StaticText>(
      Point{26 * u.space10 + 4 * u.space2, 11 * u.space10}, "preemphasis"));
  auto& pre_em = dynamic_cast<tovu::RadioBox&>(controls_.Add(
      {.kind = RowKind::kRadio,
       .field = &SettingsClass::PreEm,
       .choices = {"off", "50 μsec", "75 μsec"},
       .index_map = {0, 50, 75},
       .key = "preem"},
      {33 * u.space10, 11 * u.space10 - 4 * u.space2}, {22 * u.space10, u.fontHeight + 4}));
  pre_em.SetChoiceWidth(60);  // Not scaled: the texts are that wide at every scale.
  pre_em.SetAutoSize(true);

  // The pilot and the fm output.
  const int yp = 10 * u.space10 + u.ctrlHeight + 7 * u.space5;
  Control* pilot_shift = add({.kind = RowKind::kSteps,
                              .caption = "pilot shift (Hz)",
                              .field = &SettingsClass::PilotShift,
                              .first = -20,
                              .last = 20,
                              .key = "pilotshift"},
                             {27 * u.space10, yp});
  Control* pilot_level = add({.kind = RowKind::kSteps,
                              .caption = "pilot level (%)",
                              .field = &SettingsClass::PilotLevel,
                              .first = -30,
                              .last = 50,
                              .key = "pilotlevel"},
                             {27 * u.space10 + u.boxStep, yp});
  Control* mpx_vol = add({.kind = RowKind::kFloatList,
                          .caption = "fm output (dB)",
                          .field = &SettingsClass::MpxVol,
                          .list = &choices::mpxoutlevels,
                          .factor = 10,
                          .key = "mpxvol",
                          .placeholder = -4},
                         {27 * u.space10 + 2 * u.boxStep, yp});

  const size_t rds_first = page.Controls().size();
  AddRdsBox(yp + 5 * u.ctrlHeight + 2 * u.space10);

  // The baseband cutoff's label stays lit, like the page's frame.
  encoder.fmControls = {base_filter, &peak_box, peak_on,         &pre_em_text,
                        &pre_em,     mpx_vol,   caption(mpx_vol)};
  encoder.fmClipping = {clipping, caption(clipping)};
  encoder.multiplexControls = {pilot_shift, caption(pilot_shift), pilot_level,
                               caption(pilot_level)};
  for (size_t i = rds_first; i < page.Controls().size(); ++i) {
    if (Control* control = page.Controls()[i].Get()) encoder.multiplexControls.push_back(control);
  }

  program_.cells.fmOn = program_.settings.EncoderMode == core::kEncoderFm;
  frame.UpdateEncoderControls();
}

void FmPage::AddRdsBox(int top) {
  const LayoutUnits& u = frame_.Units();
  const SettingsClass& settings = program_.settings;
  const auto text_field = [&](Point at, int width, std::string_view text) {
    return &Styled(page_.Add<tovu::MultilineTextCtrl>(at, Size{width, u.ctrlHeight}, text));
  };
  const auto check = [&](Point at, std::string text, bool checked) {
    auto& box = Styled(page_.Add<tovu::CheckBox>(at, std::move(text)));
    box.SetChecked(checked);
    return &box;
  };
  const auto caption_over = [&](std::string_view text, const Control& control) {
    Styled(controls_.AddCaption(text, control.Position(), static_cast<int>(control.GetSize().W)));
  };
  const auto caption_at = [&](std::string_view text, Point at) {
    Styled(page_.Add<tovu::StaticText>(Point{at.X, at.Y - u.textHeight}, std::string(text)));
  };

  Styled(page_.Add<tovu::StaticBox>(
      Point{u.space10, top}, Size{u.width - 2 * u.space10, 3 * (u.ctrlHeight + 7 * u.space5)},
      "rds settings"));
  // Switching RDS on or off sends what is stored, not the texts being edited.
  rds_active_ = static_cast<tovu::CheckBox*>(&controls_.Add({.kind = RowKind::kCheck,
                                                             .caption = "rds active",
                                                             .field = &SettingsClass::RdsOn,
                                                             .key = "setrds"},
                                                            {2 * u.space10, top + 3 * u.space10}));

  const int y1 = top + 4 * u.space10;
  ps_text_ = text_field({2 * u.space10 + 27 * u.space5, y1}, 19 * u.space5, settings.RdsPs);
  ps_text_->SetMaxCharacters(kPsCharacters);
  caption_over("ps text (max. 8)", *ps_text_);
  pi_code_ = text_field({2 * u.space10 + 54 * u.space5, y1}, 6 * u.space10, settings.RdsPi);
  pi_code_->SetMaxLength(kPiBytes);
  pi_code_->SetCapitals(true);
  caption_at("pi code (0-9/A-F)", {u.space10 + 54 * u.space5, y1});
  alt_freq_ =
      text_field({12 * u.space10 + 54 * u.space5, y1}, 91 * u.space5, settings.RdsAltfreqList);
  alt_freq_->SetMaxLength(kAltfreqBytes);
  caption_at("alternative frequencies: fr1;fr2;fr3;fr4;fr5", alt_freq_->Position());

  const int y2 = top + 9 * u.space10;
  time_sync_ = check({2 * u.space10, y2}, "time sync", settings.RdsTimesync);
  pty_display_ =
      &Styled(page_.Add<tovu::DisplayCtrl>(Point{2 * u.space10 + 27 * u.space5, y2},
                                           Size{19 * u.space5, u.ctrlHeight}, settings.RdsPty));
  pty_display_->SetBackgroundColor(Gray20);
  caption_over("program type", *pty_display_);
  auto& pty_choice = Styled(page_.Add<tovu::Button>(Point{2 * u.space10 + 46 * u.space5, y2},
                                                    Size{u.ctrlHeight, u.ctrlHeight}));
  pty_choice.SetSymbol(SIGN_OPEN);
  subscriptions_.Add(pty_choice.OnButton([this] { OnPtyChoice(); }));
  radio_text_ = text_field({2 * u.space10 + 27 * u.space5 + 13 * u.space10, y2}, 56 * u.space10,
                           settings.RdsRadiotext);
  radio_text_->SetMaxCharacters(kRadiotextCharacters);
  caption_over("radio text (max. 64 characters only a-z/A-Z/0-9)", *radio_text_);
  rbds_ = check({2 * u.space10, top + 6 * u.space10}, "rbds", settings.RbdsOn);

  auto& send = Styled(page_.Add<tovu::Button>(Point{u.width / 2 - 35, y2 + 4 * u.space10},
                                              Size{7 * u.space10, u.ctrlHeight}, "send data"));
  subscriptions_.Add(send.OnButton([this] { OnRdsSend(); }));
}

template <typename T>
T& FmPage::Styled(T& control) {
  if (const FontPtr& font = frame_.SetupFont()) control.SetFont(font);
  if constexpr (std::is_base_of_v<tovu::StaticBox, T>) control.SetLabelColor(kBlue);
  return control;
}

void FmPage::OnFmCheck(bool checked) {
  program_.settings.EncoderMode = checked ? core::kEncoderFm : core::kEncoderLine;
  program_.cells.fmOn = checked;
  frame_.UpdateEncoderControls();
}

void FmPage::OnOutputSelection() {
  core::SettingsClass& settings = program_.settings;
  // Below 192000 Hz there is no room for the stereo subcarrier, so FM stays mono.
  if (frame_.Encoder().fmCheck->IsChecked() && settings.EncoderMode == core::kEncoderFm &&
      settings.Srate != core::kMultiplexRate && settings.OutputMode == core::kOutputMultiplex) {
    settings.OutputMode = core::kOutputMono;
    frame_.Encoder().outputSelection->SetChecked(true);
  }
  frame_.UpdateEncoderControls();
}

void FmPage::OnPtyChoice() {
  // A second press closes the list.
  if (tovu::Menu* open = pty_menu_.Get()) return open->Destroy();

  const LayoutUnits& u = frame_.Units();
  const Stringlist names = zorb::GetPty(rbds_->IsChecked());
  auto& menu = Styled(frame_.GetWindow().Add<tovu::Menu>(
      pty_display_->WindowPoint() - Point{0, 7 * u.space10}, Size{25 * u.space5, 30 * u.space10}));
  menu.SetChoices(names);
  menu.SetSelection(Find(names, program_.settings.RdsPty));
  subscriptions_.Add(menu.OnMenu([this, &menu] {
    const std::string name = menu.GetSelectionString();
    if (name.empty()) return;
    pty_display_->SetText(name);
    program_.settings.RdsPty = name;
    menu.Destroy();
  }));
  pty_menu_ = menu;
}

void FmPage::OnRdsSend() {
  if (program_.cells.BLOCKSND || !rds_active_->IsChecked()) return;
  // The texts go as they stand; the engine makes the PI code a number and fits the rest.
  core::SettingsClass& settings = program_.settings;
  settings.RdsOn = rds_active_->IsChecked();
  settings.RdsPs = ps_text_->Text();
  settings.RdsPi = pi_code_->Text();
  settings.RdsRadiotext = radio_text_->Text();
  settings.RdsAltfreqList = alt_freq_->Text();
  settings.RdsTimesync = time_sync_->IsChecked();
  settings.RdsPty = pty_display_->Text();
  settings.RbdsOn = rbds_->IsChecked();
  program_.store.SaveConfig(settings);  // A failure is logged; the engine still takes the data.
  program_.Send("setrds");
}

}  // namespace vexo::app::config
