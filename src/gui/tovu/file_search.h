#pragma once

#include <string>

#include "gui/tovu/widget.h"
#include "libs/funcs/lists.h"

namespace vexo::tovu {

class Button;
class FileList;
class StaticText;
class TextLabel;

/// A box in the middle of the window in which the user picks a file or a folder. It only reads the
/// disk, and stays until its user calls `Destroy`.
class FileSearch : public Composite {
 public:
  /// `default_dir` may begin with "~/" or "./", or name a file. `wildcard` lists the extensions
  /// to show; empty for all.
  FileSearch(Window& window, Size size, const std::string& default_dir, Stringlist wildcard = {});

  std::string_view CtrlType() const override { return "FILESEARCH"; }

  void DirOnly(bool dir_only);

  /// The answer; empty after a cancel.
  const std::string& DirPath() const { return dir_; }
  const std::string& FilePath() const { return path_; }
  std::string File() const;
  /// Whether the last entry acted on is a folder.
  bool IsDir() const { return is_dir_; }

  void SetEnabled(bool enabled) override;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the whole box takes the mouse, children or not.
  bool ContainsPoint(Point point) const override { return Control::ContainsPoint(point); }

  /// Something was picked; `OnDestroy` follows.
  Event<> OnFileSearch;
  /// After a pick or a cancel. The listener calls `Destroy`.
  Event<> OnDestroy;

 private:
  void AddCross();
  FileList& AddPane(int left, int right);
  void AddDrivePane();
  void AddListing();
  void AddFooter();

  void ShowFolder(std::string folder);
  /// Where the marked entry of the listing leads.
  std::string MarkedPath() const;
  void EntryClicked();
  void OpenEntry();
  void SelectEntry();
  void Pick();
  void Cancel();

  void Paint(Canvas& canvas) override;

  Stringlist extensions_;
  std::string listed_dir_;
  std::string dir_;
  std::string path_;
  TextLabel* label_ = nullptr;
  FileList* listing_ = nullptr;
  Button* select_button_ = nullptr;
  Button* cancel_button_ = nullptr;
  StaticText* filter_text_ = nullptr;
  bool dir_only_ = false;
  bool is_dir_ = false;
};

}  // namespace vexo::tovu
