#include "vexocore/chain/commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "libs/funcs/numbers.h"
#include "libs/funcs/text.h"
#include "vexocore/chain/auto_release.h"
#include "vexocore/chain/final_limiter.h"
#include "vexocore/chain/tuning.h"
#include "vexocore/dsp/levels.h"

namespace vexo::core {
namespace {

/// The three ways in which a setting arrives. Each carries fewer settings than the one before.
///
/// A few settings convert differently on each way. Stations have set their sound by ear with those
/// differences, so they stay.
enum Route { kKey, kSettings, kPreset };

/// One setting on its way.
struct Change {
  const SndSignal& from;
  Tuning& to;
  PlayerPort& player;
  Route route;
  int band;

  BandTuning& Band() const { return to.bands[band]; }
  ToneTuning::Section& Eq() const { return to.tone.equalizer[band]; }
};

double TenthsToGain(double tenths_db) { return LogToLin(tenths_db / 10); }
double Percent(double value) { return std::max(value, 0.0) / 100; }
double NotNegative(double time) { return std::max(time, 0.0); }

double WidenerShare(double percent, bool limited) {
  return limited ? std::min(Percent(percent), 1.0) : Percent(percent);
}

void SetBypass(const Change& c) {
  c.to.bypass = c.from.NoProcess;
  if (!c.to.bypass) c.to.gate.restart.Give();
}

// The input's own high-pass is always on; the setting only ever resets the output's.
void ResetHighPass(const Change& c) {
  c.to.output.high_pass_hz = c.to.encoder == Encoder::kLine ? 30 : 10;
}

void SetLevelerAttack(const Change& c) {
  LevelerTuning& leveler = c.to.leveler;
  leveler.attack_ms = std::max<double>(c.from.LevAttack, 1);
  leveler.mid_attack =
      std::max(levTimeToAttack(leveler.attack_ms, 0), convertTimeToAttack(c.to.srate, 100));
  for (BandTuning& band : c.to.bands) band.density = calcDensitybase(leveler.attack_ms);
  c.to.bands.front().density = DbToGain(-12);
}

void SetLevelerRelease(const Change& c) {
  LevelerTuning& leveler = c.to.leveler;
  LevelerTuning::Release& release = leveler.release[c.band];
  const double time = c.from.BandLevRelease[c.band];
  release.automatic = time == 0;
  SetReleaseTime(release, std::max(time, 50.0));
  leveler.slow_release = c.route == kKey ? std::max(leveler.slow_release, release.normal)
                                         : std::min(leveler.slow_release, release.normal);
}

template <int kLowerBand>
void SetLock(const Change& c) {
  LevelerTuning& leveler = c.to.leveler;
  leveler.locks[kLowerBand] = std::max(LogToLin(c.from.LevLock[kLowerBand]), 1.01);
  if (kLowerBand >= 2 && c.route == kKey) {
    leveler.high_attack = levTimeToAttack(leveler.attack_ms, c.from.LevLock.back());
  }
}

void SetGate(const Change& c) {
  c.to.gate.threshold = LogToLin(-static_cast<double>(c.from.GateThld));
  c.to.gate.blocked = c.from.GateThld > 29;
  if (c.to.gate.blocked) c.to.gate.close.Give();
}

void SetBalance(const Change& c) {
  c.to.input.balance_on = c.from.BalanceMax >= 1;
  c.to.input.balance_limit = TenthsToGain(c.from.BalanceMax);
}

void SetCompressorRelease(const Change& c) {
  struct Times {
    double first_half_ms, second_half_ms, holding_ms;
  };
  constexpr PerBand<double> kShortestMs = {300, 275, 250, 200, 200};
  constexpr Times kUsual = {300, 10000, 20000};
  constexpr PerBand<Times> kAutomaticByRoute[] = {
      {{{300, 2000, 10000}, kUsual, kUsual, {300, 3000, 20000}, {300, 2000, 20000}}},
      {{{300, 2000, 10000}, {400, 10000, 20000}, kUsual, kUsual, kUsual}},
      {{{300, 2000, 6000}, kUsual, kUsual, kUsual, kUsual}},
  };

  BandTuning& band = c.Band();
  const double set_ms = c.from.BandLimRelease[c.band];
  const double ms = std::max(set_ms, kShortestMs[c.band]);
  band.automatic_release = set_ms == 0;
  const Times times =
      band.automatic_release ? kAutomaticByRoute[c.route][c.band] : Times{ms, 2 * ms, 6 * ms};
  band.release.first_half = calcLimRelease(times.first_half_ms);
  band.release.second_half = calcLimRelease(times.second_half_ms);
  band.release.holding = calcLimRelease(times.holding_ms);
}

void SetMuteRange(const Change& c) {
  c.to.mute.floor = LogToLin(-static_cast<double>(c.from.MuteRange));
  if (c.route != kKey) c.to.mute.close.Give();
}

void SetBandVolume(const Change& c) {
  c.Band().volume_db = c.from.BandVol[c.band];
  c.Band().volume = LogToLin(c.Band().volume_db);
  double sum_db = 0;
  for (const BandTuning& band : c.to.bands) sum_db += band.volume_db;
  c.to.volume_correction = LogToLin(-sum_db / kBands);
}

void SetLimiterDrive(LimiterTuning::Band& band, double db) {
  band.drive = LogToLin(db);
  band.drive_correction = LogToLin(-db / 8);
}

void SetLimiterMix(const Change& c) {
  c.to.limiter.low.mix = LogToLin(std::min(-c.from.EndlimMix, 0.0));
  c.to.limiter.high.mix = LogToLin(std::min(c.from.EndlimMix, 0.0));
}

void SetLimiterRelease(const Change& c) {
  LimiterTuning& limiter = c.to.limiter;
  limiter.automatic_low_release = c.from.EndlimRelease <= 0;
  const double time_ms = limiter.automatic_low_release ? 400 : c.from.EndlimRelease;
  const double slow_ms = std::max(time_ms, 1000.0);
  limiter.low_release = LowBandRelease(slow_ms);
  limiter.high_release.first_half = calcLimRelease(time_ms);
  limiter.high_release.second_half = calcLimRelease(4 * slow_ms);
  limiter.high_release.holding = calcLimRelease(std::max(4 * slow_ms, 40000.0));
}

void SetBassClipperType(const Change& c) {
  const int64_t type = c.from.BassClipperType;
  c.to.limiter.clipper = type == 1   ? BassClipper::kSoft
                         : type == 2 ? BassClipper::kHard
                                     : BassClipper::kNone;
}

void SetBassClipperLevel(const Change& c) {
  const double db = c.from.BassClipperLevel;
  c.to.limiter.hard_clip_level = LogToLin(db);
  c.to.limiter.soft_clipper.Give(std::make_shared<Clipper>(MakeBassClipper(db)));
}

void SetRotationSpeed(const Change& c) {
  c.to.rotation.interval_blocks = std::clamp<int64_t>(c.from.RotationSpeed / 5, 1, 10) * kTime500MS;
}

/// What follows from the encoder, the FM form and AM's mono switch together.
void SettleMode(Tuning& to) {
  const bool fm = to.encoder == Encoder::kFm;
  if (fm) to.fm.multiplex = to.Multiplex();
  to.mono = fm ? !to.fm.multiplex : to.encoder == Encoder::kAm && to.am.mono;
}

void SetEncoder(const Change& c) {
  const int64_t mode = c.from.EncoderMode;
  c.to.encoder = mode == kEncoderFm   ? Encoder::kFm
                 : mode == kEncoderAm ? Encoder::kAm
                                      : Encoder::kLine;
  SettleMode(c.to);
  ResetHighPass(c);
  if (c.route != kKey) return;
  if (mode == kEncoderAm) c.to.output.high_pass_hz = 35;
  if (mode == kEncoderFm) c.to.fm.mono_clamp_level_db = c.to.fm.clip_level_db;
}

void SetOutputMode(const Change& c) {
  c.to.fm.multiplex = c.from.OutputMode == kOutputMultiplex;
  SettleMode(c.to);
}

void SetAmMono(const Change& c) {
  c.to.am.mono = c.from.AmMono;
  SettleMode(c.to);
}

void SetFmPeakControl(const Change& c) {
  c.to.fm.peak_control = c.from.FmPeakOn;
  if (c.route == kKey) c.to.fm.mono_clamp_on = c.from.FmPeakOn;
}

void SetFmClipLevel(const Change& c) {
  c.to.fm.clip_level_db = c.from.Slevel / 10.0;
  if (c.route == kKey) c.to.fm.mono_clamp_level_db = c.to.fm.clip_level_db;
}

void SetPilotLevel(const Change& c) {
  c.to.fm.pilot_level = (c.from.PilotLevel + 100.0) / 100;
  if (c.route == kKey) std::puts(fmt::to_string(c.to.fm.pilot_level).c_str());
}

void SetRds(const Change& c) {
  c.to.fm.rds_on = c.from.RdsOn;
  c.to.fm.rds.Give(zorb::RdsData({.Pi = PiCodeConversion(c.from.RdsPi),
                                  .Ps = c.from.RdsPs,
                                  .Rt = c.from.RdsRadiotext,
                                  .Pty = c.from.RdsPty,
                                  .Rbds = c.from.RbdsOn,
                                  .TimeEnable = c.from.RdsTimesync,
                                  .AltfreqList = c.from.RdsAltfreqList,
                                  .Altfreq1 = c.from.RdsAltfreq1,
                                  .Altfreq2 = c.from.RdsAltfreq2}));
}

void SetTestMode(const Change& c) {
  c.to.test_tone.on = c.from.TestMode > kTestOff;
  c.to.test_tone.low = c.from.TestMode == kTestLow;
}

void SetTestChannels(const Change& c) {
  c.to.test_tone.left = c.from.TestToneLR != kTestRight;
  c.to.test_tone.right = c.from.TestToneLR != kTestLeft;
}

/// A key, the last route that carries it, and what it does. A '#' stands for the bands 1 to 5.
struct Command {
  std::string_view key;
  Route reach;
  void (*apply)(const Change&);

  int Count() const { return key.find('#') == key.npos ? 1 : kBands; }
  std::string Key(int band) const { return ReplaceAll(key, "#", IntToStr(band + 1)); }
};

// clang-format off
constexpr Command kCommands[] = {
  // Switches.
  {"processoff",        kKey,      SetBypass},
  {"disablecomp",       kKey,      [](auto& c) { c.to.compressors_off = c.from.DisableCompressor; }},
  {"logging",           kKey,      [](auto& c) { c.player.SetLogging(c.from.Logging); }},
  {"mute",              kKey,      [](auto& c) { c.to.input_muted = c.from.Mute; }},
  {"mono",              kKey,      [](auto& c) { c.to.mono = c.from.Mono; }},

  // Input, widener, sub-bass and presence.
  {"highpass",          kPreset,   ResetHighPass},
  {"drivevol",          kPreset,   [](auto& c) { c.to.input.drive = LogToLin(c.from.DriveVol); }},
  {"balancemax",        kPreset,   SetBalance},
  {"boostactive",       kPreset,   [](auto& c) { c.to.input.widener_on = c.from.BoostActive; }},
  {"boost",             kPreset,   [](auto& c) { c.to.input.widener_boost = WidenerShare(c.from.Boost, c.route == kPreset); }},
  {"boostmin",          kPreset,   [](auto& c) { c.to.input.widener_min = WidenerShare(c.from.BoostMin, c.route != kKey); }},
  {"boostmax",          kPreset,   [](auto& c) { c.to.input.widener_max = WidenerShare(c.from.BoostMax, c.route != kKey); }},
  {"lowactive",         kPreset,   [](auto& c) { c.to.sub_bass.on = c.from.LowActive; }},
  {"lowthreshold",      kPreset,   [](auto& c) { c.to.sub_bass.reluctance = Percent(100.0 - c.from.LowBoost); }},
  {"lowmin",            kPreset,   [](auto& c) { c.to.sub_bass.min_gain = Percent(c.from.LowMin); }},
  {"lowmax",            kPreset,   [](auto& c) { c.to.sub_bass.max_gain = Percent(c.from.LowMax); }},
  {"vsoundon",          kPreset,   [](auto& c) { c.to.input.presence_on = c.from.VsoundOn; }},
  {"vsoundfreq",        kPreset,   [](auto& c) { c.to.input.presence_hz = c.from.VsoundFreq; }},
  {"vsoundgain",        kPreset,   [](auto& c) { c.to.input.presence_gain_db = c.from.VsoundGain; }},
  {"vsoundclip",        kPreset,   [](auto& c) { c.to.input.presence_clip_db = c.from.VsoundClip; }},

  // Levellers, gate and expander.
  {"levattack",         kPreset,   SetLevelerAttack},
  {"levreleasehold",    kPreset,   [](auto& c) { c.to.leveler.hold_blocks = FloatToInt(c.from.LevReleaseHold * kBlocksPerMs); }},
  {"band#levrelease",   kPreset,   SetLevelerRelease},
  {"levlock12",         kPreset,   SetLock<0>},
  {"levlock23",         kPreset,   SetLock<1>},
  {"levlock34",         kPreset,   SetLock<2>},
  {"levlock45",         kPreset,   SetLock<3>},
  {"gatethld",          kPreset,   SetGate},
  {"dynrel",            kPreset,   [](auto& c) { c.to.gate.dynamic_release = c.from.DynamicRelease; }},
  {"expfactor",         kPreset,   [](auto& c) { c.to.leveler.expander_floor = LogToLin(-NotNegative(c.from.ExpFactor)); }},

  // Noise mute and band compressors.
  {"muteactive",        kPreset,   [](auto& c) { c.to.mute.on = c.from.MuteActive; }},
  {"mutethld",          kPreset,   [](auto& c) { c.to.mute.threshold = LogToLin(c.from.MuteThld); }},
  {"muterange",         kPreset,   SetMuteRange},
  {"band#limdensity",   kPreset,   [](auto& c) { c.Band().drive = LogToLin(c.from.BandLimDensity[c.band]); }},
  {"ratio#",            kPreset,   [](auto& c) { c.Band().curve.Give(std::make_shared<RatioTable>(c.from.BandRatio[c.band])); }},
  {"band#limattack",    kPreset,   [](auto& c) { c.Band().attack = convertTimeToAttack(c.to.srate, NotNegative(c.from.BandLimAttack[c.band])); }},
  {"band#limrelease",   kPreset,   SetCompressorRelease},
  {"lim#delay",         kPreset,   [](auto& c) { c.Band().release.hold_blocks = FloatToInt(c.from.LimDelay[c.band] * kBlocksPerMs); }},
  {"limclipper#",       kPreset,   [](auto& c) { c.Band().clipper_on = c.from.LimClipper[c.band]; }},
  {"band#vol",          kPreset,   SetBandVolume},

  // Shelves and equaliser.
  {"eqpostprocess",     kPreset,   [](auto& c) { c.to.tone.after_bands = c.from.EqPostProcess; }},
  {"lowshelfactive",    kPreset,   [](auto& c) { c.to.tone.low_shelf.on = c.from.LowShelfActive; }},
  {"lowshelffreq",      kPreset,   [](auto& c) { c.to.tone.low_shelf.hz = c.from.LowShelfFreq; }},
  {"lowshelfgain",      kPreset,   [](auto& c) { c.to.tone.low_shelf.gain_db = c.from.LowShelfGain; }},
  {"highshelfactive",   kPreset,   [](auto& c) { c.to.tone.high_shelf.on = c.from.HighShelfActive; }},
  {"highshelffreq",     kPreset,   [](auto& c) { c.to.tone.high_shelf.hz = c.from.HighShelfFreq; }},
  {"highshelfgain",     kPreset,   [](auto& c) { c.to.tone.high_shelf.gain_db = c.from.HighShelfGain; }},
  {"eq#active",         kPreset,   [](auto& c) { c.Eq().on = c.from.EqActive[c.band]; }},
  {"eq#freq",           kPreset,   [](auto& c) { c.Eq().hz = c.from.EqFreq[c.band]; }},
  {"eq#gain",           kPreset,   [](auto& c) { c.Eq().gain_db = c.from.EqGain[c.band]; }},
  {"eq#q",              kPreset,   [](auto& c) { c.Eq().q = std::max(1.0, Round(c.from.EqQ[c.band], 0)); }},

  // Phase rotator, final limiter and line clamp.
  {"rotationon",        kPreset,   [](auto& c) { c.to.rotation.on = c.from.RotationOn; }},
  {"rotationspeed",     kPreset,   SetRotationSpeed},
  {"rotationlevel",     kPreset,   [](auto& c) { c.to.rotation.trigger_ratio = TenthsToGain(c.from.RotationLevel); }},
  {"crossover",         kPreset,   [](auto& c) { c.to.limiter.crossover_hz = c.from.CrossOver; }},
  {"endlimdrivelow",    kPreset,   [](auto& c) { SetLimiterDrive(c.to.limiter.low, c.from.EndlimDriveLow); }},
  {"endlimdrivehigh",   kPreset,   [](auto& c) { SetLimiterDrive(c.to.limiter.high, c.from.EndlimDriveHigh); }},
  {"endlimmix",         kPreset,   SetLimiterMix},
  {"endlimattack",      kPreset,   [](auto& c) { c.to.limiter.high_attack_time.Give(NotNegative(c.from.EndlimAttack)); }},
  {"endlimrelease",     kPreset,   SetLimiterRelease},
  {"endlimdelaytime",   kPreset,   [](auto& c) { c.to.limiter.high_release.hold_blocks = Truncate(c.from.EndlimDelayTime * kBlocksPerMs); }},
  {"bassclippertype",   kPreset,   SetBassClipperType},
  {"bassclipperlevel",  kPreset,   SetBassClipperLevel},
  {"linepeakon",        kPreset,   [](auto& c) { c.to.limiter.clamp_on = c.from.LinePeakOn; }},
  {"lineclip",          kPreset,   [](auto& c) { c.to.limiter.clamp_drive_db = c.from.LineClip * (c.route == kKey ? 0.1 : 0.2); }},

  // Output.
  {"encodermode",       kSettings, SetEncoder},
  {"mainvol",           kSettings, [](auto& c) { c.to.output.line_volume = std::min(TenthsToGain(c.from.MainVol), 1.0); }},
  {"bypassvol",         kSettings, [](auto& c) { c.to.output.bypass_volume = TenthsToGain(c.from.BypassVol); }},

  // FM and RDS.
  {"outputmode",        kSettings, SetOutputMode},
  {"preem",             kSettings, [](auto& c) { c.to.fm.pre_emphasis_us.Give(Truncate<int>(c.from.PreEm)); }},
  {"basefltr",          kSettings, [](auto& c) { c.to.fm.low_pass_hz = c.from.FmBaseFltr; }},
  {"fmpeakon",          kSettings, SetFmPeakControl},
  {"slevel",            kSettings, SetFmClipLevel},
  {"pilotshift",        kSettings, [](auto& c) { c.to.fm.pilot_shift_hz = c.from.PilotShift; }},
  {"pilotlevel",        kSettings, SetPilotLevel},
  {"mpxvol",            kSettings, [](auto& c) { c.to.fm.volume = std::min(TenthsToGain(c.from.MpxVol), DbToGain(3)); }},
  {"rds",               kKey,      [](auto& c) { c.to.fm.rds_on = c.from.RdsOn; }},
  {"setrds",            kSettings, SetRds},

  // AM.
  {"ammono",            kSettings, SetAmMono},
  {"ammode",            kSettings, [](auto& c) { c.to.am.mode = Truncate<int>(c.from.AmMode); }},
  {"ampre",             kSettings, [](auto& c) { c.to.am.pre_emphasis = c.from.AmPre; }},
  {"ampeakon",          kSettings, [](auto& c) { c.to.am.clipper_on = c.from.AmPeakOn; }},
  {"amclip",            kPreset,   [](auto& c) { c.to.am.clipper_drive = TenthsToGain(c.from.AmClip) * (c.route == kKey ? DbToGain(-0.5) : 1); }},
  {"amcompactive",      kSettings, [](auto& c) { c.to.am.compressor_on = c.from.AmCompActive; }},
  {"amcompclip",        kSettings, [](auto& c) { c.to.am.compressor_level = TenthsToGain(c.from.AmCompClip); }},
  {"amvol",             kSettings, [](auto& c) { c.to.am.volume = TenthsToGain(c.from.AmVol); }},

  // Test tone.
  {"testmode",          kKey,      SetTestMode},
  {"testlr",            kKey,      SetTestChannels},
  {"testfreq",          kKey,      [](auto& c) { c.to.test_tone.hz = c.from.TestFreq; }},
  {"volfreq",           kKey,      [](auto& c) { c.to.test_tone.volume = LogToLin(c.from.VolFreq); }},

  // Backup player.
  {"sildetection",      kSettings, [](auto& c) { c.player.SetSilDetection(c.from.SilDetectionOn); }},
  {"siltime",           kSettings, [](auto& c) { c.player.SetSilTime(c.from.SilTime); }},
  {"silinlevthld",      kSettings, [](auto& c) { c.player.SetSilInLevThld(c.from.SilInLevThld); }},
  {"silendlevel",       kPreset,   [](auto& c) { c.player.SetSilEndLevel(c.from.SilEndLevel); }},
  {"silendleveljingle", kPreset,   [](auto& c) { c.player.SetSilEndLevelJingle(c.from.SilEndLevelJingle); }},
  {"silgainfall",       kPreset,   [](auto& c) { c.player.SetSilGainFall(c.from.SilGainFall); }},
  {"playervolume",      kSettings, [](auto& c) { c.player.SetPlayerVolume(c.from.PlayerVolume); }},
  {"introgain",         kSettings, [](auto& c) { c.player.SetIntroGain(c.from.IntroGain); }},
  {"siltracksrepeat",   kKey,      [](auto& c) { c.player.SetSilTracksRepeat(c.from.SilTracksRepeat); }},
  {"doubleartist",      kKey,      [](auto& c) { c.player.SetDoubleArtist(c.from.DoubleArtist); }},
};
// clang-format on

constexpr std::string_view kPresetKey = "setpreset";

/// Applies all that `route` carries; for a single key, that is the one that the signal names.
void Apply(Route route, const SndSignal& signal, Tuning& tuning, PlayerPort& player) {
  for (const Command& command : kCommands) {
    for (int band = 0; band < command.Count(); ++band) {
      const bool carried = route == kKey ? command.Key(band) == signal.Cmd : route <= command.reach;
      if (carried) command.apply({signal, tuning, player, route, band});
    }
  }
}

}  // namespace

Stringlist CommandKeys() {
  Stringlist keys = {std::string(kPresetKey)};
  for (const Command& command : kCommands) {
    for (int band = 0; band < command.Count(); ++band) keys.push_back(command.Key(band));
  }
  return keys;
}

void Dispatch(const SndSignal& signal, Tuning& tuning, PlayerPort& player) {
  Apply(signal.Cmd == kPresetKey ? kPreset : kKey, signal, tuning, player);
}

void ApplySettings(const SettingsClass& settings, Tuning& tuning, PlayerPort& player) {
  Apply(kSettings, SndSignal("", settings), tuning, player);
}

Tuning InitialTuning(const SettingsClass& settings, PlayerPort& player) {
  Tuning tuning{.srate = settings.Srate};
  tuning.leveler.high_attack = convertTimeToAttack(tuning.srate, 7.912);
  ApplySettings(settings, tuning, player);
  for (const char* key : {"testfreq", "volfreq"}) Dispatch({key, settings}, tuning, player);
  return tuning;
}

}  // namespace vexo::core
