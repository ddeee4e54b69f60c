#include "vexo/config/test_signal_page.h"

#include "gui/tovu/static_box.h"
#include "vexo/choice_lists.h"

namespace vexo::app::config {

using namespace zunt;

TestSignalPage::TestSignalPage(ConfigFrame& frame, tovu::NotebookPage& page)
    : program_(frame.Program()), controls_(program_, frame.Units(), frame.SetupFont(), page) {
  const LayoutUnits& u = frame.Units();
  const auto add_radio = [&](Point at, int height, Stringlist choices) -> tovu::RadioBox& {
    auto& radio = page.Add<tovu::RadioBox>(at, Size{15 * u.space10, height}, AlignLeft);
    radio.SetFont(frame.SetupFont());
    radio.SetAutoSize(false);
    radio.SetChoiceWidth(5 * u.space10);
    radio.SetChoiceHeight(2 * u.space10);
    radio.SetChoices(std::move(choices));
    return radio;
  };
  const auto add_caption = [&](Point at, std::string text) {
    page.Add<tovu::StaticText>(at, std::move(text)).SetFont(frame.SetupFont());
  };

  int x = (u.width - u.boxStep + 3) / 2;
  int y = 18 * u.space2;
  auto& box = page.Add<tovu::StaticBox>(Point{x, y + u.textHeight},
                                        Size{u.boxStep + u.space5, 9 * u.ctrlHeight}, "test mode");
  box.SetFont(frame.SetupFont());
  box.SetLabelColor(kBlue);

  x += u.space2;
  y += u.ctrlHeight + 5 * u.space5 - u.space10;
  testMode_ = &add_radio({x, y}, 5 * u.space5, {"off", "high", "low"});
  ShowEngineStates();

  y += u.space10 + u.ctrlHeight;
  lrSel_ = &add_radio({x, y}, u.ctrlHeight, {"L/R", "L", "R"});

  y += u.ctrlHeight + 2 * u.space5;
  add_caption({x + u.space5, y}, "freq.(Hz)");
  testFreq_ = &page.Add<tovu::ChoiceSelector>(Point{x + u.space5, y + u.textHeight},
                                              Size{u.ctrlWidth, u.ctrlHeight},
                                              SelectionType::SELECTION_INT);
  testFreq_->SetFont(frame.SetupFont());
  testFreq_->SetIntChoices(choices::frequencies);
  testFreq_->SetIntSelection(program_.settings.TestFreq);

  y += u.ctrlHeight + 5 * u.space5;
  add_caption({x + u.space5, y}, "output (dB)");
  controls_.Add({.kind = RowKind::kFloatList,
                 .field = &core::SettingsClass::VolFreq,
                 .list = &choices::testtonelevels,
                 .key = "volfreq",
                 .gate = Gate::kAll,
                 .placeholder = choices::testtonelevels.front()},
                {x + u.space5, y + u.textHeight});

  testMode_->OnRadioBox([this] {
    // Remembered only once the engine is told, so that the next opening shows what it plays.
    if (program_.cells.BLOCKSND) return;
    program_.cells.testSelection = testMode_->Selection();
    SendTestValue("testmode", &core::SndSignal::TestMode, testMode_->Selection());
  });
  lrSel_->OnRadioBox(
      [this] { SendTestValue("testlr", &core::SndSignal::TestToneLR, lrSel_->Selection()); });
  testFreq_->OnChoiceSelector(
      [this] { SendTestValue("testfreq", &core::SndSignal::TestFreq, testFreq_->SelectionInt()); });
}

void TestSignalPage::ShowEngineStates() {
  testMode_->SetSelection(static_cast<int>(program_.cells.testSelection));
}

void TestSignalPage::SendTestValue(std::string_view key, int64_t core::SndSignal::*field,
                                   int64_t value) {
  if (program_.cells.BLOCKSND) return;
  core::SndSignal& signal = program_.sndSignal;
  signal.SetInit(program_.settings);
  signal.Cmd = key;
  signal.*field = value;
  program_.events.sendsettings.Fire(signal);
}

}  // namespace vexo::app::config
