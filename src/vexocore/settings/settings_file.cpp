#include "vexocore/settings/settings_file.h"

#include <algorithm>

#include "vexocore/settings/field_text.h"

namespace vexo::core {
namespace {

// Far beyond any real use; they only keep a damaged file from asking for all the memory.
constexpr int64_t kMaxChannels = 64;
constexpr int64_t kMaxBufferFrames = 1 << 16;

/// Stands in the table for a line that is not one plain field, and has code of its own.
struct Special {};
void ReadField(std::string_view, Special) {}
using core::ReadField;

/// The table of the file: calls `visit(key, field)` for each line, in order. The misspelt keys are
/// what stored files hold.
template <typename Settings, typename Visit>
void ForEachField(Settings& s, Visit visit) {
  visit("version", s.StVersion);
  visit("basefltr", s.FmBaseFltr);
  visit("nrofchan", s.NrOfChan);
  visit("windowpointx", s.WindowPosition.X);
  visit("windowpointy", s.WindowPosition.Y);
  visit("windowsizew", s.WindowSizeW);
  visit("windowsizeh", s.WindowSizeH);
  visit("subwinpointx", s.SubwinPosition.X);
  visit("subwinpointy", s.SubwinPosition.Y);
  visit("lastopen", Special());
  visit("uselastsize", s.UseLastSize);
  visit("displaytopdown", s.DisplayTopDown);
  visit("showplayerlist", s.ShowPlayerList);
  visit("identity", s.Identity);
  visit("preset", s.DefaultPreset);
  visit("streamcheck", Special());
  visit("reamplerquality", s.ResamplerQuality);
  visit("sceduleactive", s.SceduleActive);
  visit("sceduleswitch", s.SceduleSwitch);
  visit("srate", Special());
  visit("buffersize", s.BufferSize);
  visit("updatecheck", s.UpdateCheck);
  visit("highpriority", s.HighPriority);
  visit("api", s.API);
  visit("inputdevicename", s.InputDeviceName);
  visit("outputdevicename", s.OutputDeviceName);
  visit("usedefault", s.UseDefault);
  visit("doubleartist", s.DoubleArtist);
  visit("mainvol", s.MainVol);
  visit("bypassvol", s.BypassVol);
  visit("mpxvol", s.MpxVol);
  visit("encodermode", Special());
  visit("outputmode", Special());
  visit("preem", s.PreEm);
  visit("ampeakon", s.AmPeakOn);
  visit("amcompactive", s.AmCompActive);
  visit("amcompclip", s.AmCompClip);
  visit("fmpeakon", s.FmPeakOn);
  visit("fmcompactive", s.FmCompActive);
  visit("slevel", s.Slevel);
  visit("pilotshift", s.PilotShift);
  visit("pilotlevel", s.PilotLevel);
  visit("ampre", s.AmPre);
  visit("ammono", s.AmMono);
  visit("ammode", s.AmMode);
  visit("amvol", s.AmVol);
  visit("rds", s.RdsOn);
  visit("ps", s.RdsPs);
  visit("radiotext", s.RdsRadiotext);
  visit("altfreqlist", s.RdsAltfreqList);
  visit("pi", s.RdsPi);
  visit("timesync", s.RdsTimesync);
  visit("pty", s.RdsPty);
  visit("rbds", s.RbdsOn);
  visit("testfreq", s.TestFreq);
  visit("volfreq", s.VolFreq);
  visit("sildetection", s.SilDetectionOn);
  visit("siltime", s.SilTime);
  visit("siltracksrepeat", s.SilTracksRepeat);
  visit("playervolume", s.PlayerVolume);
  visit("introgain", s.IntroGain);
  visit("silinlevthld", s.SilInLevThld);
  visit("silsendemail", s.SilSendEmailOn);
  visit("mailserver", Special());
  visit("mailfrom", s.MailFrom);
  visit("mailusername", Special());
  visit("mailpassword", Special());
  visit("mailauth", s.MailAuthentication);
  visit("silrecipients", s.SilRecipients);
  visit("silsubject", s.SilSubject);
  visit("silmessage", Special());
  visit("dlto", s.DownloadTo);
  visit("dlsubject", s.DownloadSubject);
  visit("dlmessage", Special());
  visit("audiodir", s.AudioDir);
  visit("dlmailerror", s.DlMailError);
  visit("certbundleurl", s.CertBundleUrl);
  visit("knownhosts", s.KnownHosts);
  visit("updateurl", s.UpdateUrl);
}

/// The keys of older files.
template <typename Visit>
void ForEachOldField(SettingsClass& s, SettingsFile::FmThresholds& thresholds, Visit visit) {
  visit("resamplerquality", s.ResamplerQuality);
  visit("mailsender", s.MailFrom);
  visit("dladdresses", s.DownloadTo);
  visit("dlsubjact", s.DownloadSubject);
  visit("silauthentication", s.MailAuthentication);
  visit("altfreq1", s.RdsAltfreq1);
  visit("altfreq2", s.RdsAltfreq2);
  visit("midthld", thresholds.mid);
  visit("highthld", thresholds.high);
}

/// The mail texts. Their first line stands under the key, each further one under the key and
/// "line".
constexpr std::pair<std::string_view, std::string SettingsClass::*> kMessages[] = {
    {"silmessage", &SettingsClass::SilMessage}, {"dlmessage", &SettingsClass::DownloadMessage}};

void ReadCompoundField(const KeyValue& entry, SettingsClass& s) {
  const Stringlist parts = Split(Trim(entry.value), ";");
  if (entry.key == "lastopen") {
    for (size_t k = 0; k < std::min(parts.size(), s.LastOpenTab.size()); ++k) {
      ReadField(parts[k], s.LastOpenTab[k]);
    }
  } else if (entry.key == "streamcheck" && parts.size() >= 2) {
    ReadField(parts[0], s.StreamCheck);
    ReadField(parts[1], s.StreamCheckTime);
  } else if (entry.key == "srate") {
    ReadField(entry.value, s.Srate);
  }
  for (const auto& [key, message] : kMessages) {
    if (entry.key == key) s.*message = Trim(entry.rest);
    if (entry.key == fmt::format("{}line", key)) s.*message += "\n" + entry.rest;
  }
}

/// Each version of the file has had its own way to name the output form.
class ModeReader {
 public:
  void Read(const KeyValue& entry, SettingsClass& s) {
    const std::string& key = entry.key;
    if (s.StVersion >= 2 && key == "encodermode") ReadField(entry.value, s.EncoderMode);
    if (s.StVersion >= 3 && key == "outputmode") ReadField(entry.value, s.OutputMode);
    if (s.StVersion != 2) return;

    if (key == "encoder" && StrToBool(entry.value)) s.EncoderMode = kEncoderFm;
    if (key == "outputmode" && Trim(entry.value) == "fm") s.EncoderMode = kEncoderFm;
    if (key == "outputmode" && Trim(entry.value) == "am") s.EncoderMode = kEncoderAm;
    if (key == "fm") ReadField(entry.value, fm_);
    if (key == "am") ReadField(entry.value, am_);
    if (fm_ || am_) s.EncoderMode = fm_ ? kEncoderFm : kEncoderAm;
  }

 private:
  bool fm_ = false;
  bool am_ = false;
};

void Limit(SettingsClass& s) {
  s.WindowPosition.X = std::max<int64_t>(s.WindowPosition.X, 0);
  s.WindowPosition.Y = std::max<int64_t>(s.WindowPosition.Y, 30);
  s.Srate = std::max(s.Srate, 44100.0);
  if (s.Srate < kMultiplexRate) s.RdsOn = false;
  s.BufferSize = std::clamp<int64_t>(s.BufferSize, 64, kMaxBufferFrames);
  s.NrOfChan = std::clamp<int64_t>(s.NrOfChan, 4, kMaxChannels);
}

void Upgrade(SettingsClass& s) {
  if (s.RdsAltfreq1 > 0 && StrToFloat(s.RdsAltfreqList) == 0) {
    s.RdsAltfreqList = FloatToStr(s.RdsAltfreq1, 2);
    if (s.RdsAltfreq2 > 0) s.RdsAltfreqList += ";" + FloatToStr(s.RdsAltfreq2, 2);
  }
  if (s.OutputMode == 2) s.OutputMode = kOutputMultiplex;
  s.StVersion = std::max<int64_t>(s.StVersion, 5);
}

}  // namespace

SettingsFile::FmThresholds SettingsFile::Parse(std::string_view text, SettingsClass& settings) {
  FmThresholds thresholds;
  ModeReader modes;
  std::string old_recipients[2];
  for (const KeyValue& entry : ParseKeyValues(text)) {
    const auto read = [&](std::string_view key, auto&& field) {
      if (key == entry.key) ReadField(entry.value, field);
    };
    ForEachField(settings, read);
    ForEachOldField(settings, thresholds, read);
    ReadCompoundField(entry, settings);
    ReadCredential(entry, settings);
    modes.Read(entry, settings);
    if (entry.key == "silrecipient1") old_recipients[0] = Decipher(entry.key, entry.value);
    if (entry.key == "silrecipient2") old_recipients[1] = Decipher(entry.key, entry.value);
  }
  for (const std::string& recipient : old_recipients) {
    if (!recipient.empty()) settings.SilRecipients.push_back(recipient);
  }

  if (settings.StVersion != 4) thresholds = {};
  Limit(settings);
  Upgrade(settings);
  return thresholds;
}

std::string SettingsFile::Format(const SettingsClass& s) {
  const std::string server =
      s.Mailserver.empty() ? "" : fmt::format("{}:{}\r\n", s.Mailserver, s.MailServerport);
  std::map<std::string_view, std::string> specials = {
      {"lastopen", fmt::to_string(fmt::join(s.LastOpenTab, ";"))},
      {"streamcheck", fmt::format("{};{}", s.StreamCheck, s.StreamCheckTime)},
      {"srate", IntToStr(Truncate(s.Srate))},
      {"encodermode", IntToStr(s.EncoderMode)},
      {"outputmode", IntToStr(s.OutputMode)},
      {"mailserver", Encipher("mailserver", server)},
      {"mailusername", Encipher("mailusername", s.MailServerUsername)},
      {"mailpassword", Encipher("mailpassword", s.MailServerPassword)}};

  KeyValueWriter further_lines;
  for (const auto& [key, message] : kMessages) {
    const Stringlist lines = Split(ReplaceLineBreaks(s.*message, "\n"), "\n");
    specials[key] = lines[0];
    for (size_t k = 1; k < lines.size(); ++k)
      further_lines.Add(fmt::format("{}line", key), lines[k]);
  }

  KeyValueWriter file;
  ForEachField(s, [&]<typename Field>(std::string_view key, const Field& field) {
    if constexpr (std::is_same_v<Field, Special>) {
      file.Add(key, specials.at(key));
    } else {
      file.Add(key, FieldText(field));
    }
  });
  return file.Text() + further_lines.Text();
}

void SettingsFile::ReadCredential(const KeyValue& entry, SettingsClass& settings) {
  if (entry.key == "mailserver" || entry.key == "silmailserver") {
    ReadMailServer(entry.value, settings);
  } else if (entry.key == "mailusername") {
    settings.MailServerUsername = Decipher(entry.key, entry.value);
  } else if (entry.key == "mailpassword") {
    settings.MailServerPassword = Decipher(entry.key, entry.value);
  }
}

void SettingsFile::ReadMailServer(std::string_view value, SettingsClass& settings) {
  const std::string address = Decipher("mailserver", value);
  if (address.empty()) return;

  // The cipher has no check, but this value has a shape that a wrong key does not give.
  const size_t colon = address.rfind(':');
  const std::string port = colon == address.npos ? "" : Trim(address.substr(colon + 1));
  if (port.empty() || port.find_first_not_of("-0123456789") != port.npos) {
    logs_.WriteLog("the stored mail server does not decipher with this installation's key file");
    undeciphered_["mailserver"] = Trim(value);
    return;
  }
  settings.Mailserver = address.substr(0, colon);
  settings.MailServerport = StrToInt(port);
}

std::string SettingsFile::Decipher(const std::string& key, std::string_view value) {
  const std::string folded = Trim(value);
  if (folded.empty()) return "";
  if (const Result<Folding> cipher = keys_.GetFolding()) return cipher->Read(folded);
  undeciphered_[key] = folded;
  return "";
}

std::string SettingsFile::Encipher(const std::string& key, std::string_view plain) {
  if (!plain.empty()) {
    if (const Result<Folding> cipher = keys_.GetFolding()) {
      undeciphered_.erase(key);
      return cipher->Write(plain);
    }
  }
  return undeciphered_[key];
}

}  // namespace vexo::core
