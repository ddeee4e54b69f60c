#include "vexo/config/player_setup_page.h"

#include <fmt/format.h>

#include "gui/tovu/button.h"
#include "gui/tovu/static_box.h"
#include "libs/funcs/text.h"
#include "vexo/choice_lists.h"
#include "vexocore/mail/email_vars.h"
#include "vexocore/settings/folders.h"

namespace vexo::app::config {
namespace {

using namespace zunt;

/// Buffers of `most_refused` frames or fewer starve the backup player at a rate; it asks for
/// `asked` or more.
struct PlayerBuffer {
  int64_t most_refused = 0;
  int64_t asked = 0;
};

PlayerBuffer PlayerBufferFor(double srate) {
  if (srate == 192000) return {512, 1024};
  if (srate == 96000) return {256, 512};
  if (srate < 48000) return {128, 256};
  return {};
}

}  // namespace

PlayerSetupPage::PlayerSetupPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : frame_(frame),
      program_(frame.Program()),
      units_(frame.Units()),
      page_(page),
      controls_(program_, units_, frame.SetupFont(), page) {
  const LayoutUnits& u = units_;
  const int det_row = u.space10 + 5 * u.space5;
  const int box_top = det_row + 5 * u.space5;
  const int row2 = box_top + 2 * u.space10 + u.space5 + 4 * u.space10 + u.space3;
  const int mail_top = row2 + box_top - u.borderSpace;
  const int player_left = u.borderSpace + u.ctrlWidth + 3 * u.space3;

  for (auto [at, size, label] : {
           std::tuple{Point{u.space5, u.space10}, Size{u.width - u.space10, 43 * u.space10},
                      "silence detection"},
           std::tuple{Point{u.borderSpace, box_top}, Size{u.ctrlWidth, 10 * u.space10},
                      "silence time settings"},
           std::tuple{Point{player_left, box_top},
                      Size{u.width - u.space10 - player_left, 10 * u.space10}, "player settings"},
           // Inside the page's frame, which ends space5 before the window's edge.
           std::tuple{Point{u.space10, mail_top}, Size{u.width - 2 * u.space10, 25 * u.space10},
                      "email notification"},
       }) {
    auto& box = page_.Add<tovu::StaticBox>(at, size, label);
    box.SetLabelColor(kBlue);
    box.SetFont(frame_.SetupFont());
  }
  BuildDetection();
  BuildTimes();
  BuildPlayer();
  BuildMail();
}

PlayerSetupPage::~PlayerSetupPage() {
  if (chooser_) chooser_->Destroy();
}

tovu::StaticText& PlayerSetupPage::AddText(std::string_view text, Point at) {
  auto& caption = page_.Add<tovu::StaticText>(at, std::string(text));
  caption.SetFont(frame_.SetupFont());
  return caption;
}

tovu::MultilineTextCtrl& PlayerSetupPage::AddField(Point at, Size size, std::string_view text,
                                                   tovu::TextAlign mode) {
  auto& field = page_.Add<tovu::MultilineTextCtrl>(at, size, text, mode);
  field.SetFont(frame_.SetupFont());
  return field;
}

void PlayerSetupPage::BuildDetection() {
  const LayoutUnits& u = units_;
  const int det_row = u.space10 + 5 * u.space5;
  core::SettingsClass& settings = program_.settings;

  sil_det_active_ = &page_.Add<tovu::CheckBox>(Point{u.borderSpace + u.space5, det_row}, "active");
  sil_det_active_->SetFont(frame_.SetupFont());
  sil_det_active_->SetChecked(settings.SilDetectionOn);
  sil_det_active_->OnCheckBox([this] { OnSilDetActive(); });

  AddText("main audio location", {u.borderSpace + 10 * u.space10, det_row + u.space5});
  audio_dir_display_ =
      &page_.Add<tovu::DisplayCtrl>(Point{u.borderSpace + 20 * u.space10, det_row},
                                    Size{u.Scaled(489), u.ctrlHeight}, settings.AudioDir);
  audio_dir_display_->SetFont(frame_.SetupFont());
  audio_dir_display_->SetBackgroundColor(Gray30);

  search_button_ = &page_.Add<tovu::Button>(Point{u.borderSpace + 69 * u.space10, det_row},
                                            Size{7 * u.space10, u.ctrlHeight}, "search");
  search_button_->SetFont(frame_.SetupFont());
  search_button_->OnButton([this] { OnAudioDirSearch(); });
}

void PlayerSetupPage::BuildTimes() {
  const LayoutUnits& u = units_;
  const int box_top = u.space10 + 10 * u.space5;
  const int row1 = box_top + 2 * u.space10 + u.space5;
  const int row2 = row1 + 4 * u.space10 + u.space3;
  const Size size{u.ctrlWidth - u.borderSpace, u.ctrlHeight};
  const int64_t sil_time = program_.settings.SilTime;

  // Both steppers make one setting, so they share a handler instead of a row each.
  AddText("minutes", {u.borderSpace + 8 * u.space10, row1 - u.textHeight});
  minutes_ = &page_.Add<tovu::ChoiceButton>(Point{u.borderSpace + u.space5, row1}, size);
  minutes_->SetStepRange(0, 10, 1);
  minutes_->SetSelection(sil_time / 600);
  AddText("seconds", {u.borderSpace + 8 * u.space10, row2 - u.textHeight});
  seconds_ = &page_.Add<tovu::ChoiceButton>(Point{u.borderSpace + u.space5, row2}, size);
  seconds_->SetStepRange(0, 55, 5);
  seconds_->SetSelection(sil_time / 10 - 60 * (sil_time / 600));
  for (tovu::ChoiceButton* stepper : {minutes_, seconds_}) {
    stepper->SetFont(frame_.SetupFont());
    stepper->OnChoiceButton([this] { OnSilTime(); });
  }
}

void PlayerSetupPage::BuildPlayer() {
  const LayoutUnits& u = units_;
  const int box_top = u.space10 + 10 * u.space5;
  const int row1 = box_top + 2 * u.space10 + u.space5;
  const int row2 = row1 + 4 * u.space10 + u.space3;
  const int reduced_width = u.ctrlWidth - u.borderSpace;
  const int player_left = u.borderSpace + u.ctrlWidth + 3 * u.space3;
  const int col_pitch = reduced_width - u.space2 / 2 + u.space10;
  const auto column = [&](int k) { return player_left + u.space5 + k * col_pitch; };
  const Size size{reduced_width, u.ctrlHeight};
  const int caption_y1 = row1 - u.textHeight, caption_y2 = row2 - u.textHeight;
  using S = core::SettingsClass;

  AddText("song ends at (dB)", {player_left + 6 * u.space10 + u.space3, caption_y1});
  end_level_ = &controls_.Add({.kind = RowKind::kFloatList,
                               .field = &S::SilEndLevel,
                               .list = &choices::silendlevlevels,
                               .key = "silendlevel"},
                              {column(0), row1}, size);
  AddText("jingle ends at (dB)", {column(1) + 5 * u.space10 + u.space3, caption_y1});
  end_level_jingle_ = &controls_.Add({.kind = RowKind::kFloatList,
                                      .field = &S::SilEndLevelJingle,
                                      .list = &choices::silendlevlevels,
                                      .key = "silendleveljingle"},
                                     {column(1), row1}, size);
  AddText("min. repeat cycle", {column(2) + 5 * u.space10 + u.space3, caption_y1});
  controls_.Add({.kind = RowKind::kSteps,
                 .field = &S::SilTracksRepeat,
                 .first = 5,
                 .last = 150,
                 .step = 1,
                 .key = "siltracksrepeat"},
                {column(2), row1}, size);

  controls_.Add({.kind = RowKind::kSteps,
                 .caption = "detection at (dB)",
                 .field = &S::SilInLevThld,
                 .first = -60,
                 .last = -30,
                 .step = 1,
                 .key = "silinlevthld"},
                {column(0), row2}, size);
  controls_.Add({.kind = RowKind::kFloatList,
                 .caption = "player volume (dB)",
                 .field = &S::PlayerVolume,
                 .list = &choices::volumelevels,
                 .key = "playervolume"},
                {column(1), row2}, size);
  AddText("gain reduction before containers(dB)", {column(2) + u.space10, caption_y2});
  gain_fall_ = &dynamic_cast<tovu::ChoiceButton&>(controls_.Add({.kind = RowKind::kFloatSteps,
                                                                 .field = &S::SilGainFall,
                                                                 .first = 0,
                                                                 .last = -20,
                                                                 .step = 0.5,
                                                                 .key = "silgainfall"},
                                                                {column(2), row2}, size));
  AddText("amplify intro (dB)", {column(3) + 6 * u.space10, caption_y2});
  controls_.Add({.kind = RowKind::kFloatList,
                 .field = &S::IntroGain,
                 .list = &choices::introlevels,
                 .key = "introgain"},
                {column(3), row2}, size);
}

void PlayerSetupPage::BuildMail() {
  const LayoutUnits& u = units_;
  const int box_top = u.space10 + 10 * u.space5;
  const int row2 = box_top + 2 * u.space10 + u.space5 + 4 * u.space10 + u.space3;
  const int mail_pitch = u.space5 + u.ctrlHeight;
  const int mail_row = row2 + box_top - u.borderSpace + mail_pitch;
  const int label_x = 3 * u.space5, field_x = 16 * u.space5;
  const Size line{35 * u.space10, u.ctrlHeight};
  core::SettingsClass& settings = program_.settings;

  auto& active = page_.Add<tovu::CheckBox>(Point{label_x, mail_row}, "active");
  active.SetFont(frame_.SetupFont());
  active.SetChecked(settings.SilSendEmailOn);
  active.OnCheckBox([this, &active] { program_.settings.SilSendEmailOn = active.IsChecked(); });

  AddText("send from", {label_x, mail_row + mail_pitch + u.space5});
  auto& sender =
      AddField({field_x, mail_row + mail_pitch}, line, settings.MailFrom, tovu::SINGLELINE);
  sender.OnText([this, &sender] { program_.settings.MailFrom = sender.Text(); });

  AddText("send to", {label_x, mail_row + 2 * mail_pitch + u.space5});
  recipients_ = &AddField({field_x, mail_row + 2 * mail_pitch}, {line.W, 3 * u.ctrlHeight},
                          Join(settings.SilRecipients, "\n"), tovu::LINEWRAP);
  recipients_->OnText(
      [this] { program_.settings.SilRecipients = Split(recipients_->Text(), "\n"); });

  const int subject_y = mail_row + 2 * mail_pitch + 3 * u.ctrlHeight + u.space5;
  AddText("subject", {label_x, subject_y + u.space5});
  auto& subject = AddField({field_x, subject_y}, line, settings.SilSubject, tovu::SINGLELINE);
  subject.OnText([this, &subject] { program_.settings.SilSubject = subject.Text(); });

  AddText("message", {44 * u.space10 + u.space5, mail_row});
  auto& message =
      AddField({44 * u.space10, mail_row + 2 * u.space10},
               {u.width - 47 * u.space10, 5 * mail_pitch}, settings.SilMessage, tovu::LINEWRAP);
  message.OnText([this, &message] { program_.settings.SilMessage = message.Text(); });

  test_button_ =
      &page_.Add<tovu::Button>(Point{u.width / 2 - 7 * u.space5, subject_y + 5 * u.space10},
                               Size{7 * u.space10, u.ctrlHeight}, "test");
  test_button_->SetFont(frame_.SetupFont());
  // The mail dispatch sends on its own thread, so the window never waits for the mail server.
  test_button_->OnButton(
      [this] { program_.events.sendmail.Fire(core::SilenceMail(program_.settings)); });
}

void PlayerSetupPage::ShowSettings() {
  controls_.Show(*end_level_);
  controls_.Show(*end_level_jingle_);
  controls_.Show(*gain_fall_);
}

void PlayerSetupPage::OnSilDetActive() {
  core::SettingsClass& settings = program_.settings;
  const bool checked = sil_det_active_->IsChecked();
  const PlayerBuffer buffer = PlayerBufferFor(settings.Srate);
  if (checked && settings.BufferSize <= buffer.most_refused) {
    // The box shows what is in force: detection stays off.
    sil_det_active_->SetChecked(settings.SilDetectionOn);
    frame_.ShowMessage2("message", fmt::format("The selected buffer size is {}.\nThe backup player "
                                               "has a risc of not working properly,\nselect a "
                                               "buffer size of {} or higher.",
                                               settings.BufferSize, buffer.asked));
    return;
  }
  settings.SilDetectionOn = checked;
  if (!program_.cells.BLOCKSND) program_.Send("sildetection");
}

void PlayerSetupPage::OnSilTime() {
  program_.settings.SilTime = minutes_->Selection() * 600 + seconds_->Selection() * 10;
  if (!program_.cells.BLOCKSND) program_.Send("siltime");
}

void PlayerSetupPage::OnAudioDirSearch() {
  const LayoutUnits& u = units_;
  tovu::FileSearch* dialog =
      frame_.OpenFileDlg(Size{119 * u.space5, 55 * u.space10}, program_.settings.AudioDir);
  if (!dialog) return;
  dialog->DirOnly(true);
  chooser_ = *dialog;
  dialog->OnFileSearch([this, dialog] {
    const std::string folder = dialog->DirPath();
    if (folder.empty()) return;
    core::SettingsClass& settings = program_.settings;
    // The messages' folders lie in the audio folder and move with it.
    settings.SetAudioDir(folder);
    core::MakeFolders(settings);
    audio_dir_display_->SetText(settings.AudioDir);
    program_.events.setaudiodir.Fire(settings.AudioDir);
  });
}

}  // namespace vexo::app::config
