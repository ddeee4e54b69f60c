#pragma once

#include <array>

#include "gui/tovu/check_box.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/radio_box.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"
#include "vexo/editing/engine_restart.h"

namespace vexo::app::config {

/// The "setup" page: the sound card, its rate and buffer size, which the engine takes at
/// "restart"; and the settings of the program as a whole, with the mail server. Nothing here sends
/// a command; the common settings act on the main window at once.
class SetupPage final : public ConfigPage {
 public:
  SetupPage(ConfigFrame& frame, tovu::NotebookPage& page);

  void ShowSoundCard() override;

 private:
  /// The five fields of the sound card, each a display with a pick list.
  enum Field { kBufferSize, kSrate, kApi, kInput, kOutput, kFieldCount };

  void BuildAudioBox(tovu::NotebookPage& page);
  void BuildCommonBox(tovu::NotebookPage& page);
  tovu::StaticText& AddText(tovu::NotebookPage& page, zunt::Point at, std::string text);
  tovu::MultilineTextCtrl& AddMailField(tovu::NotebookPage& page, zunt::Point at,
                                        tovu::TextAlign mode, const std::string& text,
                                        std::string core::SettingsClass::*field);
  tovu::RadioBox& AddRadio(tovu::NotebookPage& page, zunt::Point at, std::string label,
                           Stringlist choices);

  void OnLastSizeCheck();
  void OnPortText();
  void OnAuthText();

  /// Opens or closes a field's list; `from_display` says which of its two controls was pressed.
  void DevicePickList(Field field, bool from_display);
  Stringlist Choices(Field field) const;
  void OnPick(Field field, const std::string& choice);
  /// The API display's devices of one direction, by name.
  Stringlist DeviceNames(core::Direction direction) const;

  void OnRestartBtn();

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  SettingControls controls_;
  editing::EngineRestart restart_;

  std::array<tovu::DisplayCtrl*, kFieldCount> displays_{};
  std::array<zunt::WeakRef<tovu::Menu>, kFieldCount> menus_;
  tovu::CheckBox* useDefaultSound_ = nullptr;
  tovu::RadioBox* porttext_ = nullptr;
  tovu::RadioBox* authtext_ = nullptr;
  zunt::Subscriptions subscriptions_;
};

}  // namespace vexo::app::config
