#include "vexo/main_window.h"

#include "gui/zunt/png.h"
#include "vexocore/settings/version.h"

namespace vexo::app {
namespace {

using namespace zunt;

constexpr Size kLogoSize{77, 28};
constexpr Size kIdentitySize{350, 35};

int Within(int64_t value, int least, int most) {
  return static_cast<int>(std::max<int64_t>(std::min<int64_t>(value, most), least));
}

/// Opens the window where it was. A saved size that crowds the monitor is cut down and centred.
WindowPtr OpenWindow(Theme& theme, core::SettingsClass& settings) {
  const Size least = MainWindow::kLeastSize;
  const Size monitor = theme.GetDriver().GetMonitorSize().Max(least);
  settings.ScreenWidth = monitor.W;
  settings.ScreenHeight = monitor.H;

  const Size saved = {Within(settings.WindowSizeW, least.W, monitor.W * 95 / 100),
                      Within(settings.WindowSizeH, least.H, monitor.H * 9 / 10)};
  const bool crowded = settings.WindowSizeW > saved.W || settings.WindowSizeH > saved.H;
  if (crowded) settings.WindowPosition = {(monitor.W - saved.W) / 2, (monitor.H - saved.H) / 2};
  settings.WindowSizeW = saved.W;
  settings.WindowSizeH = saved.H;

  const Size size = settings.UseLastSize || crowded ? saved : least;
  theme.SetWindowBackgroundColor(Gray10);
  WindowPtr window = theme.CreateWindow(size.W, size.H, "Vexo", WINDOW_HIDE);
  window->SetBackgroundBrush({Gray10});
  window->SetSizeLimits(least, monitor);
  window->SetPosition(Within(settings.WindowPosition.X, 0, INT16_MAX),
                      Within(settings.WindowPosition.Y, 0, INT16_MAX));
  window->BlockDestroy(true);
  window->Visible(true);
  return window;
}

}  // namespace

MainWindow::Layout::Layout(Size window) : size(window), box_height(std::max(120, window.H / 5)) {
  struct Step {
    int font_size;
    Size button;
    int line_height;
  };
  constexpr Step kSteps[] = {
      {10, {70, 20}, 15}, {12, {80, 24}, 20}, {14, {90, 28}, 28}, {26, {100, 36}, 36}};
  const Step& step = kSteps[(size.H > 600) + (size.H > 1000) + (size.H > 2000)];
  meters = {size.W, size.H - box_height};
  font_size = step.font_size;
  button = step.button;
  line_height = step.line_height;
}

MainWindow::MainWindow(Theme& theme, core::SettingsClass& settings, AppCells& cells)
    : settings_(settings),
      window_(OpenWindow(theme, settings)),
      layout_(window_->GetSize()),
      font_(theme.GetFont(BuiltinFont::DefaultFont, layout_.font_size)),
      meters_(*window_, font_, layout_.meters, settings.DisplayTopDown),
      box_(window_->Add<tovu::StaticBox>(Point{}, Size{})),
      shutdown_(window_->Add<tovu::Button>(Point{}, Size{}, "shutdown")),
      logo_(window_->Add<tovu::Image>(Point{}, kLogoSize)),
      identity_(window_->Add<tovu::DisplayCtrl>(Point{}, kIdentitySize, settings.Identity)),
      log_text_(window_->Add<tovu::StaticText>(Point{})),
      config_(window_->Add<tovu::Button>(Point{}, Size{}, "config")),
      playlist_report_(window_->Add<tovu::ReportCtrl>(Point{}, Size{})),
      playlist_(playlist_report_, theme.GetDriver(), cells, settings) {
  if (Result<RgbaImage> logo = DecodePng(core::GetImageVexologo()))
    logo_.SetImage(std::move(*logo));

  const FontPtr identity_font = theme.GetFont(BuiltinFont::DefaultFont, 24);
  identity_height_ = GetTextSize(*identity_font, settings.Identity).H;
  identity_.SetFont(identity_font);
  identity_.SetBorder(false);
  identity_.SetBackgroundColor(Gray10);
  identity_.SetHorizontalAlignment(AlignCenter);
  identity_.SetForegroundColor(Gray60);
  log_text_.SetForegroundColor(Yellow);

  playlist_report_.SetBackgroundColor(Gray30);
  playlist_report_.NoHeader();
  playlist_report_.NoSelectionBar(true);
  playlist_report_.SetBorderColor(Gray40);
  playlist_report_.SetBarColor(Yellow75);
  playlist_report_.SetBarInverted(true);
  playlist_report_.SetRules(false, false);
  for (const auto& [width, align] : {std::pair(50, AlignLeft), std::pair(-1, AlignLeft),
                                     std::pair(-1, AlignLeft), std::pair(40, AlignRight)}) {
    playlist_report_.AddColumn("", width, align);
  }
  playlist_report_.Hide();  // Until the backup player comes on air.
  playlist_report_.OnReportMouseUpRight([this](const MouseEvent& event) {
    playlist_.ShowTrackInfo(event, font_, layout_.line_height);
  });
  PlaceLowerArea(true);

  window_->OnResize([this] { Relayout(); });
  window_->OnClose(OnShutdown);
  shutdown_.OnButton(OnShutdown);
}

tovu::MessageBox& MainWindow::AddBox(Size size, std::string_view caption, std::string_view text,
                                     bool question) {
  auto& box = window_->Add<tovu::MessageBox>(Point{}, size, caption, text, question);
  box.SetFont(font_);
  box.SetCenter(true);
  return box;
}

void MainWindow::ShowMessage(std::string_view title, std::string_view text) {
  AddBox({500, 270}, title, text, false).SetCaptionColor(Yellow85);
}

void MainWindow::OnResizeWindow() {
  window_->SetWindowSize(
      {Within(settings_.WindowSizeW, 0, INT16_MAX), Within(settings_.WindowSizeH, 0, INT16_MAX)});
  window_->Relayout();
}

void MainWindow::Relayout() {
  const Size size = window_->GetSize();
  if (size.Area() == 0) return;  // Minimised.
  settings_.WindowSizeW = std::max(size.W, kLeastSize.W);
  settings_.WindowSizeH = std::max(size.H, kLeastSize.H);

  layout_ = Layout(size);
  font_ = window_->GetTheme().GetFont(BuiltinFont::DefaultFont, layout_.font_size);
  meters_.AdjustLayout(font_, layout_.meters);
  PlaceLowerArea(false);
  window_->Relayout();
}

void MainWindow::PlaceLowerArea(bool first) {
  const auto [width, height] = layout_.size;
  const Size button = layout_.button;
  const int top = layout_.meters.H;
  const int centre = width / 2;
  box_.SetPosition(MeterRow::kMargin, top + MeterRow::kMargin + 5);
  box_.SetDesiredSize(width - 18, height - top - MeterRow::kMargin - 10);

  const int spread = std::min(width / 3, first ? 550 : 600);
  const int left = std::max(10, centre - spread - button.W);
  const int right = std::min(width - button.W - 10, centre + spread);
  const int button_y = top + (layout_.box_height - button.H) / 2;
  for (const auto& [control, x] : {std::pair(&shutdown_, left), std::pair(&config_, right)}) {
    control->SetFont(font_);
    control->SetPosition(x, button_y);
    control->SetDesiredSize(button.W, button.H);
  }
  log_text_.SetPosition(right + 10, button_y - (first ? 20 : 10));

  if (const int gap = right - button.W - left - 10; gap > 340) {
    playlist_width_ = std::min(gap, 700);
  } else if (first) {
    playlist_width_ = 340;  // It overlaps the buttons then.
  }
  playlist_report_.SetPosition(centre - playlist_width_ / 2, top + 25);
  playlist_report_.SetDesiredSize(playlist_width_, layout_.box_height - 40);
  playlist_report_.SetLineHeight(layout_.line_height);
  playlist_report_.SetFont(font_);
  // Wide enough for their texts in larger fonts too.
  playlist_report_.SetColumnWidth(0, std::max(50, GetTextSize(*font_, "00:00:00").W + 12));
  playlist_report_.SetColumnWidth(3, std::max(40, GetTextSize(*font_, "00:00").W + 12));

  const int logo_y = top + (layout_.box_height - kLogoSize.H - identity_height_) / 2;
  logo_.SetPosition(centre - kLogoSize.W / 2, logo_y);
  identity_.SetPosition((width - kIdentitySize.W) / 2, logo_y + kLogoSize.H + 10);
}

}  // namespace vexo::app
