#include "libs/funcs/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Files, ScanningMatchesAndCutsTheLastExtensionOnly) {
  const test::TempDir dir;
  for (auto name : {"my.settings.set", "a.set", "b.SET", "sub.set/c.set", "other/d"}) {
    dir.Write(name, "");
  }
  EXPECT_THAT(ScanDir(dir.Path(), {".set"}, false), ElementsAre("a", "my.settings"));
  EXPECT_THAT(ScanDir(dir.Path(), {}, false), ElementsAre("a.set", "b.SET", "my.settings.set"));
  EXPECT_THAT(ScanDirDir(dir.Path(), true), ElementsAre("sub.set", "other"));
  EXPECT_THAT(ScanDir(dir.Path("missing")), ElementsAre());
}

TEST(Files, AFullDiskLeavesTheOldFileAndNoLitter) {
  const test::TempDir dir;
  const std::string path = dir.Write("file", "old");
  const std::string source = dir.Write("source", std::string(100'000, 'x'));
  {
    const test::FullDisk full(2);
    EXPECT_FALSE(SaveFile(path, "new text"));
    EXPECT_FALSE(CopyFile(source, path));
  }
  EXPECT_EQ(dir.Read("file"), "old");
  EXPECT_THAT(ScanDir(dir.Path()), ElementsAre("file", "source"));
}

TEST(Files, OnlyRegularFilesAreCopiedOrRead) {
  const test::TempDir dir;
  const std::string file = dir.Write("file", "text");
  ASSERT_EQ(mkfifo(dir.Path("pipe").c_str(), 0600), 0);
  EXPECT_THAT(CopyFile(dir.Path("pipe"), file).error(), HasSubstr("non-regular source file pipe"));
  EXPECT_THAT(CopyFile(file, dir.Path()).error(), HasSubstr("non-regular destination"));
  EXPECT_FALSE(CopyFile(dir.Path("missing"), file));
  EXPECT_FALSE(ReadFile(dir.Path("pipe")));
  EXPECT_TRUE(CopyFile(file, file));
  EXPECT_EQ(dir.Read("file"), "text");
}

TEST(Files, MovingAFolderLosesNoFile) {
  const test::TempDir dir;
  dir.Write("old/a", "old a");
  dir.Write("old/b", "old b");
  dir.Write("new/b", "new b");
  EXPECT_TRUE(MoveDir(dir.Path("old"), dir.Path("old")));
  EXPECT_FALSE(MoveDir(dir.Path("old"), dir.Path("missing")));
  EXPECT_TRUE(MoveDir(dir.Path("old"), dir.Path("new")));
  EXPECT_EQ(dir.Read("new/a"), "old a");
  EXPECT_EQ(dir.Read("new/b"), "new b");
  EXPECT_THAT(ScanDir(dir.Path("old")), ElementsAre("b"));
}

}  // namespace
}  // namespace vexo
