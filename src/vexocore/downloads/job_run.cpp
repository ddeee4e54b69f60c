#include "vexocore/downloads/job_run.h"

#include <algorithm>

#include "libs/audiofile/file_decoder.h"
#include "libs/funcs/files.h"
#include "libs/funcs/paths.h"
#include "libs/funcs/text.h"
#include "libs/funcs/timer.h"
#include "vexocore/downloads/conversion.h"
#include "vexocore/downloads/sources.h"

namespace vexo::core {
namespace {

/// Beyond what an operator means, and well within what the clock can add.
constexpr int64_t kMaxPauseMinutes = 365 * 24 * 60;

Result<> CheckName(const std::string& name) {
  if (IsValidFileName(name)) return {};
  return Fail("\"{}\" is not a valid file name", name);
}

/// One run of a job, from its source to the target folder.
class JobRun {
 public:
  JobRun(const JobData& job, const Source& source, const std::string& tmp_dir, Stringlist& errors)
      : job_(job),
        source_(source),
        errors_(errors),
        is_audio_(audiofile::TypeOf(source.file_name) != audiofile::FileType::kNone),
        temporary_(JoinToSlash(tmp_dir, source.file_name)),
        target_(JoinToSlash(job.TrgDir, TargetName())) {}

  bool Run(const Clock& clock, std::stop_token stop) {
    if (!CheckNames()) return false;
    RemoveTemporary();  // What an earlier run left must not pass for this one's download.
    if (!Fetch(clock, stop) || !Place(stop)) return false;
    if (job_.DeleteAfter && !stop.stop_requested()) RemoveSource();
    Check(RemoveTemporary(), "Could not remove downloaded file in tmpaddress", temporary_);
    return true;
  }

 private:
  bool IsRenamed() const { return job_.Rename && !job_.RenameTo.empty(); }

  std::string TargetName() const {
    return RemoveExt(IsRenamed() ? job_.RenameTo : source_.file_name) +
           (is_audio_ ? ".tta" : GetExt(source_.file_name));
  }

  bool CheckNames() {
    const Result<> folder = IsDir(job_.TrgDir) ? Result<>() : Fail("no such folder");
    const Result<> new_name =
        IsRenamed() ? CheckName(job_.RenameTo).and_then([&] { return CheckName(TargetName()); })
                    : Result<>();
    return Check(CheckName(source_.file_name), "No file to download in", source_.shown_path) &&
           Check(folder, "No target folder in", job_.TrgDir) &&
           Check(new_name, "Could not rename downloaded file in", source_.file_name);
  }

  bool Fetch(const Clock& clock, std::stop_token stop) {
    const std::chrono::minutes pause(std::clamp<int64_t>(job_.Timeout, 0, kMaxPauseMinutes));
    for (int64_t further_tries = source_.retried ? job_.Retries / 2 : 0;; --further_tries) {
      const Result<> fetched = source_.fetch(temporary_);
      if (fetched) return true;
      errors_.push_back(fetched.error());
      if (further_tries <= 0 || !Delay(clock, pause, stop)) return false;
    }
  }

  /// Either way the target changes in one step: the player may be reading the old one.
  bool Place(std::stop_token stop) {
    if (!is_audio_) {
      return Check(CopyFile(temporary_, target_), "Could not copy downloaded file in", target_);
    }
    const Result<> converted = DoConversion(temporary_, target_, stop);
    if (!converted) {
      errors_.push_back(fmt::format("Conversion error in {}job {} ({}): {}",
                                    job_.Type == "HTTP" ? "" : job_.Type + " ", job_.Name,
                                    temporary_, converted.error()));
    }
    return converted.has_value();
  }

  void RemoveSource() {
    if (!source_.remove || IsSameFile(source_.local_path, target_)) return;
    Check(source_.remove(), "Could not delete source file in", source_.shown_path);
  }

  /// A job may name the temporary folder itself as its source or its target.
  Result<> RemoveTemporary() const {
    if (IsSameFile(temporary_, source_.local_path) || IsSameFile(temporary_, target_)) return {};
    return RemoveFile(temporary_);
  }

  /// Notes a failure, and returns whether there was none.
  bool Check(const Result<>& outcome, std::string_view what, std::string_view path) {
    if (!outcome) {
      errors_.push_back(
          fmt::format("{} {} job {} ({}): {}", what, job_.Type, job_.Name, path, outcome.error()));
    }
    return outcome.has_value();
  }

  const JobData& job_;
  const Source& source_;
  Stringlist& errors_;
  const bool is_audio_;
  const std::string temporary_;
  const std::string target_;
};

void Report(const Stringlist& errors, const SettingsClass& settings, const JobServices& services) {
  const std::string text = Join(errors, "\n");
  services.logs.WriteLog(text);
  if (!settings.DlMailError) return;
  EmailVars mail = DownloadMail(settings);
  mail.Message += "\nError message\n" + text;
  services.send_mail(mail);
}

}  // namespace

bool DoDownload(const JobData& job, const SettingsClass& settings, const JobServices& services,
                std::stop_token stop) {
  const net::Patience patience = {stop, services.limits};
  const Result<Source> source = SourceOf(job, settings, services.clock, patience);
  Stringlist errors;
  if (!source) errors.push_back(source.error());
  const bool placed =
      source && JobRun(job, *source, settings.TmpDir, errors).Run(services.clock, stop);
  if (!errors.empty() && !stop.stop_requested()) Report(errors, settings, services);
  return placed;
}

}  // namespace vexo::core
