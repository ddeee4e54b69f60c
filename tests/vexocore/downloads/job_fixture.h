#pragma once

#include <gmock/gmock.h>

#include "libs/funcs/files.h"
#include "support/installation.h"
#include "vexocore/downloads/job_run.h"

namespace vexo::core {

/// An installation with the job "a", which copies "in/t.txt" into "out" at every full hour.
class JobFixture : public testing::Test, protected test::Installation {
 protected:
  JobFixture() {
    for (const std::string& folder :
         {settings.JobDir, settings.TmpDir, settings.CertDir, job.TrgDir}) {
      MakeDir(folder);
    }
    for (auto& day : job.Weekdata) day.fill("x");
    settings.DlMailError = true;
  }

  bool Run(std::stop_token stop = {}) { return DoDownload(job, settings, services, stop); }
  Stringlist Placed() const { return ScanDir(job.TrgDir); }

  JobData job = {.Type = "LOCAL",
                 .Name = "a",
                 .Active = true,
                 .Retries = 0,
                 .Filename = "t.txt",
                 .SrcDir = dir.Path("in"),
                 .TrgDir = dir.Path("out")};
  std::vector<EmailVars> mails;
  JobServices services = {clock, logs, [this](const EmailVars& mail) { mails.push_back(mail); }};
};

}  // namespace vexo::core
