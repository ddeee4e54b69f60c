#include "vexocore/settings/preset_file.h"

#include <algorithm>
#include <cstdlib>

#include "libs/funcs/key_value.h"
#include "libs/funcs/paths.h"
#include "vexocore/settings/field_text.h"

namespace vexo::core {
namespace {

enum class Form { kSaved, kBuiltIn };

/// The table of the file: calls `visit(key, field)` for each line after the name, in order.
template <typename Values, typename Visit>
void ForEachField(Values& p, Form form, Visit visit) {
  const auto band = [&](std::string_view key, auto& fields, int k) {
    visit(fmt::format(fmt::runtime(key), k + 1, k + 2), fields[k]);
  };
  const auto bands = [&](std::string_view key, auto& fields) {
    for (int k = 0; k < std::ssize(fields); ++k) band(key, fields, k);
  };

  visit("boostactive", p.BoostActive);
  visit("boost", p.Boost);
  visit("boostmin", p.BoostMin);
  visit("boostmax", p.BoostMax);
  visit("lowactive", p.LowActive);
  visit("lowboost", p.LowBoost);
  visit("lowmin", p.LowMin);
  visit("lowmax", p.LowMax);
  visit("vsoundon", p.VsoundOn);
  visit("vsoundfreq", p.VsoundFreq);
  visit("vsoundgain", p.VsoundGain);
  visit("vsoundclip", p.VsoundClip);
  visit("highpass", p.HighPass);
  visit("drivevol", p.DriveVol);
  if (form == Form::kBuiltIn) visit("levcoupling", p.LevCoupling);
  visit("expfactor", p.ExpFactor);
  visit("gatethld", p.GateThld);
  visit("levattack", p.LevAttack);
  visit("levreleasehold", p.LevReleaseHold);
  visit("balancemax", p.BalanceMax);
  visit("dynrel", p.DynamicRelease);
  bands("band{}levrelease", p.BandLevRelease);
  bands("levlock{}{}", p.LevLock);
  bands("band{}limdensity", p.BandLimDensity);
  bands("band{}ratio", p.BandRatio);
  bands("band{}limattack", p.BandLimAttack);
  bands("band{}limrelease", p.BandLimRelease);
  if (form == Form::kBuiltIn) visit("bandlimrelease", p.CommonLimRelease);
  visit("mutethld", p.MuteThld);
  visit("muterange", p.MuteRange);
  visit("muteactive", p.MuteActive);
  bands("lim{}delay", p.LimDelay);
  bands("band{}vol", p.BandVol);
  bands("limclipper{}", p.LimClipper);
  visit("endlimdrivelow", p.EndlimDriveLow);
  visit("EndlimDriveHigh", p.EndlimDriveHigh);  // Stored files have these capitals.
  visit("endlimmix", p.EndlimMix);
  visit("endlimattack", p.EndlimAttack);
  visit("endlimrelease", p.EndlimRelease);
  visit("endlimdelaytime", p.EndlimDelayTime);
  visit("bassclippertype", p.BassClipperType);
  visit("bassclipperlevel", p.BassClipperLevel);
  visit("crossover", p.CrossOver);
  visit("rotationon", p.RotationOn);
  visit("rotationspeed", p.RotationSpeed);
  visit("rotationlevel", p.RotationLevel);
  visit("linepeakon", p.LinePeakOn);
  visit("amclip", p.AmClip);
  visit("fmclip", p.FmClip);
  visit("fmmid", p.FmMid);
  visit("fmhigh", p.FmHigh);
  visit("lineclip", p.LineClip);
  for (int k = 0; k < kBands; ++k) {
    if (form == Form::kSaved) {
      band("eq{}active", p.EqActive, k);
      band("eq{}freq", p.EqFreq, k);
    }
    band("eq{}gain", p.EqGain, k);
    band("eq{}q", p.EqQ, k);
    if (form == Form::kBuiltIn) {
      band("eq{}freq", p.EqFreq, k);
      band("eq{}active", p.EqActive, k);
    }
  }
  visit("lowshelfactive", p.LowShelfActive);
  visit("highshelfactive", p.HighShelfActive);
  visit("lowshelfgain", p.LowShelfGain);
  visit("lowshelffreq", p.LowShelfFreq);
  visit("highshelfgain", p.HighShelfGain);
  visit("highshelffreq", p.HighShelfFreq);
  visit("silendlevel", p.SilEndLevel);
  visit("silendleveljingle", p.SilEndLevelJingle);
  visit("silgainfall", p.SilGainFall);
  visit("eqpostprocess", p.EqPostProcess);
}

/// The keys of older files.
template <typename Visit>
void ForEachOldField(Preset& p, Visit visit) {
  visit("density", p.Density);
  visit("trebleenh", p.VsoundOn);
  visit("treblegain", p.VsoundGain);
  visit("treblefreq", p.VsoundFreq);
  visit("clipper", p.LinePeakOn);
  visit("endlimdrive", p.EndlimDriveLow);
  visit("endlimdrive", p.EndlimDriveHigh);
  visit("silendlevelJingle", p.SilEndLevelJingle);
}

void Limit(Preset& p) {
  p.HighPass = false;  // Written, but never taken from a file.
  p.GateThld = FloatToInt(std::abs(static_cast<double>(p.GateThld)));
  p.FmMid = std::clamp(p.FmMid, -4.0, 4.0);
  p.FmHigh = std::clamp(p.FmHigh, -4.0, 4.0);
  p.CrossOver = std::clamp<int64_t>(p.CrossOver, 100, 300);
}

void Upgrade(Preset& p) {
  if (p.PsVersion < 1) p.BandVol[0] -= 2;
  if (p.PsVersion < 2) p.BandLimDensity.fill(p.Density);
  if (p.PsVersion < 3) p.LevReleaseHold = Truncate(10 * static_cast<double>(p.LevReleaseHold));
  if (p.PsVersion < 4) p.BandLimRelease.fill(p.CommonLimRelease);
  if (p.PsVersion < 5) p.LevLock.fill(static_cast<double>(p.LevCoupling));
  p.PsVersion = std::max<int64_t>(p.PsVersion, 5);
}

std::string Format(const Preset& preset, Form form) {
  KeyValueWriter file;
  if (form == Form::kSaved) file.Add("version", preset.PsVersion);
  file.Add("name", preset.Name);
  ForEachField(preset, form, [&](std::string_view key, auto field) {
    const bool fine = form == Form::kBuiltIn && key.starts_with("levlock");
    file.Add(key, fine ? FloatToStr(static_cast<double>(field), 6) : FieldText(field));
  });
  return file.Text();
}

}  // namespace

bool IsValidPresetName(std::string_view name) {
  return IsValidFileName(name) && name.find(";;") == name.npos;
}

Preset ParsePreset(std::string_view text, std::string name) {
  Preset preset;
  preset.Name = std::move(name);
  for (const KeyValue& entry : ParseKeyValues(text)) {
    const auto read = [&](std::string_view key, auto& field) {
      if (key == entry.key) ReadField(entry.value, field);
    };
    read("version", preset.PsVersion);
    ForEachField(preset, Form::kBuiltIn, read);
    ForEachOldField(preset, read);
  }
  Limit(preset);
  Upgrade(preset);
  return preset;
}

std::string FormatPreset(const PresetValues& values, std::string_view name) {
  return Format({values, std::string(name)}, Form::kSaved);
}

std::string FormatBuiltInPreset(const Preset& preset) { return Format(preset, Form::kBuiltIn); }

}  // namespace vexo::core
