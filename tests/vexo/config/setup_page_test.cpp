#include "vexo/config/setup_page.h"

#include <gmock/gmock.h>

#include "gui/tovu/button.h"
#include "page_rig.h"

namespace vexo::app::config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

core::AudioDevice Device(std::string api, std::string name, int inputs, int outputs) {
  core::AudioDevice device;
  device.API = std::move(api);
  device.Name = std::move(name);
  device.MaxInputChannels = inputs;
  device.MaxOutputChannels = outputs;
  return device;
}

class SetupPageTest : public test::PageTest<SetupPage> {
 protected:
  SetupPageTest() {
    device_tables.DEVICES["ALSA"] = {Device("ALSA", "mic", 2, 0), Device("ALSA", "card", 2, 2),
                                     Device("ALSA", "speakers", 0, 2)};
    device_tables.DEVICES["JACK"] = {Device("JACK", "studio", 2, 2)};
    device_tables.APIS = {"ALSA", "JACK"};
    device_tables.DefaultApi = "ALSA";
    settings.API = "JACK";
    settings.InputDeviceName = settings.OutputDeviceName = "studio";
    settings.UseDefault = false;
    settings.Srate = 44100;
    settings.BufferSize = 64;
  }

  tovu::DisplayCtrl& Display(int field) { return Nth<tovu::DisplayCtrl>(field); }
  tovu::DisplayCtrl& BufferSize() { return Display(0); }
  tovu::DisplayCtrl& Srate() { return Display(1); }
  tovu::DisplayCtrl& Api() { return Display(2); }
  tovu::DisplayCtrl& Input() { return Display(3); }
  tovu::DisplayCtrl& Output() { return Display(4); }
  /// The button beside a display.
  tovu::Button& PickButton(int field) { return Nth<tovu::Button>(field + (field > 3)); }
  tovu::Button& Restart() { return Nth<tovu::Button>(4); }
  tovu::RadioBox& Port() { return Nth<tovu::RadioBox>(0); }
  tovu::RadioBox& Auth() { return Nth<tovu::RadioBox>(1); }
  /// A check box of the common settings, from the top; "use default soundcard" comes first.
  tovu::CheckBox& Check(int row) { return Nth<tovu::CheckBox>(row + 1); }

  /// The entries of the list that a press opens; the list stays open.
  std::vector<std::string> ListOf(const zunt::Control& pressed) {
    const size_t before = Texts().size();
    Click(pressed);
    const std::vector<std::string> texts = Texts();
    return {texts.begin() + static_cast<long>(before), texts.end()};
  }

  size_t Children() const { return window->Children().size(); }
};

TEST_F(SetupPageTest, TheBufferSizesFollowTheShownRate) {
  Open();
  EXPECT_EQ(BufferSize().Text(), "64");
  EXPECT_EQ(Srate().Text(), "44100");
  EXPECT_THAT(ListOf(BufferSize()), ElementsAre("64", "128", "256", "512", "1024", "1536", "2048"));
  ClickText("1024");
  EXPECT_EQ(BufferSize().Text(), "1024");
  Click(BufferSize());
  EXPECT_EQ(BufferSize().Text(), "64") << "the display goes back to the stored size";
  Click(BufferSize());

  Click(Srate());
  ClickText("192000");
  EXPECT_EQ(Srate().Text(), "192000");
  EXPECT_EQ(BufferSize().Text(), "256");
  EXPECT_THAT(ListOf(PickButton(0)), ElementsAre("256", "512", "1024", "1536", "2048"));
  Click(PickButton(0));
  Click(Srate());
  ClickText("48000");
  EXPECT_EQ(BufferSize().Text(), "256") << "a larger size stays";
  EXPECT_EQ(settings.Srate, 44100) << "only a restart takes them";
  EXPECT_EQ(settings.BufferSize, 64);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(SetupPageTest, ASecondPressClosesTheList) {
  Open();
  const size_t closed = Children();
  Click(PickButton(1));
  EXPECT_EQ(Children(), closed + 1);
  Click(PickButton(1));
  EXPECT_EQ(Children(), closed);
  Click(Srate());
  EXPECT_EQ(Children(), closed + 1);
  Click(Srate());
  EXPECT_EQ(Children(), closed);
}

TEST_F(SetupPageTest, AnotherApiClearsTheDevicesAndListsItsOwn) {
  Open();
  EXPECT_EQ(Api().Text(), "JACK");
  Click(Api());
  ClickText("JACK");
  EXPECT_EQ(Input().Text(), "studio") << "the API shown already keeps its devices";

  Click(PickButton(2));
  ClickText("ALSA");
  EXPECT_EQ(Api().Text(), "ALSA");
  EXPECT_EQ(Input().Text(), "");
  EXPECT_EQ(Output().Text(), "");
  EXPECT_THAT(ListOf(Input()), ElementsAre("mic", "card"));
  ClickText("card");
  EXPECT_THAT(ListOf(Output()), ElementsAre("card", "speakers"));
  ClickText("speakers");
  EXPECT_EQ(Input().Text(), "card");
  EXPECT_EQ(Output().Text(), "speakers");
  EXPECT_EQ(settings.API, "JACK");
}

TEST_F(SetupPageTest, AStoredApiThatThisMachineLacksShowsAsTheDefaultOne) {
  settings.API = "MME";
  Open();
  EXPECT_EQ(Api().Text(), "ALSA");
  EXPECT_THAT(ListOf(Output()), ElementsAre("card", "speakers"));
}

TEST_F(SetupPageTest, ThePortImpliesItsEncryptionAndMissingCredentialsAreNamed) {
  settings.MailServerport = 587;
  settings.MailAuthentication = "none";
  settings.MailServerUsername = "station";
  Open();
  EXPECT_EQ(Port().GetStringSelection(), "587");
  EXPECT_EQ(Auth().GetStringSelection(), "NONE");

  ClickText("465");
  EXPECT_EQ(settings.MailServerport, 465);
  EXPECT_EQ(Auth().GetStringSelection(), "TLS/SSL");
  EXPECT_EQ(settings.MailAuthentication, "TLS/SSL");
  ClickText("25");
  EXPECT_EQ(settings.MailAuthentication, "TLS/SSL");
  EXPECT_THAT(frame.boxes, IsEmpty()) << "a port never warns";

  ClickText("465");
  ClickText("STARTTLS");
  EXPECT_EQ(settings.MailAuthentication, "STARTTLS");
  EXPECT_THAT(frame.boxes,
              ElementsAre("message\nYou're using an encrypted port.\nbut haven't supplied a "
                          "username and/or password!"));
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(SetupPageTest, TheMailFieldsWriteAtEveryEdit) {
  Open();
  auto fields = test::ControlsOf<tovu::MultilineTextCtrl>(notebook_page);
  ASSERT_EQ(fields.size(), 3u);
  Click(*fields[0]);
  Type("smtp.example");
  Click(*fields[2]);
  Type("secret");
  EXPECT_EQ(settings.Mailserver, "smtp.example");
  EXPECT_EQ(settings.MailServerPassword, "secret");
  EXPECT_FALSE(FindText("secret")) << "shown as stars";
}

TEST_F(SetupPageTest, TheCommonSettingsActOnTheMainWindowAtOnce) {
  int resized = 0;
  events.resizewindow.Register([&] { ++resized; });
  settings.UseLastSize = true;
  settings.ScreenWidth = 1920;
  settings.ScreenHeight = 1080;
  Open();
  Click(Check(1));
  EXPECT_TRUE(settings.DisplayTopDown);
  EXPECT_TRUE(main_window.top_down);
  Click(Check(2));
  EXPECT_EQ(main_window.playlist_updates, 1);

  Click(Check(3));
  EXPECT_FALSE(settings.UseLastSize);
  EXPECT_EQ(settings.WindowSizeW, 530);
  EXPECT_EQ(settings.WindowSizeH, 400);
  EXPECT_EQ(settings.WindowPosition.X, 695);
  EXPECT_EQ(settings.WindowPosition.Y, 340);
  EXPECT_EQ(resized, 1);
  Click(Check(3));
  EXPECT_EQ(resized, 1);
  EXPECT_THAT(TakeSentKeys(), IsEmpty());
}

TEST_F(SetupPageTest, RestartRefusesABufferTooSmallForTheBackupPlayer) {
  settings.SilDetectionOn = true;
  Open();
  Click(Srate());
  ClickText("192000");
  Click(BufferSize());  // Back to the stored 64, which the restart would raise to 256.
  Click(BufferSize());
  Click(PickButton(0));
  ClickText("512");
  Click(Restart());
  ASSERT_EQ(frame.boxes.size(), 1u);
  EXPECT_THAT(frame.boxes[0], HasSubstr("The selected buffer size is 512."));
  EXPECT_THAT(frame.boxes[0], HasSubstr("select a buffer size of 1024 or higher."));
  EXPECT_FALSE(cells.BLOCKSND);
  EXPECT_EQ(settings.Srate, 44100);
}

}  // namespace
}  // namespace vexo::app::config
