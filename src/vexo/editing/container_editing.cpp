#include "vexo/editing/container_editing.h"

#include <algorithm>

#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "vexo/editing/typed_name.h"
#include "vexocore/playlist/message_data.h"

namespace vexo::app::editing {
namespace {

constexpr std::string_view kExtension = ".con";
constexpr int64_t kLastSecondOfHour = 3599;

std::string FileNameOf(std::string_view name) { return std::string(name) + ".con"; }

}  // namespace

ContainerEditing::ContainerEditing(const core::SettingsClass& settings) : settings_(settings) {}

void ContainerEditing::Reload() {
  listed_.clear();
  containers_.clear();
  for (const std::string& file_name : ScanDir(settings_.ContainerDir, {std::string(kExtension)})) {
    auto container = core::GetContainer(settings_.ContainerDir, file_name);
    if (!container) continue;
    container->Name = RemoveExt(file_name);
    containers_.push_back(*container);
    listed_.push_back({file_name, std::move(*container)});
  }
  if (Selected() < 0) selected_file_.clear();
}

int ContainerEditing::Selected() const {
  if (selected_file_.empty()) return -1;
  const auto found = std::ranges::find(listed_, selected_file_, &Listed::file_name);
  return found == listed_.end() ? -1 : static_cast<int>(found - listed_.begin());
}

const core::Container* ContainerEditing::SelectedContainer() const {
  const int index = Selected();
  return index < 0 ? nullptr : &listed_[index].container;
}

void ContainerEditing::Select(int index) {
  const bool listed = index >= 0 && index < std::ssize(listed_);
  selected_file_ = listed ? listed_[index].file_name : std::string();
}

bool ContainerEditing::IsTaken(std::string_view name, int except) const {
  // Compared without case: on some systems "News.con" is the file "news.con".
  const std::string file_name = ToLower(FileNameOf(name));
  for (int index = 0; index < std::ssize(listed_); ++index) {
    if (index != except && ToLower(listed_[index].file_name) == file_name) return true;
  }
  return false;
}

Result<> ContainerEditing::New(std::string_view typed_name) {
  const auto name = CheckTypedName(typed_name, kContainerName);
  if (!name) return Fail(name);
  Reload();
  if (IsTaken(*name, -1) || Exist(JoinToSlash(settings_.ContainerDir, FileNameOf(*name)))) {
    return Fail("A container \"{}\" already exists!", *name);
  }
  core::Container container{.Name = *name};
  if (auto saved = core::SaveContainer(settings_, container); !saved) return saved;
  Reload();
  selected_file_ = FileNameOf(*name);
  if (Selected() < 0) return Fail("The container \"{}\" could not be read back.", *name);
  return {};
}

Result<> ContainerEditing::RemoveSelected() {
  const int index = Selected();
  if (index < 0) return Fail("Nothing selected");
  auto removed = RemoveFile(JoinToSlash(settings_.ContainerDir, listed_[index].file_name));
  Reload();
  selected_file_.clear();
  return removed;
}

Result<> ContainerEditing::Rename(std::string_view typed_name) {
  const int index = Selected();
  if (index < 0) return Fail("Nothing selected");
  const auto name = CheckTypedName(typed_name, kContainerName);
  if (!name) return Fail(name);
  const std::string old_file = listed_[index].file_name, new_file = FileNameOf(*name);
  if (new_file == old_file) return {};
  const std::string old_path = JoinToSlash(settings_.ContainerDir, old_file);
  const std::string new_path = JoinToSlash(settings_.ContainerDir, new_file);
  // Only a change of case may name the same file, on a system that ignores case.
  const bool same_file = ToLower(new_file) == ToLower(old_file);
  if (IsTaken(*name, index) || (!same_file && Exist(new_path))) {
    return Fail("A container \"{}\" already exists!", *name);
  }

  // The file moves whole first; then its name line follows. Should that fail, the container is
  // still complete under its new name, which is taken from the file.
  if (auto moved = RenameFile(old_path, new_path); !moved) return moved;
  selected_file_ = new_file;
  core::Container renamed = listed_[index].container;
  renamed.Name = *name;
  auto saved = core::SaveContainer(settings_, renamed);
  Reload();
  return saved;
}

Result<> ContainerEditing::Store(core::Container changed) {
  const int index = Selected();
  if (index < 0) return Fail("Nothing selected");
  changed.Name = RemoveExt(listed_[index].file_name);
  if (auto saved = core::SaveContainer(settings_, changed); !saved) return saved;
  containers_[index] = changed;
  listed_[index].container = std::move(changed);
  return {};
}

Result<> ContainerEditing::SetActive(bool active) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  changed.Active = active;
  return Store(std::move(changed));
}

Result<> ContainerEditing::SetStrict(bool strict) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  changed.Strict = strict;
  return Store(std::move(changed));
}

Result<> ContainerEditing::SetTime(int64_t seconds) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  changed.Time = std::clamp<int64_t>(seconds, 0, kLastSecondOfHour);
  return Store(std::move(changed));
}

Stringlist ContainerEditing::MessageNames() const {
  Stringlist names = ScanDir(settings_.MessagedataDir, {".adi"}, false);
  std::erase_if(names, [](const std::string& name) {
    return name.find(';') != name.npos || !IsValidFileName(name);
  });
  return names;
}

core::ContainerData ContainerEditing::EntryFor(const std::string& message_name) const {
  const std::string track = message_name + ".adi";
  const auto schedule = core::GetMessageData(settings_, track);
  return {.Type = schedule ? schedule->Type : std::string(),
          .Name = message_name,
          .Track = track,
          .Random = true};
}

Result<> ContainerEditing::Append(const std::string& message_name) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  changed.Data.push_back(EntryFor(message_name));
  return Store(std::move(changed));
}

Result<> ContainerEditing::Insert(int row, const std::string& message_name) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  const int64_t last = std::max<int64_t>(std::ssize(changed.Data) - 1, 0);
  changed.Data.insert(changed.Data.begin() + std::clamp<int64_t>(row, 0, last),
                      EntryFor(message_name));
  return Store(std::move(changed));
}

Result<> ContainerEditing::Replace(int row, const std::string& message_name) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  if (row < 0 || row >= std::ssize(changed.Data)) return Fail("No entry {}", row + 1);
  changed.Data[row] = EntryFor(message_name);
  return Store(std::move(changed));
}

Result<> ContainerEditing::SetRandom(int row, bool random) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  if (row < 0 || row >= std::ssize(changed.Data)) return Fail("No entry {}", row + 1);
  changed.Data[row].Random = random;
  return Store(std::move(changed));
}

Result<> ContainerEditing::Delete(int row) {
  if (!SelectedContainer()) return Fail("Nothing selected");
  core::Container changed = *SelectedContainer();
  if (row < 0 || row >= std::ssize(changed.Data)) return Fail("No entry {}", row + 1);
  changed.Data.erase(changed.Data.begin() + row);
  return Store(std::move(changed));
}

}  // namespace vexo::app::editing
