#include "vexocore/settings/preset.h"

// The factory sounds. All of them keep the default noise mute switch, crossover, rotation speed and
// level, FM mid threshold and high shelf switch.
namespace vexo::core {
namespace {

// clang-format off
Preset PsAmPower() {
  return {{
      .BoostActive = true, .Boost = 0, .BoostMin = 30, .BoostMax = 50,
      .LowActive = false, .LowBoost = 50, .LowMin = 50, .LowMax = 50,
      .VsoundOn = false, .VsoundFreq = 5500, .VsoundGain = 3, .VsoundClip = 0,
      .HighPass = true,
      .DriveVol = 18, .LevAttack = 700, .LevReleaseHold = 400, .ExpFactor = 0, .GateThld = 15,
      .BalanceMax = 2, .DynamicRelease = false, .BandLevRelease = {100, 100, 100, 100, 100},
      .LevLock = {10, 10, 10, 10}, .LevCoupling = 10,
      .BandRatio = {10, 10, 10, 10, 10}, .BandLimDensity = {8, 6, 5, 5, 5},
      .BandLimAttack = {0, 100, 100, 70, 50}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {0, 0, 0, 0, 0}, .BandVol = {0, 0, 2, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = 0, .EndlimAttack = 300,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 2, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 10, .FmHigh = 0, .AmClip = 0, .LineClip = 10,
      .EqActive = {false, false, false, false, false}, .EqGain = {2.5, 0, 0, 1.5, 0},
      .EqFreq = {70, 120, 250, 4000, 6000}, .EqQ = {3, 1, 1, 3, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "ampower"};
}

Preset PsBigBottom() {
  return {{
      .BoostActive = true, .Boost = 70, .BoostMin = 10, .BoostMax = 50,
      .LowActive = true, .LowBoost = 40, .LowMin = 0, .LowMax = 40,
      .VsoundOn = false, .VsoundFreq = 5000, .VsoundGain = 7.4, .VsoundClip = -3,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 500, .LevReleaseHold = 400, .ExpFactor = 3, .GateThld = 25,
      .BalanceMax = 20, .DynamicRelease = false, .BandLevRelease = {100, 700, 700, 500, 100},
      .LevLock = {10, 10, 10, 10}, .LevCoupling = 5,
      .BandRatio = {6, 6, 6, 6, 6}, .BandLimDensity = {2, 4, 3, 4, 5},
      .BandLimAttack = {0, 50, 50, 30, 10}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {5, 5, 5, 5, 5}, .BandVol = {0, 0, 0, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -2, .EndlimAttack = 60,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 0, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 0, .FmHigh = 0, .AmClip = 10, .LineClip = 0,
      .EqActive = {false, true, false, true, false}, .EqGain = {0, -3.5, 0, 2, 0},
      .EqFreq = {100, 190, 1000, 4000, 7000}, .EqQ = {1, 1, 1, 0.5, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "big bottom"};
}

Preset PsClassic() {
  return {{
      .BoostActive = false, .Boost = 70, .BoostMin = 30, .BoostMax = 50,
      .LowActive = false, .LowBoost = 50, .LowMin = 0, .LowMax = 50,
      .VsoundOn = false, .VsoundFreq = 6000, .VsoundGain = 0, .VsoundClip = -1,
      .HighPass = false,
      .DriveVol = 15, .LevAttack = 400, .LevReleaseHold = 800, .ExpFactor = 6, .GateThld = 20,
      .BalanceMax = 15, .DynamicRelease = true, .BandLevRelease = {2000, 2000, 2000, 2000, 1000},
      .LevLock = {2, 2, 2, 2}, .LevCoupling = 2,
      .BandRatio = {3, 3, 3, 3, 3}, .BandLimDensity = {2, 2, 2, 2, 2},
      .BandLimAttack = {100, 800, 500, 300, 300}, .BandLimRelease = {0, 0, 0, 0, 0},
      .LimDelay = {0, 0, 0, 0, 0}, .BandVol = {-3, 0, 0, 0, -2},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -35, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = 0, .EndlimAttack = 100,
      .EndlimRelease = 0, .EndlimDelayTime = 10, .BassClipperType = 0, .BassClipperLevel = 0,
      .RotationOn = false,
      .LinePeakOn = false, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 10,
      .EqActive = {false, false, false, false, false}, .EqGain = {0, 0, 0, 0, 0},
      .EqFreq = {50, 150, 1000, 4300, 7500}, .EqQ = {1, 1, 1, 1, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = false,
      .SilEndLevel = -25, .SilEndLevelJingle = -15, .SilGainFall = 40,
  }, "classic"};
}

Preset PsCruising() {
  return {{
      .BoostActive = true, .Boost = 45, .BoostMin = 0, .BoostMax = 70,
      .LowActive = true, .LowBoost = 25, .LowMin = 0, .LowMax = 20,
      .VsoundOn = false, .VsoundFreq = 8200, .VsoundGain = 6, .VsoundClip = 0,
      .HighPass = false,
      .DriveVol = 25, .LevAttack = 500, .LevReleaseHold = 200, .ExpFactor = 2, .GateThld = 27,
      .BalanceMax = 10, .DynamicRelease = true, .BandLevRelease = {500, 500, 500, 500, 500},
      .LevLock = {5, 5, 5, 5}, .LevCoupling = 0,
      .BandRatio = {10, 10, 10, 10, 10}, .BandLimDensity = {3, 1, 1, 1, 1},
      .BandLimAttack = {0, 0, 60, 60, 60}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {300, 500, 300, 300, 300}, .BandVol = {0, 0, 0, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -2, .EndlimAttack = 100,
      .EndlimRelease = 0, .EndlimDelayTime = 10, .BassClipperType = 0, .BassClipperLevel = 0,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 4,
      .EqActive = {false, false, true, false, false}, .EqGain = {0, 0, 1, 0, 0},
      .EqFreq = {100, 200, 800, 2500, 12000}, .EqQ = {0.5, 0.5, 0.5, 0.5, 0.5},
      .LowShelfActive = true, .LowShelfGain = 1.5, .LowShelfFreq = 130, .HighShelfGain = 1,
      .HighShelfFreq = 4000, .EqPostProcess = true,
      .SilEndLevel = -15, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "cruising"};
}

Preset PsDance() {
  return {{
      .BoostActive = true, .Boost = 65, .BoostMin = 30, .BoostMax = 80,
      .LowActive = true, .LowBoost = 50, .LowMin = 10, .LowMax = 40,
      .VsoundOn = false, .VsoundFreq = 8000, .VsoundGain = 2, .VsoundClip = -4,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 450, .LevReleaseHold = 300, .ExpFactor = 5, .GateThld = 25,
      .BalanceMax = 10, .DynamicRelease = false, .BandLevRelease = {200, 400, 400, 400, 400},
      .LevLock = {7, 7, 7, 3}, .LevCoupling = 0,
      .BandRatio = {10, 10, 10, 10, 10}, .BandLimDensity = {5, 6, 4, 5, 8},
      .BandLimAttack = {0, 0, 10, 30, 10}, .BandLimRelease = {100, 400, 400, 400, 200},
      .LimDelay = {20, 20, 40, 40, 40}, .BandVol = {1, 1, 0, 1, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -1.4, .EndlimAttack = 60,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 1, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 26,
      .EqActive = {true, true, true, false, true}, .EqGain = {1, -2.5, 2.5, 0, 2.5},
      .EqFreq = {130, 200, 650, 5000, 5000}, .EqQ = {1.5, 2.5, 1, 1, 1}, .LowShelfActive = true,
      .LowShelfGain = 2.5, .LowShelfFreq = 130, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "dance"};
}

Preset PsEasy() {
  return {{
      .BoostActive = true, .Boost = 70, .BoostMin = 30, .BoostMax = 50,
      .LowActive = false, .LowBoost = 50, .LowMin = 10, .LowMax = 50,
      .VsoundOn = false, .VsoundFreq = 6000, .VsoundGain = 6, .VsoundClip = -1,
      .HighPass = false,
      .DriveVol = 25, .LevAttack = 500, .LevReleaseHold = 800, .ExpFactor = 5, .GateThld = 15,
      .BalanceMax = 10, .DynamicRelease = true, .BandLevRelease = {1400, 1400, 1400, 1400, 1400},
      .LevLock = {5, 5, 5, 5}, .LevCoupling = 6,
      .BandRatio = {2, 2, 2, 2, 2}, .BandLimDensity = {1, 1, 1, 1, 1},
      .BandLimAttack = {100, 100, 60, 30, 10}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {5, 5, 5, 5, 5}, .BandVol = {0, 0, 0, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 2, .EndlimDriveHigh = 2, .EndlimMix = 0, .EndlimAttack = 100,
      .EndlimRelease = 0, .EndlimDelayTime = 10, .BassClipperType = 0, .BassClipperLevel = 0,
      .RotationOn = false,
      .LinePeakOn = true, .FmClip = 0, .FmHigh = 0, .AmClip = 10, .LineClip = 10,
      .EqActive = {false, false, false, false, false}, .EqGain = {0, 0, 0, 0, 0},
      .EqFreq = {50, 100, 1000, 3100, 5500}, .EqQ = {1, 1, 1, 1, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "easy"};
}

Preset PsEnergetic() {
  return {{
      .BoostActive = true, .Boost = 50, .BoostMin = 10, .BoostMax = 50,
      .LowActive = false, .LowBoost = 20, .LowMin = 10, .LowMax = 20,
      .VsoundOn = false, .VsoundFreq = 8200, .VsoundGain = 6, .VsoundClip = 0,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 500, .LevReleaseHold = 200, .ExpFactor = 3, .GateThld = 25,
      .BalanceMax = 10, .DynamicRelease = true, .BandLevRelease = {250, 250, 250, 250, 250},
      .LevLock = {5, 7, 5, 4}, .LevCoupling = 0,
      .BandRatio = {1.5, 1.5, 3, 3, 3}, .BandLimDensity = {2, 3, 3, 3, 3},
      .BandLimAttack = {0, 0, 20, 10, 25}, .BandLimRelease = {400, 700, 400, 400, 250},
      .LimDelay = {0, 300, 200, 200, 0}, .BandVol = {-1, 1.5, 1, 0, 1.5},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -1.2, .EndlimAttack = 10,
      .EndlimRelease = 10000, .EndlimDelayTime = 100, .BassClipperType = 1, .BassClipperLevel = -2,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 0, .FmHigh = -0.6, .AmClip = 0, .LineClip = 10,
      .EqActive = {false, false, false, false, true}, .EqGain = {0.5, -2, -1, 1, 0.5},
      .EqFreq = {105, 250, 1250, 2000, 6000}, .EqQ = {1, 1, 1, 0.5, 1}, .LowShelfActive = false,
      .LowShelfGain = 1, .LowShelfFreq = 150, .HighShelfGain = 1, .HighShelfFreq = 6000,
      .EqPostProcess = true,
      .SilEndLevel = -15, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "energetic"};
}

Preset PsNeutral() {
  return {{
      .BoostActive = false, .Boost = 70, .BoostMin = 30, .BoostMax = 50,
      .LowActive = false, .LowBoost = 50, .LowMin = 10, .LowMax = 50,
      .VsoundOn = false, .VsoundFreq = 6000, .VsoundGain = 4, .VsoundClip = -6,
      .HighPass = false,
      .DriveVol = 15, .LevAttack = 600, .LevReleaseHold = 800, .ExpFactor = 5, .GateThld = 12,
      .BalanceMax = 20, .DynamicRelease = true, .BandLevRelease = {1000, 1000, 1000, 1000, 1000},
      .LevLock = {3, 3, 3, 3}, .LevCoupling = 0,
      .BandRatio = {2, 2, 2, 2, 2}, .BandLimDensity = {0, 0, 0, 0, 0},
      .BandLimAttack = {100, 100, 60, 50, 10}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {0, 0, 0, 0, 0}, .BandVol = {-3.5, 0, 0, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -37, .MuteRange = 15,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = 0, .EndlimAttack = 100,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 0, .BassClipperLevel = 0,
      .RotationOn = false,
      .LinePeakOn = false, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 0,
      .EqActive = {false, false, false, false, false}, .EqGain = {0, 0, 0, 0, 0},
      .EqFreq = {50, 150, 1000, 3100, 6000}, .EqQ = {1, 1, 1, 1, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = false,
      .SilEndLevel = -15, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "neutral"};
}

Preset PsPower() {
  return {{
      .BoostActive = true, .Boost = 70, .BoostMin = 15, .BoostMax = 70,
      .LowActive = false, .LowBoost = 50, .LowMin = 10, .LowMax = 50,
      .VsoundOn = false, .VsoundFreq = 6000, .VsoundGain = 15, .VsoundClip = -6,
      .HighPass = false,
      .DriveVol = 25, .LevAttack = 500, .LevReleaseHold = 300, .ExpFactor = 2, .GateThld = 21,
      .BalanceMax = 20, .DynamicRelease = false, .BandLevRelease = {200, 300, 300, 300, 100},
      .LevLock = {10, 10, 7, 5}, .LevCoupling = 10,
      .BandRatio = {4, 4, 4, 4, 4}, .BandLimDensity = {5, 5, 5, 5, 3},
      .BandLimAttack = {20, 20, 50, 30, 10}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {0, 0, 5, 5, 5}, .BandVol = {0, 3, 2, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -4, .EndlimAttack = 100,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 1, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 0, .FmHigh = 0, .AmClip = 10, .LineClip = 20,
      .EqActive = {true, false, false, false, false}, .EqGain = {4, 0, 0, 0, 0},
      .EqFreq = {70, 150, 1500, 3000, 6000}, .EqQ = {4, 1, 1, 1, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "power", /*Density=*/5};
}

Preset PsPowerBottom() {
  return {{
      .BoostActive = true, .Boost = 70, .BoostMin = 10, .BoostMax = 50,
      .LowActive = true, .LowBoost = 50, .LowMin = 15, .LowMax = 40,
      .VsoundOn = false, .VsoundFreq = 6500, .VsoundGain = 7.4, .VsoundClip = 0,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 350, .LevReleaseHold = 500, .ExpFactor = 3, .GateThld = 25,
      .BalanceMax = 20, .DynamicRelease = false, .BandLevRelease = {100, 700, 700, 700, 100},
      .LevLock = {10, 10, 10, 10}, .LevCoupling = 9,
      .BandRatio = {10, 10, 10, 10, 10}, .BandLimDensity = {6, 4, 4, 5, 10},
      .BandLimAttack = {0, 0, 50, 30, 10}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {5, 5, 5, 5, 5}, .BandVol = {1, 1, 0, 0, -1},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -1.2, .EndlimAttack = 60,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 1, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 0,
      .EqActive = {false, true, false, false, false}, .EqGain = {0, -3.5, 0, 0, 0},
      .EqFreq = {135, 190, 1300, 3400, 7000}, .EqQ = {0.5, 3, 0.5, 0.5, 0.5},
      .LowShelfActive = false, .LowShelfGain = 0, .LowShelfFreq = 80, .HighShelfGain = 0,
      .HighShelfFreq = 5000, .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "power bottom"};
}

Preset PsSmoothDynamics() {
  return {{
      .BoostActive = true, .Boost = 45, .BoostMin = 0, .BoostMax = 70,
      .LowActive = true, .LowBoost = 25, .LowMin = 0, .LowMax = 20,
      .VsoundOn = false, .VsoundFreq = 8200, .VsoundGain = 6, .VsoundClip = 0,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 500, .LevReleaseHold = 200, .ExpFactor = 2, .GateThld = 25,
      .BalanceMax = 10, .DynamicRelease = true, .BandLevRelease = {400, 600, 600, 600, 200},
      .LevLock = {10, 7, 3, 8}, .LevCoupling = 0,
      .BandRatio = {4, 4, 4, 4, 4}, .BandLimDensity = {2, 2, 2, 7, 7},
      .BandLimAttack = {0, 0, 20, 20, 10}, .BandLimRelease = {700, 600, 500, 450, 300},
      .LimDelay = {0, 300, 0, 200, 0}, .BandVol = {-1.5, 1, 0, 2, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = -2.5, .EndlimAttack = 20,
      .EndlimRelease = 20000, .EndlimDelayTime = 100, .BassClipperType = 2, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 0, .FmHigh = 0, .AmClip = 20, .LineClip = 10,
      .EqActive = {false, false, false, true, true}, .EqGain = {-2, -2, -1, -2, 3.5},
      .EqFreq = {80, 250, 1350, 2500, 10250}, .EqQ = {1.5, 1, 1, 2, 0.5}, .LowShelfActive = false,
      .LowShelfGain = 2, .LowShelfFreq = 200, .HighShelfGain = 2, .HighShelfFreq = 4000,
      .EqPostProcess = true,
      .SilEndLevel = -15, .SilEndLevelJingle = -8, .SilGainFall = -15,
  }, "smooth dynamics"};
}

Preset PsTalk() {
  return {{
      .BoostActive = false, .Boost = 70, .BoostMin = 30, .BoostMax = 60,
      .LowActive = false, .LowBoost = 50, .LowMin = 10, .LowMax = 50,
      .VsoundOn = false, .VsoundFreq = 3000, .VsoundGain = 3, .VsoundClip = -1,
      .HighPass = false,
      .DriveVol = 18, .LevAttack = 300, .LevReleaseHold = 80, .ExpFactor = 40, .GateThld = 12,
      .BalanceMax = 20, .DynamicRelease = true, .BandLevRelease = {1000, 1000, 1000, 1000, 500},
      .LevLock = {5, 5, 5, 5}, .LevCoupling = 3,
      .BandRatio = {4, 4, 4, 4, 4}, .BandLimDensity = {5, 5, 5, 3, 2},
      .BandLimAttack = {0, 0, 100, 100, 100}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {0, 0, 0, 0, 0}, .BandVol = {-2, 0, 0, 0, 0},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 15,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = 0, .EndlimAttack = 50,
      .EndlimRelease = 0, .EndlimDelayTime = 10, .BassClipperType = 2, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 20,
      .EqActive = {false, false, false, false, false}, .EqGain = {0, 2, 0, -3, 3},
      .EqFreq = {50, 150, 1000, 3100, 5500}, .EqQ = {1, 1, 1, 4, 1}, .LowShelfActive = false,
      .LowShelfGain = 0, .LowShelfFreq = 150, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = false,
      .SilEndLevel = -15, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "talk", /*Density=*/5, /*CommonLimRelease=*/400};
}

Preset PsTop40() {
  return {{
      .BoostActive = true, .Boost = 65, .BoostMin = 30, .BoostMax = 80,
      .LowActive = true, .LowBoost = 25, .LowMin = 10, .LowMax = 30,
      .VsoundOn = true, .VsoundFreq = 5500, .VsoundGain = 2, .VsoundClip = -4,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 700, .LevReleaseHold = 500, .ExpFactor = 2, .GateThld = 20,
      .BalanceMax = 10, .DynamicRelease = false, .BandLevRelease = {200, 400, 400, 400, 400},
      .LevLock = {10, 10, 8, 3}, .LevCoupling = 5,
      .BandRatio = {10, 10, 10, 10, 10}, .BandLimDensity = {4, 2, 2, 2, 3},
      .BandLimAttack = {0, 0, 50, 50, 30}, .BandLimRelease = {400, 400, 400, 400, 400},
      .LimDelay = {300, 500, 300, 300, 300}, .BandVol = {0, -1, 0, 0, -1},
      .LimClipper = {false, false, false, false, false},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 3, .EndlimDriveHigh = 1, .EndlimMix = 0, .EndlimAttack = 80,
      .EndlimRelease = 10000, .EndlimDelayTime = 10, .BassClipperType = 1, .BassClipperLevel = -3,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = 10, .FmHigh = 0, .AmClip = 10, .LineClip = 20,
      .EqActive = {true, true, false, true, false}, .EqGain = {-2.5, 2.5, 0, 1, 0},
      .EqFreq = {130, 300, 1000, 3400, 7000}, .EqQ = {3, 1, 0.5, 1.5, 0.5}, .LowShelfActive = true,
      .LowShelfGain = 2, .LowShelfFreq = 100, .HighShelfGain = 0, .HighShelfFreq = 5000,
      .EqPostProcess = true,
      .SilEndLevel = -12, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "top40"};
}

Preset PsWeb() {
  return {{
      .BoostActive = true, .Boost = 75, .BoostMin = 10, .BoostMax = 70,
      .LowActive = true, .LowBoost = 25, .LowMin = 0, .LowMax = 20,
      .VsoundOn = false, .VsoundFreq = 8200, .VsoundGain = 6, .VsoundClip = 0,
      .HighPass = false,
      .DriveVol = 30, .LevAttack = 500, .LevReleaseHold = 200, .ExpFactor = 5, .GateThld = 25,
      .BalanceMax = 10, .DynamicRelease = false, .BandLevRelease = {400, 600, 600, 600, 200},
      .LevLock = {5, 5, 5, 4}, .LevCoupling = 0,
      .BandRatio = {3, 3, 3, 3, 3}, .BandLimDensity = {0, 2, 2, 2, 2},
      .BandLimAttack = {0, 0, 20, 20, 10}, .BandLimRelease = {2500, 2500, 2500, 2500, 2500},
      .LimDelay = {0, 300, 200, 200, 0}, .BandVol = {-2.5, 1.5, 0, 1, 2},
      .LimClipper = {true, true, true, true, true},
      .MuteThld = -33, .MuteRange = 10,
      .EndlimDriveLow = 1, .EndlimDriveHigh = 1, .EndlimMix = -1, .EndlimAttack = 20,
      .EndlimRelease = 20000, .EndlimDelayTime = 10, .BassClipperType = 1, .BassClipperLevel = -2,
      .RotationOn = true,
      .LinePeakOn = true, .FmClip = -25, .FmHigh = 0, .AmClip = 0, .LineClip = 10,
      .EqActive = {false, false, false, false, false}, .EqGain = {0.5, -2, -1, 0.5, 1},
      .EqFreq = {105, 250, 1250, 2500, 5250}, .EqQ = {1, 1, 1, 0.5, 1}, .LowShelfActive = false,
      .LowShelfGain = 1, .LowShelfFreq = 150, .HighShelfGain = 1, .HighShelfFreq = 6000,
      .EqPostProcess = true,
      .SilEndLevel = -15, .SilEndLevelJingle = -8, .SilGainFall = 0,
  }, "web"};
}
// clang-format on

std::map<std::string, Preset, std::less<>> InitPresets() {
  std::map<std::string, Preset, std::less<>> presets;
  for (const Preset& preset : {PsAmPower(), PsBigBottom(), PsClassic(), PsCruising(), PsDance(),
                               PsEasy(), PsEnergetic(), PsNeutral(), PsPower(), PsPowerBottom(),
                               PsSmoothDynamics(), PsTalk(), PsTop40(), PsWeb()}) {
    presets[preset.Name] = preset;
  }
  return presets;
}

}  // namespace

const std::map<std::string, Preset, std::less<>> PRESETS = InitPresets();

const Preset& BuiltInPreset(std::string_view name) {
  const auto found = PRESETS.find(name);
  return found != PRESETS.end() ? found->second : PRESETS.at("web");
}

}  // namespace vexo::core
