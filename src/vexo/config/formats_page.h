#pragma once

#include <string>

#include "gui/tovu/notebook_page.h"
#include "gui/tovu/radio_box.h"
#include "gui/tovu/report_ctrl.h"
#include "gui/tovu/static_text.h"
#include "gui/zunt/cursor.h"
#include "vexo/config/config_page.h"
#include "vexo/config/setting_controls.h"
#include "vexo/editing/format_editing.h"

namespace vexo::app::config {

/// The player notebook's "formats": the format folders of music or jingles beside the sequence
/// that the backup player walks through. Folders are dragged into the sequence, entries within it
/// and back out of it; every drop rewrites the sequence file.
class FormatsPage final : public ConfigPage {
 public:
  FormatsPage(ConfigFrame& frame, tovu::NotebookPage& page);

  /// Fills both lists for the type chosen.
  void Refresh() override;

  /// The window's pointer moved with the left button held: a press on a row starts a drag.
  void OnWindowMouseMove(const zunt::MouseEvent& event) override;
  /// The window's button came up: over the sequence, or back over the folders, it drops.
  void OnWindowMouseUp(const zunt::MouseEvent& event) override;

  tovu::ReportCtrl& FolderList() const { return *folder_report_; }
  tovu::ReportCtrl& SequenceList() const { return *sequence_report_; }
  tovu::StaticText& Total() const { return *total_text_; }
  tovu::StaticText& TotalInFormat() const { return *total_in_format_text_; }
  bool Dragging() const { return drag_.Moving; }

 private:
  /// The drag under way: what is dragged, and from where.
  struct MoveBase {
    std::string Object;
    int Index = -1;  ///< The sequence row dragged; -1 for a folder.
    bool Moving = false;
    std::string Movetype;  ///< "pres" for a folder, "seq" for a sequence entry.
  };

  void ShowFormatNrContent();
  void ShowSequence();
  /// Whether the formats page is the one on screen.
  bool OnScreen() const;
  /// The row of a list under a point of the window; -1 for none, -2 off the list.
  static int RowUnder(const tovu::ReportCtrl& list, zunt::Point point);
  void Drop(const Result<>& saved);
  void EndDrag();

  ConfigFrame& frame_;
  ProgramParts& program_;
  const LayoutUnits& units_;
  tovu::NotebookPage& page_;
  SettingControls controls_;
  editing::FormatEditing editing_;

  tovu::RadioBox* type_selector_ = nullptr;
  tovu::ReportCtrl* folder_report_ = nullptr;
  tovu::ReportCtrl* sequence_report_ = nullptr;
  tovu::StaticText* total_text_ = nullptr;
  tovu::StaticText* total_in_format_text_ = nullptr;

  MoveBase drag_;
  // Where the left button went down: a drag takes that row, however far the first move goes.
  const tovu::ReportCtrl* pressed_list_ = nullptr;
  int pressed_row_ = -1;
  zunt::CursorPtr arrow_cursor_;
  zunt::CursorPtr drag_cursor_;
};

}  // namespace vexo::app::config
