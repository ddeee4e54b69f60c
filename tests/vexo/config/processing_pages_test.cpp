#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "gui/meters/balance_button.h"
#include "libs/funcs/text.h"
#include "processing_window.h"
#include "support/config/program_rig.h"
#include "vexocore/settings/preset_file.h"
#include "vexocore/settings/settings_file.h"

namespace vexo::test {
namespace {

using namespace zunt;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Page = ProcessingWindow::PageIndex;

constexpr std::array<Page, 4> kAllPages = {Page::kPreprocessing, Page::kLeveler, Page::kCompressor,
                                           Page::kPostprocessing};

/// The stored lines of every setting that the pages show, key to line.
class SettingLines {
 public:
  explicit SettingLines(ProgramRig& rig) : rig_(rig), noise_(Differing(Read(), Read())) {}

  std::map<std::string, std::string> Read() {
    core::SettingsFile settings_file(rig_.keys, rig_.logs);
    std::map<std::string, std::string> lines;
    for (const std::string& text :
         {core::FormatPreset(rig_.settings, "name"), settings_file.Format(rig_.settings)}) {
      for (const std::string& line : Split(text, "\r\n")) {
        const size_t separator = line.find("=:=");
        if (separator != std::string::npos) lines[line.substr(0, separator)] = line;
      }
    }
    return lines;
  }

  /// The keys whose lines differ, but for those enciphered anew at each writing.
  std::set<std::string> Changed(const std::map<std::string, std::string>& before) {
    std::set<std::string> changed = Differing(before, Read());
    for (const std::string& key : noise_) changed.erase(key);
    return changed;
  }

 private:
  static std::set<std::string> Differing(const std::map<std::string, std::string>& a,
                                         const std::map<std::string, std::string>& b) {
    std::set<std::string> keys;
    for (const auto& [key, line] : a) {
      if (!b.contains(key) || b.at(key) != line) keys.insert(key);
    }
    return keys;
  }

  ProgramRig& rig_;
  std::set<std::string> noise_;
};

class ProcessingPagesTest : public testing::Test, public ProgramRig {
 protected:
  /// Opens the window anew; the user sits down at it.
  void Open(double scale = 1) {
    user_.reset();
    config_.reset();
    config_ = std::make_unique<ProcessingWindow>(parts, scale);
    driver.Run();
    user_ = std::make_unique<GuiUser>(driver);
  }

  ProcessingWindow& Config() { return *config_; }
  GuiUser& User() { return *user_; }

  /// Moves a control once, as a user would: ticks a box, picks another choice, or steps a
  /// stepper up, or down where it is at its end.
  void Move(Control& control, SettingLines& lines) {
    const auto before = lines.Read();
    if (dynamic_cast<tovu::CheckBox*>(&control)) {
      User().Click(control);
    } else if (auto* radio = dynamic_cast<tovu::RadioBox*>(&control)) {
      static const std::array<std::string, 3> kChoices = {"off", "soft", "hard"};
      User().ClickText(kChoices[(radio->Selection() + 1) % 3]);
    } else {
      User().Click(User().Plus(control));
      User().Wait(600);
      if (lines.Changed(before).empty() && !cells.BLOCKSND) {
        TakeSent();  // At the end of the list: the click sent the value that was there.
        User().Click(User().Minus(control));
        User().Wait(600);
      }
    }
    User().Wait(600);
  }

  /// Each control of the pages, moved from the same settings: "stored key>sent keys".
  std::vector<std::string> MoveEach() {
    const core::SettingsClass baseline = settings;
    const bool process_off = cells.processOff;
    SettingLines lines(*this);
    std::vector<std::string> outcomes;
    for (Page page : kAllPages) {
      Config().Show(page);
      for (Control* control : Config().Controls(page)) {
        if (!IsSetting(*control)) continue;
        const auto before = lines.Read();
        const bool was_off = cells.processOff;
        Move(*control, lines);
        std::string outcome;
        for (const std::string& key : lines.Changed(before)) outcome += key + " ";
        if (cells.processOff != was_off) outcome += "processOff ";
        outcome += ">";
        for (const core::SndSignal& sent : TakeSent()) {
          outcome += " " + sent.Cmd;
          const bool scaled_release = sent.Cmd == "endlimrelease";
          EXPECT_EQ(sent.EndlimRelease, settings.EndlimRelease * (scaled_release ? 4 : 1));
          core::PresetValues carried = sent;
          carried.EndlimRelease = settings.EndlimRelease;
          EXPECT_TRUE(carried == settings) << sent.Cmd << " carries SETTINGS as they are now";
          if (sent.Cmd == "processoff") {
            EXPECT_EQ(sent.NoProcess, cells.processOff);
          }
        }
        outcomes.push_back(outcome);

        settings = baseline;
        cells.processOff = process_off;
        Config().frame.ApplySettingsToControls();
        EXPECT_THAT(TakeSent(), IsEmpty()) << "showing the settings sends nothing";
      }
    }
    std::sort(outcomes.begin(), outcomes.end());
    return outcomes;
  }

  /// What a page shows, control by control: values, ticks and which are enabled.
  std::vector<std::string> Shown(Page page) {
    std::vector<std::string> shown;
    for (Control* control : Config().Controls(page)) {
      std::string state;
      if (auto* check = dynamic_cast<tovu::CheckBox*>(control)) {
        state = check->Text() + (check->IsChecked() ? " ticked" : " clear");
      } else if (auto* button = dynamic_cast<tovu::ChoiceButton*>(control)) {
        state = fmt::format("{} {}", button->Selection(), button->SelectionFloat());
      } else if (auto* selector = dynamic_cast<tovu::ChoiceSelector*>(control)) {
        state = fmt::format("{}", selector->SelectionFloat());
      } else if (auto* balance = dynamic_cast<meters::BalanceButton*>(control)) {
        state = fmt::format("{}", balance->Selection());
      } else if (auto* radio = dynamic_cast<tovu::RadioBox*>(control)) {
        state = fmt::format("choice {}", radio->Selection());
      } else if (auto* text = dynamic_cast<tovu::StaticText*>(control)) {
        state = text->Text();
      } else {
        continue;
      }
      if (auto* widget = dynamic_cast<tovu::Widget*>(control); !widget->IsEnabled()) {
        state += " (disabled)";
      }
      shown.push_back(state);
    }
    return shown;
  }

  template <typename T>
  T& Nth(Page page, int n) {
    for (Control* control : Config().Controls(page)) {
      if (auto* found = dynamic_cast<T*>(control); found && n-- == 0) return *found;
    }
    Panic("the page has too few of them");
  }

  Control& Under(Page page, std::string_view caption, int nth = 0) {
    return ControlUnder(Config().Controls(page), caption, nth);
  }

  void Choose(Page page, std::string_view caption, double value, int nth = 0) {
    Config().Show(page);
    StepOnto(User(), dynamic_cast<tovu::ChoiceSelector&>(Under(page, caption, nth)), value);
  }

 private:
  std::unique_ptr<ProcessingWindow> config_;
  std::unique_ptr<GuiUser> user_;
};

// What each control stores and sends: "stored key>sent key".
std::vector<std::string> ExpectedOutcomes() {
  std::vector<std::string> expected = {"processOff > processoff"};
  for (std::string key :
       {"boostactive",    "boost",         "boostmin",       "boostmax",        "highpass",
        "lowactive",      "lowmin",        "lowmax",         "vsoundon",        "vsoundfreq",
        "vsoundgain",     "vsoundclip",    "drivevol",       "levattack",       "expfactor",
        "levreleasehold", "dynrel",        "gatethld",       "muteactive",      "mutethld",
        "muterange",      "balancemax",    "endlimdrivelow", "endlimattack",    "endlimdelaytime",
        "endlimrelease",  "crossover",     "endlimmix",      "bassclippertype", "bassclipperlevel",
        "rotationon",     "rotationspeed", "rotationlevel",  "linepeakon",      "lineclip",
        "bypassvol",      "mainvol"}) {
    expected.push_back(key + " > " + key);
  }
  expected.push_back("lowboost > lowthreshold");
  expected.push_back("EndlimDriveHigh > endlimdrivehigh");
  for (int band = 1; band <= 5; ++band) {
    for (std::string pattern : {"band{}levrelease", "band{}limdensity", "band{}limattack",
                                "band{}limrelease", "lim{}delay", "band{}vol", "limclipper{}"}) {
      const std::string key = fmt::format(fmt::runtime(pattern), band);
      expected.push_back(key + " > " + key);
    }
    expected.push_back(fmt::format("band{}ratio > ratio{}", band, band));
  }
  for (std::string lock : {"12", "23", "34", "45"}) {
    expected.push_back("levlock" + lock + " > levlock" + lock);
  }
  std::sort(expected.begin(), expected.end());
  return expected;
}

TEST_F(ProcessingPagesTest, EveryControlWritesItsOwnFieldAndSendsItsOwnKey) {
  Open();
  EXPECT_THAT(TakeSent(), IsEmpty()) << "showing the settings sends nothing";
  EXPECT_THAT(MoveEach(), ElementsAreArray(ExpectedOutcomes()));
}

TEST_F(ProcessingPagesTest, BlockedSendsLeaveSettingsAloneOrWriteThemAsEachGateSays) {
  Open();
  cells.BLOCKSND = true;
  // The switches, the ratios, the mix, the bass clipper and the presence stage still take the
  // change; the engine hears nothing.
  std::vector<std::string> expected;
  for (std::string key :
       {"boostactive",      "highpass",   "lowactive",  "vsoundon",   "vsoundfreq",
        "vsoundgain",       "vsoundclip", "muteactive", "band1ratio", "band2ratio",
        "band3ratio",       "band4ratio", "band5ratio", "endlimmix",  "bassclippertype",
        "bassclipperlevel", "rotationon", "linepeakon", "lineclip",   "processOff"}) {
    expected.push_back(key + " >");
  }
  expected.resize(ExpectedOutcomes().size(), ">");
  std::sort(expected.begin(), expected.end());
  EXPECT_THAT(MoveEach(), ElementsAreArray(expected));
}

TEST_F(ProcessingPagesTest, ScaledValuesAreStoredInTheirUnitsAndShownAgainAtTheNextOpening) {
  Open();
  std::vector<core::SndSignal> sent;
  for (const ScaledChoice& choice : ScaledChoices()) {
    Choose(choice.page, choice.caption, choice.chosen, choice.nth);
    sent = TakeSent();
    ASSERT_FALSE(sent.empty()) << choice.key;
    EXPECT_EQ(sent.back().Cmd, choice.key);
  }
  for (const ScaledChoice& choice : ScaledChoices()) {
    EXPECT_EQ(choice.field(settings), choice.stored) << choice.key;
  }
  EXPECT_EQ(sent.back().EndlimRelease, 40000) << "the key carries four times the stored release";

  std::vector<std::vector<std::string>> shown;
  for (Page page : kAllPages) shown.push_back(Shown(page));
  Open();
  for (Page page : kAllPages) {
    EXPECT_THAT(Shown(page), ElementsAreArray(shown[page])) << "page " << page;
  }
  EXPECT_DOUBLE_EQ(dynamic_cast<tovu::ChoiceSelector&>(Under(Page::kCompressor, "attack (ms)", 1))
                       .SelectionFloat(),
                   0.025)
      << "an attack stored as 3 hundredths shows 0.025 again";
  EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(ProcessingPagesTest, APresetShowsInEveryControlAsInAWindowOpenedWithIt) {
  // A value that is no entry of its control leaves the control as it was. So the window that
  // opens with the preset goes through the other one first, and both end where they may differ
  // from the preset only in the same way.
  const core::Preset& web = core::BuiltInPreset("web");
  const auto show_preset = [&](const core::Preset& preset) {
    settings.TakePreset(preset);
    settings.HighPass = preset.HighPass;  // A preset leaves it; here it changes all the same.
    Config().frame.ApplySettingsToControls();
  };
  for (const auto& [name, preset] : core::PRESETS) {
    SCOPED_TRACE(name);
    settings.TakePreset(web);
    Open();
    show_preset(preset);
    EXPECT_THAT(TakeSent(), IsEmpty()) << "showing the settings sends nothing";
    std::vector<std::vector<std::string>> refreshed;
    for (Page page : kAllPages) refreshed.push_back(Shown(page));

    settings.TakePreset(preset);
    settings.HighPass = preset.HighPass;
    Open();
    show_preset(web);
    show_preset(preset);
    for (Page page : kAllPages) {
      EXPECT_THAT(refreshed[page], ElementsAreArray(Shown(page))) << "page " << page;
    }
  }
}

TEST_F(ProcessingPagesTest, TheBypassBoxSetsTheStateThatCtrlPToggles) {
  Open();
  Config().Show(Page::kLeveler);
  auto& bypass = Nth<tovu::CheckBox>(Page::kLeveler, 0);
  ASSERT_EQ(bypass.Text(), "processing chain active");
  EXPECT_TRUE(bypass.IsChecked());

  User().Click(bypass);
  EXPECT_TRUE(cells.processOff);
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Cmd, "processoff");
  EXPECT_TRUE(sent[0].NoProcess);

  Open();
  EXPECT_FALSE(Nth<tovu::CheckBox>(Page::kLeveler, 0).IsChecked())
      << "a reopened window shows the chain bypassed";
  sndSignal.NoProcess = cells.processOff = false;  // Ctrl+P in the main window
  Open();
  EXPECT_TRUE(Nth<tovu::CheckBox>(Page::kLeveler, 0).IsChecked());
}

TEST_F(ProcessingPagesTest, ASwitchEnablesTheControlsThatDependOnItAlsoWhileSendsAreBlocked) {
  const struct {
    Page page;
    int check;  // Among the page's check boxes.
    std::vector<std::string> captions;
  } kSwitches[] = {
      {Page::kLeveler, 2, {"noise threshold(dB)", "mute range (dB)"}},
      {Page::kPostprocessing, 0, {"speed(s)", "level(dB)"}},
      {Page::kPostprocessing, 1, {"drive(dB)"}},
  };
  for (bool blocked : {false, true}) {
    cells.BLOCKSND = blocked;
    Open();
    for (const auto& change : kSwitches) {
      SCOPED_TRACE(change.captions.front());
      Config().Show(change.page);
      auto& check = Nth<tovu::CheckBox>(change.page, change.check);
      for (bool on : {false, true}) {
        ASSERT_NE(check.IsChecked(), on);
        User().Click(check);
        for (const std::string& caption : change.captions) {
          Control& control = Under(change.page, caption);
          EXPECT_EQ(dynamic_cast<tovu::Widget&>(control).IsEnabled(), on) << caption;
        }
      }
    }
  }
}

TEST_F(ProcessingPagesTest, APresetActionRefreshesTheSwitchesThatAPresetCarries) {
  settings.LowActive = true;
  settings.HighPass = true;
  settings.LinePeakOn = true;
  Open();
  settings.LowActive = false;
  settings.HighPass = false;
  settings.LinePeakOn = false;
  Config().frame.ApplySettingsToControls();

  EXPECT_FALSE(Config().frame.Encoder().highPassCheck->IsChecked());
  EXPECT_FALSE(Nth<tovu::CheckBox>(Page::kPreprocessing, 2).IsChecked()) << "low+ active";
  EXPECT_FALSE(Config().frame.Encoder().linePeakCheck->IsChecked());
  EXPECT_FALSE(Config().frame.Encoder().lineClip->IsEnabled()) << "the drive follows the box";

  settings.MuteActive = false;
  settings.RotationOn = false;
  settings.EncoderMode = core::kEncoderFm;
  const int updates = Config().frame.encoder_updates;
  Config().frame.ApplySettingsToControls();
  EXPECT_GT(Config().frame.encoder_updates, updates) << "the encoder rule decides the peak control";
  EXPECT_TRUE(Config().frame.Encoder().linePeakCheck->IsChecked());
  EXPECT_FALSE(Config().frame.Encoder().lineClip->IsEnabled());
  for (const auto& [page, caption] :
       {std::pair{Page::kLeveler, "noise threshold(dB)"},
        std::pair{Page::kLeveler, "mute range (dB)"}, std::pair{Page::kPostprocessing, "speed(s)"},
        std::pair{Page::kPostprocessing, "level(dB)"}}) {
    EXPECT_FALSE(dynamic_cast<tovu::Widget&>(Under(page, caption)).IsEnabled()) << caption;
  }
}

TEST_F(ProcessingPagesTest, StoredFormsShowAsTheirEntriesAndOthersLeaveThePlaceholder) {
  settings.BandLevRelease[2] = 150;
  settings.BandLimRelease[0] = 125;
  settings.EndlimAttack = 20;
  settings.RotationSpeed = 25;
  settings.EndlimRelease = 1500;
  settings.MainVol = -35;
  settings.BandLevRelease[0] = 125;  // 1.25 s is no entry: the placeholder stays.
  settings.BalanceMax = 7;           // 0.7 dB is none either.
  settings.CrossOver = 150;
  settings.BassClipperType = 7;
  Open();
  const auto value = [&](Page page, std::string_view caption, int nth = 0) {
    Control& control = Under(page, caption, nth);
    if (auto* button = dynamic_cast<tovu::ChoiceButton*>(&control)) {
      return static_cast<double>(button->Selection());
    }
    return dynamic_cast<tovu::ChoiceSelector&>(control).SelectionFloat();
  };
  EXPECT_DOUBLE_EQ(value(Page::kLeveler, "band 3"), 1.5);
  EXPECT_DOUBLE_EQ(value(Page::kLeveler, "band 1"), 2);
  EXPECT_DOUBLE_EQ(value(Page::kLeveler, "symmetry maximum value (dB)"), 0);
  EXPECT_DOUBLE_EQ(value(Page::kCompressor, "release (s)"), 0.125);
  EXPECT_DOUBLE_EQ(value(Page::kPostprocessing, "attack upper(ms)"), 0.2);
  EXPECT_DOUBLE_EQ(value(Page::kPostprocessing, "speed(s)"), 2.5);
  EXPECT_DOUBLE_EQ(value(Page::kPostprocessing, "release upper(s)"), 1.5);
  EXPECT_DOUBLE_EQ(value(Page::kPostprocessing, "line out(dB)"), -3.5);
  EXPECT_DOUBLE_EQ(value(Page::kPostprocessing, "crossover (Hz)"), 150);
  EXPECT_EQ(Nth<tovu::RadioBox>(Page::kPostprocessing, 0).GetStringSelection(), "")
      << "a bass clipper type of no choice marks none";
  EXPECT_EQ(settings.BandLevRelease[0], 125) << "showing writes nothing back";
}

}  // namespace
}  // namespace vexo::test
