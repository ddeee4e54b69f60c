#pragma once

#include "gui/tovu/button.h"
#include "gui/tovu/check_box.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"

namespace vexo::app::config {

/// The player notebook's "setup": silence detection, the audio folder, the player's levels and the
/// silence alert mail.
class PlayerSetupPage final : public ConfigPage {
 public:
  PlayerSetupPage(ConfigFrame& frame, tovu::NotebookPage& page);
  /// Closes the chooser that it opened, whose answer would come to it.
  ~PlayerSetupPage() override;

  /// The levels that a preset carries: the two end levels and the gain before containers.
  void ShowSettings() override;

  tovu::CheckBox& DetectionActive() const { return *sil_det_active_; }
  tovu::ChoiceButton& Minutes() const { return *minutes_; }
  tovu::ChoiceButton& Seconds() const { return *seconds_; }
  tovu::ChoiceButton& GainFall() const { return *gain_fall_; }
  tovu::DisplayCtrl& AudioDirDisplay() const { return *audio_dir_display_; }
  tovu::Button& SearchButton() const { return *search_button_; }
  tovu::MultilineTextCtrl& Recipients() const { return *recipients_; }
  tovu::Button& TestButton() const { return *test_button_; }

 private:
  void BuildDetection();
  void BuildTimes();
  void BuildPlayer();
  void BuildMail();

  /// Refuses silence detection with a buffer too small for the rate.
  void OnSilDetActive();
  void OnSilTime();
  void OnAudioDirSearch();

  tovu::StaticText& AddText(std::string_view text, zunt::Point at);
  tovu::MultilineTextCtrl& AddField(zunt::Point at, zunt::Size size, std::string_view text,
                                    tovu::TextAlign mode);

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  tovu::NotebookPage& page_;
  SettingControls controls_;

  tovu::CheckBox* sil_det_active_ = nullptr;
  tovu::DisplayCtrl* audio_dir_display_ = nullptr;
  tovu::Button* search_button_ = nullptr;
  tovu::ChoiceButton* minutes_ = nullptr;
  tovu::ChoiceButton* seconds_ = nullptr;
  zunt::Control* end_level_ = nullptr;
  zunt::Control* end_level_jingle_ = nullptr;
  tovu::ChoiceButton* gain_fall_ = nullptr;
  tovu::MultilineTextCtrl* recipients_ = nullptr;
  tovu::Button* test_button_ = nullptr;
  zunt::WeakRef<tovu::FileSearch> chooser_;
};

}  // namespace vexo::app::config
