#include "vexo/playlist_view.h"

#include "gui/tovu/list_ctrl.h"
#include "libs/funcs/text.h"

namespace vexo::app {
namespace {

using namespace zunt;
using core::ItemType;

constexpr int kTimeColumn = 3;
constexpr int64_t kEndingSeconds = 20;   // The bar turns orange.
constexpr int64_t kCloseUpSeconds = 30;  // The bar shows only what is left of these.

Color TextColor(ItemType type) {
  switch (type) {
    case ItemType::kMsg:
      return {0.5f, 0.75f, 0.9f, 1};
    case ItemType::kMsgj:
      return {0.6f, 0.9f, 0.8f, 1};
    case ItemType::kMsgm:
      return {0.8f, 0.6f, 0.6f, 1};
    case ItemType::kMsgo:
      return {0.5f, 0.9f, 0.75f, 1};
    case ItemType::kJingle:
      return Yellow80;
    default:
      return Gray80;
  }
}

}  // namespace

PlaylistView::PlaylistView(tovu::ReportCtrl& report, Driver& driver, AppCells& cells,
                           const core::SettingsClass& settings)
    : report_(report), driver_(driver), cells_(cells), settings_(settings) {}

void PlaylistView::OnShowPlaylist(const core::Playitemlist& plist, bool timeset) {
  // A list that a restarting engine shows is not the one it will restore.
  if (!cells_.RESTART) cells_.SetShowList(plist);
  setColorBlock_ = false;
  driver_.Post([this, plist, timeset] { Refill(plist, timeset); });
}

void PlaylistView::OnActivatePlaylist(bool show) {
  driver_.Post([this, show] { report_.SetVisible(show && settings_.ShowPlayerList); });
  playerIsRunning_ = show;
}

void PlaylistView::OnPlayerRun(int64_t playerTime) {
  if (playerIsRunning_) restTime_ = playerTime + (playerTime % 10 > 5 ? 5 : 0);
}

void PlaylistView::UpdateVisibility() {
  report_.SetVisible(playerIsRunning_ && settings_.ShowPlayerList);
}

void PlaylistView::Refill(const core::Playitemlist& plist, bool timeset) {
  report_.DeleteAllItems();
  for (size_t row = 0; const core::Playitem& item : plist) {
    const int64_t length = row == 0 && !timeset ? restTime_.load() : item.Time;
    report_.AddStringItem({TimeString(item.Start), item.Artist, item.Title, TsecToStr(length)});
    const int index = static_cast<int>(row++);
    report_.SetItemForegroundColor(index, TextColor(item.Type));
    report_.SetItemBackgroundColor(index, Gray30);
  }
  if (plist.empty()) return;

  const int64_t seconds = core::TenthsToSeconds(plist.front().Time);
  if (timeset) {
    report_.SetItemBarInit(0, std::max(kEndingSeconds, seconds), seconds);
    if (seconds <= kEndingSeconds && !setColorBlock_.exchange(true)) {
      report_.SetItemBarColor(0, kEndingColor);
    }
  } else if (seconds <= kCloseUpSeconds) {
    ShowEnding(restTime_ / 10);
  } else {
    report_.SetItemBarInit(0, seconds, restTime_ / 10);
  }
  report_.SetItemForegroundColor(0, kOnAirColor);
}

void PlaylistView::UpdateRestTime() {
  if (!playerIsRunning_) return;
  int64_t left = restTime_;
  report_.SetItemText(0, kTimeColumn, TsecToStr(left));
  if (left / 10 <= kCloseUpSeconds) ShowEnding(left / 10);
  report_.SetItemBarValue(0, left / 10);
  // A report of the player that came in meanwhile stays.
  if (left > 0) restTime_.compare_exchange_strong(left, std::max<int64_t>(left - 10, 0));
}

void PlaylistView::ShowEnding(int64_t seconds_left) {
  report_.SetItemBarInit(0, kCloseUpSeconds, seconds_left);
  if (seconds_left <= kEndingSeconds && !setColorBlock_.exchange(true)) {
    report_.SetItemBarColor(0, kEndingColor);
  }
}

void PlaylistView::ShowTrackInfo(const MouseEvent& event, const FontPtr& font, int line_height) {
  const core::Playitemlist shown = cells_.ShowList();
  if (event.Index < 0 || static_cast<size_t>(event.Index) >= shown.size()) return;
  const core::Playitem& item = shown[event.Index];

  Window& window = report_.GetWindow();
  auto& details = window.Add<tovu::ListCtrl>(
      Point{event.ScreenPoint.X + 5, std::max(0, event.ScreenPoint.Y - 5 * line_height - 4)},
      Size{300, 6 * line_height + 4});
  details.NoSelectionBar(true);
  details.SetFont(font);
  details.SetBackgroundColor(Gray20);
  details.SetChoices({"art./name  : " + item.Artist, "title  : " + item.Title,
                      "format  : " + item.Format, "start at  : " + TimeString(item.Start),
                      "run time  : " + DurationString(item.Time), "location  : " + item.Location});
}

}  // namespace vexo::app
