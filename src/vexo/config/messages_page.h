#pragma once

#include <string>

#include "gui/meters/plan_ctrl.h"
#include "gui/tovu/button.h"
#include "gui/tovu/check_button.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/display_ctrl.h"
#include "gui/tovu/message_box.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/notebook_page.h"
#include "gui/tovu/radio_box.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/static_text.h"
#include "vexo/config/config_page.h"
#include "vexo/editing/message_editing.h"

namespace vexo::app::config {

/// The player notebook's "messages": the weekly plans of the message files. A plan is edited in a
/// grid for every week, one week or a range of weeks, and a new message copies its audio file
/// into the player's folders.
class MessagesPage final : public ConfigPage {
 public:
  MessagesPage(ConfigFrame& frame, tovu::NotebookPage& page);
  /// Closes the chooser and the question that it opened, whose answers would come to it.
  ~MessagesPage() override;

  /// Lists the schedules again, takes this week, and ends a new message that was not saved.
  void Refresh() override;
  /// Writes the schedule being edited when it has changes, at a change of the player page and at
  /// the close.
  void Flush(FlushMoment moment) override;

  tovu::ReportCtrl& MessageList() const { return *message_report_; }
  meters::PlanCtrl& Plan() const { return *plan_; }
  tovu::RadioBox& WeekModes() const { return *select_box_; }
  tovu::ChoiceButton& WeekChoice() const { return *week_choice_; }
  tovu::MultilineTextCtrl& BeginWeek() const { return *begin_week_; }
  tovu::MultilineTextCtrl& EndWeek() const { return *end_week_; }
  tovu::Button& Process() const { return *process_button_; }
  tovu::DisplayCtrl& Track() const { return *track_display_; }
  tovu::Button& FillAll() const { return *fill_button_; }
  tovu::Button& WipeAll() const { return *wipe_button_; }
  tovu::CheckButton& New() const { return *new_button_; }
  tovu::RadioBox& Target() const { return *target_box_; }
  tovu::Button& Search() const { return *search_button_; }
  tovu::Button& Save() const { return *save_button_; }
  tovu::Button& Remove() const { return *remove_button_; }
  const editing::MessageEditing& Editing() const { return editing_; }

 private:
  void BuildList();
  void BuildWeeks();
  void BuildNewMessage();

  void ShowMessages();
  /// Empties and disables the editor; the list comes alive again.
  void ClearMessageData();
  /// Drops the schedule in the editor and empties it.
  void DropMessage();
  /// The grid shows the plan of the week that the mode and the stepper choose.
  void ShowPlan();
  void SetWeekControls();

  void OnMessageListLeft(const zunt::MouseEvent& event);
  void OnNew();
  void OnSearch();
  void TakeFile(const std::string& source);
  void OnSave();
  void OnRemove();
  void OnWeekField();
  /// Tells why a schedule was not written; at the close only the log hears it.
  void Refused(std::string_view title, const Result<>& result, bool show = true);

  /// A yes/no box in the middle of the window; `answered` gets whether it was "yes".
  void Ask(std::string_view title, std::string_view text, std::function<void(bool)> answered);

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  tovu::NotebookPage& page_;
  editing::MessageEditing editing_;
  int cur_week_ = 1;

  tovu::ReportCtrl* message_report_ = nullptr;
  int chosen_row_ = -1;  ///< The list's selection as the last left click left it.
  meters::PlanCtrl* plan_ = nullptr;
  tovu::RadioBox* select_box_ = nullptr;
  tovu::ChoiceButton* week_choice_ = nullptr;
  tovu::StaticText* begin_caption_ = nullptr;
  tovu::MultilineTextCtrl* begin_week_ = nullptr;
  tovu::StaticText* end_caption_ = nullptr;
  tovu::MultilineTextCtrl* end_week_ = nullptr;
  tovu::Button* process_button_ = nullptr;
  tovu::StaticText* track_caption_ = nullptr;
  tovu::DisplayCtrl* track_display_ = nullptr;
  tovu::Button* fill_button_ = nullptr;
  tovu::Button* wipe_button_ = nullptr;
  tovu::CheckButton* new_button_ = nullptr;
  tovu::RadioBox* target_box_ = nullptr;
  tovu::Button* search_button_ = nullptr;
  tovu::Button* save_button_ = nullptr;
  tovu::Button* remove_button_ = nullptr;
  zunt::WeakRef<tovu::MessageBox> question_;
  zunt::WeakRef<tovu::FileSearch> chooser_;
};

}  // namespace vexo::app::config
