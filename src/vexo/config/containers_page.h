#pragma once

#include <functional>

#include "gui/tovu/check_box.h"
#include "gui/tovu/menu.h"
#include "gui/tovu/multiline_text_ctrl.h"
#include "gui/tovu/notebook_page.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/static_text.h"
#include "gui/tovu/text_enter_dialog.h"
#include "gui/tovu/time_ctrl.h"
#include "vexo/config/config_page.h"
#include "vexo/editing/container_editing.h"

namespace vexo::app::config {

/// The player notebook's "containers": the hourly breaks of messages. Every change is written to
/// the container's file at once and marks the containers changed for the engine.
class ContainersPage final : public ConfigPage {
 public:
  ContainersPage(ConfigFrame& frame, tovu::NotebookPage& page);
  /// Closes the pop-ups that it opened, whose answers would come to it.
  ~ContainersPage() override;

  /// Reads every container again and empties the editor.
  void Refresh() override;
  /// Commits a typed name.
  void Flush(FlushMoment moment) override;

  tovu::ReportCtrl& ContainerList() const { return *container_report_; }
  tovu::ReportCtrl& ContentList() const { return *content_report_; }
  tovu::CheckBox& Active() const { return *active_; }
  tovu::CheckBox& Strict() const { return *strict_; }
  tovu::TimeCtrl& StartTime() const { return *start_time_; }
  tovu::MultilineTextCtrl& NameField() const { return *name_field_; }
  const editing::ContainerEditing& Editing() const { return editing_; }

 private:
  void ShowContainers();
  void ShowContainerData();
  /// Empties and disables the editor, and selects no container.
  void ClearContainerData();
  /// Shows the selected container in the editor, enabled.
  void ShowSelected();

  void OnContainerReportLeft(const zunt::MouseEvent& event);
  void OnContainerReportRight(const zunt::MouseEvent& event);
  void OnContentReportRight(const zunt::MouseEvent& event);
  void AskForName();
  void RemoveSelected();
  /// A list of the schedules at `at`; a click hands its name to `chosen`.
  void PickMessage(zunt::Point at, std::function<Result<>(const std::string&)> chosen);
  void PickPosition(zunt::Point at, int row);
  /// The typed name becomes the container's, or goes back to it.
  void CommitName();

  /// After a change of the selected container: marks it for the engine, or tells why it failed.
  void Changed(const Result<>& result);
  /// Whether the container selected when a pop-up opened is still the one in the editor.
  bool StillSelected(const std::string& name) const;

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  tovu::NotebookPage& page_;
  editing::ContainerEditing editing_;

  tovu::ReportCtrl* container_report_ = nullptr;
  tovu::ReportCtrl* content_report_ = nullptr;
  tovu::CheckBox* active_ = nullptr;
  tovu::StaticText* start_caption_ = nullptr;
  tovu::TimeCtrl* start_time_ = nullptr;
  tovu::CheckBox* strict_ = nullptr;
  tovu::StaticText* name_caption_ = nullptr;
  tovu::MultilineTextCtrl* name_field_ = nullptr;
  bool name_typed_ = false;  // The name field differs from the container's name.

  zunt::WeakRef<tovu::Menu> menu_;
  zunt::WeakRef<tovu::Menu> pick_list_;
  zunt::WeakRef<tovu::TextEnterDialog> name_dialog_;  // newcntr
  zunt::Subscriptions subscriptions_;
};

}  // namespace vexo::app::config
