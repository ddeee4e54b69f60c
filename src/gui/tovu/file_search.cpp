#include "gui/tovu/file_search.h"

#include <filesystem>

#include "gui/tovu/button.h"
#include "gui/tovu/file_list.h"
#include "gui/tovu/parts/popup.h"
#include "gui/tovu/static_text.h"
#include "gui/tovu/text_label.h"
#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"

namespace vexo::tovu {
namespace {

constexpr int kCrossSide = 28;
constexpr int kLineHeight = 24;
constexpr int kButtonWidth = 60;
constexpr std::string_view kParent = "../";

// Absolute, without "." and "..", and without a separator at its end unless it is a root.
std::string Normal(const std::filesystem::path& path) {
  std::error_code ignored;
  const auto normal = std::filesystem::absolute(path, ignored).lexically_normal();
  return FromPath(normal.has_filename() ? normal : normal.parent_path());
}

std::string StartFolder(std::string wanted) {
  if (wanted.starts_with("~/")) wanted.replace(0, 1, platform::GetHomePath());
  if (!Exist(wanted)) return Normal(".");
  return Normal(IsDir(wanted) ? ToPath(wanted) : ToPath(wanted) / "..");
}

}  // namespace

FileSearch::FileSearch(Window& window, Size size, const std::string& default_dir,
                       Stringlist wildcard)
    : Composite(window, CenteredIn(window, size), size), extensions_(std::move(wildcard)) {
  style_.background = Gray20;
  for (std::string& extension : extensions_) {
    if (!extension.starts_with('.')) extension = "." + extension;
  }

  label_ = &Add<TextLabel>(Point{5, 5}, Size{size.W - 40, kLineHeight});
  label_->SetForegroundColor({1, 1, 0, 1});
  label_->SetBorder(false);
  AddCross();
  AddDrivePane();
  AddListing();
  AddFooter();

  ShowFolder(StartFolder(default_dir));
  path_ = dir_;
}

void FileSearch::AddCross() {
  auto& cross = Add<Button>(Point{Width() - kCrossSide, 2}, Size{kCrossSide, kCrossSide});
  cross.SetBackgroundColor(Gray20);
  cross.SetHoverColor(Red);
  cross.SetSymbol(SIGN_CROSS);
  cross.SetBorder(false);
  cross.OnButton([this] { Cancel(); });
}

FileList& FileSearch::AddPane(int left, int right) {
  auto& pane = Add<FileList>(Point{left, 5 + kLineHeight}, Size{right - left, Height() - 80});
  pane.SetVerticalScrollBar(15);
  pane.SetBackgroundColor(Gray30);
  pane.NoResize();
  pane.SetRounding(0);
  return pane;
}

void FileSearch::AddDrivePane() {
  std::vector<Choice> choices{{platform::GetUserName(), true}};
  Stringlist folders{platform::GetHomePath()};
  if (const auto drives = platform::FindDrives()) {
    for (const std::string& root : *drives) {
      choices.push_back({root, true});
      folders.push_back(root);
    }
  }
  FileList& pane = AddPane(5, Width() / 3);
  pane.SetChoices(choices);
  pane.SetSelection(0);
  const auto open = [this, &pane, folders] {
    if (pane.MarkedRow() >= 0) ShowFolder(Normal(ToPath(folders[pane.MarkedRow()])));
  };
  pane.OnListCtrl(open);
  pane.OnKeyEnter(open);
}

void FileSearch::AddListing() {
  listing_ = &AddPane(Width() / 3, Width() - 5);
  listing_->OnListCtrl([this] { EntryClicked(); });
  listing_->OnListDClick([this] { OpenEntry(); });
  listing_->OnKeyEnter([this] { OpenEntry(); });
}

void FileSearch::AddFooter() {
  const Size size{kButtonWidth, kLineHeight};
  select_button_ = &Add<Button>(Point{Width() - 130, Height() - 34}, size, "select");
  select_button_->OnButton([this] { SelectEntry(); });
  cancel_button_ = &Add<Button>(Point{Width() - kButtonWidth - 5, Height() - 34}, size, "close");
  cancel_button_->OnButton([this] { Cancel(); });
  const int count = static_cast<int>(extensions_.size());
  filter_text_ = &Add<StaticText>(Point{Width() - 195 - 20 * count, Height() - 27},
                                  count == 0 ? "" : "(" + Join(extensions_, " ") + ")");
}

void FileSearch::DirOnly(bool dir_only) {
  dir_only_ = dir_only;
  filter_text_->SetVisible(!dir_only);
  ShowFolder(listed_dir_);
}

std::string FileSearch::File() const { return FromPath(ToPath(path_).filename()); }

void FileSearch::SetEnabled(bool enabled) {
  Composite::SetEnabled(enabled);
  for (Widget* child : std::initializer_list<Widget*>{label_, listing_, filter_text_,
                                                      select_button_, cancel_button_}) {
    child->SetEnabled(enabled);
  }
}

void FileSearch::ShowFolder(std::string folder) {
  dir_ = listed_dir_ = std::move(folder);
  label_->SetText(dir_);
  std::vector<Choice> choices{{std::string(kParent), true}};
  for (const std::string& name : ScanDirDir(dir_)) choices.push_back({"/" + name, true});
  if (!dir_only_) {
    for (const std::string& name : ScanDir(dir_, extensions_)) choices.push_back({name, false});
  }
  listing_->SetChoices(choices);
}

std::string FileSearch::MarkedPath() const {
  const std::string name = listing_->GetSelectionString();
  return Normal(ToPath(listed_dir_) / ToPath(name.starts_with('/') ? name.substr(1) : name));
}

void FileSearch::EntryClicked() {
  const Choice entry = listing_->GetChoice();
  is_dir_ = entry.Dir;
  if (entry.Name != kParent) {
    (is_dir_ ? dir_ : path_) = MarkedPath();
  } else if (dir_only_) {
    dir_ = listed_dir_;
  }
  label_->SetText(is_dir_ ? dir_ : path_);
}

void FileSearch::OpenEntry() {
  if (listing_->MarkedRow() < 0) return;
  EntryClicked();
  is_dir_ ? ShowFolder(MarkedPath()) : Pick();
}

void FileSearch::SelectEntry() {
  if (listing_->MarkedRow() < 0) return;
  // In a folder without sub-folders, "../" is all there is to mark, and stands for that folder.
  const bool goes_up = listing_->GetSelectionString() == kParent && listing_->Count() > 1;
  if (!dir_only_ || goes_up) return OpenEntry();
  EntryClicked();
  Pick();
}

void FileSearch::Pick() {
  OnFileSearch.Fire();
  OnDestroy.Fire();
}

void FileSearch::Cancel() {
  path_.clear();
  dir_.clear();
  OnDestroy.Fire();
}

void FileSearch::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  Container::Paint(canvas);
  PaintBorder(canvas);
}

}  // namespace vexo::tovu
