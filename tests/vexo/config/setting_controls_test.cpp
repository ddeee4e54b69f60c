#include "vexo/config/setting_controls.h"

#include <gmock/gmock.h>

#include "support/config/program_rig.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::vector<double> kBalances = {0, 0.5, 1, 1.5, 2, 2.5, 3};

class SettingControlsTest : public testing::Test, public test::ProgramRig, public test::GuiUser {
 protected:
  SettingControlsTest() : GuiUser(driver) {}

  LayoutUnits units{1};
  tovu::NotebookPage page{*window};
  SettingControls controls{parts, units, theme.GetFont(zunt::BuiltinFont::DefaultFont, 10), page};
};

TEST_F(SettingControlsTest, AChangeWritesItsFieldAndSendsItsKeyInStoredForm) {
  settings.BalanceMax = 20;
  auto& balance =
      dynamic_cast<tovu::ChoiceSelector&>(controls.Add({.kind = RowKind::kFloatList,
                                                        .caption = "symmetry",
                                                        .field = &core::SettingsClass::BalanceMax,
                                                        .list = &kBalances,
                                                        .factor = 10,
                                                        .key = "balancemax"},
                                                       {20, 40}));
  EXPECT_DOUBLE_EQ(balance.SelectionFloat(), 2);
  EXPECT_THAT(TakeSentKeys(), IsEmpty()) << "showing the settings sends nothing";

  Click(Plus(balance));
  Wait(600);
  EXPECT_EQ(settings.BalanceMax, 25);
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Cmd, "balancemax");
  EXPECT_EQ(sent[0].BalanceMax, 25);
}

TEST_F(SettingControlsTest, BlockedSendsKeepTheFieldOrOnlyTheEngineAsTheGateSays) {
  int effects = 0;
  auto& check = controls.Add({.kind = RowKind::kCheck,
                              .caption = "active",
                              .field = &core::SettingsClass::BoostActive,
                              .key = "boostactive",
                              .gate = Gate::kSend},
                             {20, 40}, [&] { ++effects; });
  auto& steps =
      dynamic_cast<tovu::ChoiceButton&>(controls.Add({.kind = RowKind::kSteps,
                                                      .caption = "sensitivity (%)",
                                                      .field = &core::SettingsClass::Boost,
                                                      .first = 0,
                                                      .last = 100,
                                                      .step = 5,
                                                      .key = "boost",
                                                      .gate = Gate::kAll},
                                                     {20, 120}));
  const bool boost_active = settings.BoostActive;
  const int64_t boost = settings.Boost;
  cells.BLOCKSND = true;

  Click(check);
  Click(Plus(steps));
  Wait(600);
  EXPECT_EQ(settings.BoostActive, !boost_active);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(settings.Boost, boost) << "gate all changes only the control";
  EXPECT_THAT(TakeSentKeys(), IsEmpty());

  cells.BLOCKSND = false;
  Click(check);
  EXPECT_THAT(TakeSentKeys(), ElementsAre("boostactive"));
}

TEST_F(SettingControlsTest, ControlsThatOutliveTheirTableRunNoHandler) {
  zunt::Control* check = nullptr;
  {
    SettingControls gone{parts, units, nullptr, page};
    check = &gone.Add({.kind = RowKind::kCheck,
                       .caption = "active",
                       .field = &core::SettingsClass::BoostActive,
                       .key = "boostactive"},
                      {20, 40});
  }
  const bool boost_active = settings.BoostActive;
  Click(*check);
  EXPECT_EQ(settings.BoostActive, boost_active);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(SettingControlsTest, ABalanceButtonSendsTheValueBesideTheOneShown) {
  const std::vector<double> mix = {-1.5, -1.4, -1.3, 0, 1.3};
  settings.EndlimMix = -1.4;
  auto& balance =
      dynamic_cast<meters::BalanceButton&>(controls.Add({.kind = RowKind::kBalance,
                                                         .field = &core::SettingsClass::EndlimMix,
                                                         .list = &mix,
                                                         .key = "endlimmix"},
                                                        {20, 40}));
  EXPECT_DOUBLE_EQ(balance.Selection(), -1.4);
  Click(Plus(balance));
  Wait(600);
  EXPECT_DOUBLE_EQ(settings.EndlimMix, -1.3);
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Cmd, "endlimmix");
  EXPECT_DOUBLE_EQ(sent[0].EndlimMix, -1.3);

  settings.EndlimMix = 0.7;  // No entry: the control keeps what it shows.
  controls.ShowAll();
  EXPECT_DOUBLE_EQ(balance.Selection(), -1.3);
}

TEST(ScaledToStored, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(ScaledToStored(0.29, 100), 29);
  EXPECT_EQ(ScaledToStored(-0.25, 10), -3);
  EXPECT_EQ(ScaledToStored(1.15, 10), 12);
}

}  // namespace
}  // namespace vexo::app::config
