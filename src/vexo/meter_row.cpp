#include "vexo/meter_row.h"

namespace vexo::app {
namespace {

using namespace zunt;
using core::RcvSignal;

constexpr int kGap = 5;
constexpr int kOutput = meters::ComprVuBlock::kOutputMeter;

/// Where a gain of the output section shows on the output meter.
struct OutputReading {
  double RcvSignal::*gain;
  int bar, value;
  Color color;
  int most_steps = 240;
};

constexpr Color kAmber{0.8f, 0.5f, 0, 1};
constexpr OutputReading kOutputReadings[] = {
    {&RcvSignal::Vuexpander, 1, 1, {0, 0.7f, 0.7f, 1}},
    {&RcvSignal::Vuplim, 2, 1, Yellow70, 100},
    {&RcvSignal::VuendLimLow, 2, 2, {0.2f, 0.6f, 0.8f, 1}},
    {&RcvSignal::VuendLimHighClip, 2, 3, kAmber},
    {&RcvSignal::VuendLimLowClip, 2, 4, {0.8f, 0.2f, 0, 1}},
    {&RcvSignal::VuLineClip, 3, 1, Yellow70, 100},
    {&RcvSignal::VuFAMClamp, 3, 3, kAmber, 100},
    {&RcvSignal::VuMClamp, 4, 1, {0.8f, 0, 0.8f, 1}, 100}};

Rect Room(int x, int width, int height) {
  return CombineToRect({x, MeterRow::kMargin}, {width, height});
}

}  // namespace

MeterRow::MeterRow(Window& window, const FontPtr& font, Size size, bool top_down)
    : invu_(window, font, InputRoom(size), kMeterSteps, "input"),
      sslvu_(window, font, IndicatorRoom(size)),
      outvu_(window, font, OutputRoom(size), kMeterSteps, "output"),
      comprvu_(window, font, ReductionRoom(), kMeterSteps, top_down) {
  for (int display = 1; display <= kOutput; ++display) comprvu_.Display(display).SetQuad(2, true);
  comprvu_.Display(kOutput).SetQuad(3, true);
  comprvu_.Display(kOutput).SetQuad(4, true);
  for (const OutputReading& reading : kOutputReadings) {
    comprvu_.Display(kOutput).SetBarColor(reading.bar, reading.value, reading.color);
  }
}

void MeterRow::AdjustLayout(const FontPtr& font, Size size) {
  invu_.AdjustLayout(font, InputRoom(size));
  sslvu_.AdjustLayout(font, IndicatorRoom(size));
  outvu_.AdjustLayout(font, OutputRoom(size));
  comprvu_.AdjustLayout(font, ReductionRoom());
}

void MeterRow::OnLevelTick(const RcvSignal& levels) {
  invu_.SetSign(static_cast<int>(levels.Gateopen));
  invu_.SetValueLeft(levels_[0].Next(LevelSteps(levels.VuinL)));
  invu_.SetValueRight(levels_[1].Next(LevelSteps(levels.VuinR)));

  outvu_.SetSign(levels.OutputOverload ? 3 : 0);
  outvu_.SetValueLeft(levels_[2].Next(LevelSteps(levels.VuoutL)));
  outvu_.SetValueRight(levels_[3].Next(LevelSteps(levels.VuoutR)));
  outvu_.SetPeakLeft(peaks_[0].Next(LevelSteps(levels.LeveloutL)));
  outvu_.SetPeakRight(peaks_[1].Next(LevelSteps(levels.LeveloutR)));

  sslvu_.SetStValue(FloatToInt<int>(100 * levels.Vuboost));
  sslvu_.SetLowValue(FloatToInt<int>(100 * levels.Vulowboost));
  sslvu_.SetSymValue(levels.Vusym);
  sslvu_.SetRotationSign(levels.Vurotation);

  for (int band = 0; band < core::kBands; ++band) {
    meters::ComprVu& display = comprvu_.Display(band + 1);
    auto& [leveler, compressor, clipper] = bands_[band];
    display.SetValue(1, 1, leveler.Next(ReductionSteps(levels.Vubandlev[band])));
    display.SetValue(2, 1, compressor.Next(ReductionSteps(levels.Vubandcompr[band])));
    display.SetValue(2, 3, clipper.Next(ReductionSteps(levels.Vubandclip[band])));
    display.SetValue(2, 4, ReductionSteps(levels.Vubandmutelim[band]));
  }
  for (size_t k = 0; const OutputReading& reading : kOutputReadings) {
    const int steps = std::min(ReductionSteps(levels.*reading.gain), reading.most_steps);
    comprvu_.Display(kOutput).SetValue(reading.bar, reading.value, output_.at(k++).Next(steps));
  }
}

Rect MeterRow::InputRoom(Size size) { return Room(kMargin, size.W / 10, size.H); }

Rect MeterRow::IndicatorRoom(Size size) const {
  return Room(invu_.Bounds().Max.X + kGap, size.W / 10, size.H);
}

Rect MeterRow::OutputRoom(Size size) const {
  return Room(size.W - invu_.Bounds().W() - kMargin, invu_.Bounds().W(), size.H);
}

Rect MeterRow::ReductionRoom() const {
  const int left = sslvu_.Bounds().Max.X + kGap;
  return Room(left, outvu_.Bounds().Min.X - kGap - left, invu_.Bounds().H());
}

}  // namespace vexo::app
