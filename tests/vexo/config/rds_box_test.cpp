#include <gmock/gmock.h>

#include "output_pages_rig.h"
#include "support/offline/offline_chain.h"
#include "support/rds/rds_receiver.h"
#include "vexo/config/config_window.h"

namespace vexo::app::config {
namespace {

using core::SettingsClass;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Points of the RDS box in the window at scale 1, under the main notebook's bar.
constexpr zunt::Point kRdsActive{25, 355}, kRbds{25, 385}, kPsText{200, 368}, kPiCode{320, 368},
    kPtyChoice{261, 418}, kRadioText{500, 418}, kSendData{500, 458};

class RdsBoxTest : public test::OutputPagesTest {
 protected:
  RdsBoxTest() {
    settings.Srate = core::kMultiplexRate;
    settings.EncoderMode = core::kEncoderFm;
    settings.OutputMode = core::kOutputMultiplex;
    settings.RdsOn = true;
  }

  void TypeInto(zunt::Point field, std::string_view text) {
    Wait(600);
    Click(field);
    Type(text);
  }
};

TEST_F(RdsBoxTest, SendDataStoresTheTypedTextsAtOnceAndTheMultiplexCarriesThem) {
  settings.RdsPs = "";
  settings.RdsPi = "";
  const SettingsClass before = settings;
  Open(1);
  TypeInto(kPsText, "TESTFM");
  TypeInto(kPiCode, "4b01");
  EXPECT_EQ(settings.RdsPs, "") << "typed texts wait for \"send data\"";
  EXPECT_THAT(TakeSent(), IsEmpty());

  Wait(600);
  Click(kSendData);
  EXPECT_EQ(settings.RdsPs, "TESTFM");
  EXPECT_EQ(settings.RdsPi, "4B01") << "the code's letters are typed as capitals";
  const std::string file = dir.Read("Settings/vexo.ini");
  EXPECT_THAT(file, HasSubstr("ps=:=TESTFM\r\n"));
  EXPECT_THAT(file, HasSubstr("pi=:=4B01\r\n"));
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Cmd, "setrds");

  // What a radio receives from a chain that was playing the old data when the command came.
  test::OfflineChain chain(before);
  chain.signal = sent[0];
  chain.Send("setrds");
  const test::RdsReception reception = test::ReceiveRds(chain.Run(4).left);
  EXPECT_EQ(reception.pi, 0x4B01);
  EXPECT_EQ(reception.ps, "TESTFM  ");
}

// Each character goes on air as one byte of the RDS character set, and the texts stay UTF-8.
TEST_F(RdsBoxTest, TheTextsAreCountedInCharactersAndARadioShowsThemAsTyped) {
  settings.RdsPs = "";
  settings.RdsRadiotext = "";
  const SettingsClass before = settings;
  const std::string radio_text = "Grüße aus Köln: Café für Señor Bär, Eintritt $5 - Öl und Übermut";
  ASSERT_EQ(ToUtf32(radio_text).size(), 64u);
  Open(1);
  TypeInto(kPsText, "KÖLN 1");
  TypeInto(kRadioText, radio_text + "!");
  Wait(600);
  Click(kSendData);
  EXPECT_EQ(settings.RdsPs, "KÖLN 1");
  EXPECT_EQ(settings.RdsRadiotext, radio_text) << "the 65th character is refused";
  EXPECT_THAT(dir.Read("Settings/vexo.ini"), HasSubstr("ps=:=KÖLN 1\r\n"));

  test::OfflineChain chain(before);
  chain.signal = TakeSent().at(0);
  chain.Send("setrds");
  const test::RdsReception reception = test::ReceiveRds(chain.Run(10).left);
  EXPECT_EQ(reception.block_errors, 0);
  EXPECT_EQ(reception.ps, "KÖLN 1  ");
  EXPECT_EQ(reception.radio_text, radio_text);
}

TEST_F(RdsBoxTest, SendDataDoesNothingWithRdsOffOrWhileSendsAreBlocked) {
  settings.RdsOn = false;
  settings.RdsPs = "OLD";
  Open(1);
  TypeInto(kPsText, "NEW");
  Wait(600);
  Click(kSendData);

  cells.BLOCKSND = true;
  Wait(600);
  Click(kRdsActive);
  EXPECT_TRUE(settings.RdsOn) << "the switch is written while sends are blocked";
  Wait(600);
  Click(kSendData);

  EXPECT_EQ(settings.RdsPs, "OLD");
  EXPECT_EQ(dir.Read("Settings/vexo.ini"), "") << "nothing is saved";
  EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(RdsBoxTest, RdsActiveSendsTheStoredDataAndNotTheTexts) {
  settings.RdsPs = "STORED";
  settings.RdsOn = false;
  Open(1);
  TypeInto(kPsText, "X");
  Wait(600);
  Click(kRdsActive);
  EXPECT_TRUE(settings.RdsOn);
  const std::vector<core::SndSignal> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Cmd, "setrds");
  EXPECT_TRUE(sent[0].RdsOn);
  EXPECT_EQ(sent[0].RdsPs, "STORED");
  EXPECT_EQ(dir.Read("Settings/vexo.ini"), "");
}

TEST_F(RdsBoxTest, TheProgrammeTypeListFollowsRbdsAndAChoiceIsKeptWithoutASend) {
  settings.RdsPty = "sport";
  settings.RbdsOn = false;
  Open(1);
  Click(kPtyChoice);
  EXPECT_THAT(Texts(), Contains("current affairs"));
  Wait(600);
  Click(kPtyChoice);
  EXPECT_THAT(Texts(), Not(Contains("current affairs"))) << "a second press closes the list";

  Wait(600);
  Click(kRbds);
  Wait(600);
  Click(kPtyChoice);
  EXPECT_THAT(Texts(), Contains("classic rock"));
  Wait(600);
  ClickText("jazz");
  EXPECT_EQ(settings.RdsPty, "jazz");
  EXPECT_FALSE(settings.RbdsOn) << "rbds waits for \"send data\"";
  EXPECT_THAT(Texts(), Not(Contains("classic rock")));
  EXPECT_THAT(Texts(), Contains("jazz")) << "in the display";
  EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST(ProgrammeTypeMenu, AMenuLeftOpenGoesWithItsWindow) {
  test::ProgramRig rig;
  rig.settings.Srate = core::kMultiplexRate;
  rig.settings.EncoderMode = core::kEncoderFm;
  rig.settings.OutputMode = core::kOutputMultiplex;
  rig.settings.LastOpenTab = {1, 0, 0};  // "fm"
  ConfigWindowHolder holder(rig.parts);
  for (int opening = 0; opening < 50; ++opening) {
    ASSERT_TRUE(holder.Open());
    test::GuiUser user(rig.driver);
    rig.driver.Run();
    EXPECT_THAT(user.Texts(), Not(Contains("current affairs"))) << "a new window opens no menu";
    user.Wait(600);
    user.Click(kPtyChoice);
    ASSERT_THAT(user.Texts(), Contains("current affairs"));
    holder.Window()->GetWindow().Close();
    rig.driver.Run();
    ASSERT_EQ(holder.Window(), nullptr);
  }
}

}  // namespace
}  // namespace vexo::app::config
