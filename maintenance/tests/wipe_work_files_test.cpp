// The cleaner: every work file goes, whatever is there, and the first failure stops it.
#include "maintenance/wipe_work_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "pc/testing/ordinary_user.h"
#include "pc/testing/test_machine.h"

namespace pelk::maintenance {
namespace {

std::string InPelk(std::string_view name) { return "C:\\PELK\\" + std::string(name); }

std::vector<std::string> FilesOfPelk(const pc::testing::TestMachine& tm) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tm.Host("C:\\PELK")))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WipeWorkFiles, WithNoneThereLeavesTheDirectoryAsItWas) {
  pc::testing::TestMachine tm;
  tm.WriteFile(InPelk("PELK-CFG.DAT"), "keep");
  WipeWorkFiles(tm.machine());
  EXPECT_EQ(FilesOfPelk(tm), std::vector<std::string>{"PELK-CFG.DAT"});
  EXPECT_EQ(tm.ReadFile(InPelk("PELK-CFG.DAT")), "keep");
}

TEST(WipeWorkFiles, DeletesEveryWorkFileWhateverItsLengthAndTheOldScratchFile) {
  pc::testing::TestMachine tm;
  std::size_t length = 1;
  for (const WorkFile& file : kWorkFiles) tm.WriteFile(InPelk(file.name), std::string(length *= 7, 'x'));
  tm.WriteFile(InPelk("target.dat"), "old scratch");  // names match in any case
  tm.WriteFile(InPelk("OTHER.DAT"), "other");
  WipeWorkFiles(tm.machine());
  EXPECT_EQ(FilesOfPelk(tm), std::vector<std::string>{"OTHER.DAT"});
}

// The order in which the work files are deleted.
constexpr std::string_view kDeletionOrder[] = {"PELK-HLD.DAT", "MAILRUN.DAT", "PELK-MES.DAT",
                                               "PELK-OUT.DAT", "PELK-IN.DAT",  "HOLDING.DAT"};

// Each work file in turn cannot be opened: the files before it in the order of deletion
// are gone, it and those after it stay, and no scratch file is written.

class WipeStopsAt : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WipeStopsAt, TheFirstFileItCannotOpenLeavingTheRest) {
  pc::testing::TestMachine tm;
  const std::size_t blocked = GetParam();
  const std::string_view blockedName = kDeletionOrder[blocked];
  for (std::string_view name : kDeletionOrder)
    if (name != blockedName) tm.WriteFile(InPelk(name), "data");
  tm.MakeFolder(InPelk(blockedName));  // cannot be opened as a file
  tm.WriteFile(InPelk(blockedName) + "\\KEPT.DAT", "kept");
  try {
    WipeWorkFiles(tm.machine());
    FAIL() << "the run went on";
  } catch (const pc::DosError& error) {
    EXPECT_EQ(error.Code(), pc::ErrorCode::PathFileAccessError);
  }
  std::vector<std::string> left(std::begin(kDeletionOrder) + blocked + 1, std::end(kDeletionOrder));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FilesOfPelk(tm), left);
  EXPECT_EQ(tm.ReadFile(InPelk(blockedName) + "\\KEPT.DAT"), "kept");
  EXPECT_FALSE(tm.Exists(InPelk("TARGET.DAT")));
}

INSTANTIATE_TEST_SUITE_P(, WipeStopsAt, ::testing::Range<std::size_t>(0, std::size(kDeletionOrder)));

// A missing work file counts as deleted: nothing is created for it, so in a folder where
// nothing may be created or deleted (root may do both, so an ordinary user runs it) the run
// gets past every missing file and stops only at a real failure: a work file it cannot
// delete, or else the scratch file it cannot write.
struct ReadOnlyCase {
  const char* name;
  std::vector<std::string_view> present;
  std::string_view stopsAt;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class WipeInAReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(WipeInAReadOnlyFolder, StopsOnlyAtARealFailure) {
  pc::testing::TestMachine tm;
  for (std::string_view name : GetParam().present) tm.WriteFile(InPelk(name), "data");
  pc::testing::ShareWithOrdinaryUsers(tm.Root());
  std::filesystem::permissions(tm.Host("C:\\PELK"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                       std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                       std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const pc::testing::OrdinaryUserRun run = pc::testing::RunAsOrdinaryUser(tm.Host("C:\\PELK\\PELKWORK"), [&] {
    try {
      WipeWorkFiles(tm.machine());
      return std::string("no failure");
    } catch (const pc::DosError& error) {
      return error.Detail();
    }
  });
  if (!run.ran) GTEST_SKIP() << "needs an ordinary user: " << run.why;
  EXPECT_EQ(run.result, GetParam().stopsAt);
  std::vector<std::string> left(GetParam().present.begin(), GetParam().present.end());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FilesOfPelk(tm), left);
}

INSTANTIATE_TEST_SUITE_P(, WipeInAReadOnlyFolder,
                         ::testing::Values(ReadOnlyCase{"NoWorkFiles", {}, kScratchFile},
                                           ReadOnlyCase{"OnlyTheMailRunList", {"MAILRUN.DAT"}, "MAILRUN.DAT"},
                                           ReadOnlyCase{"OnlyTheHoldingFile", {"HOLDING.DAT"}, "HOLDING.DAT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// DOS refuses to delete a read-only file: a file without write permission stands for one.
TEST(WipeWorkFiles, StopsAtAReadOnlyHoldingFile) {
  pc::testing::TestMachine tm;
  for (const WorkFile& file : kWorkFiles) tm.WriteFile(InPelk(file.name), "data");
  std::filesystem::permissions(tm.Host(InPelk("HOLDING.DAT")), std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::group_read |
                                                                   std::filesystem::perms::others_read);
  EXPECT_THROW(WipeWorkFiles(tm.machine()), pc::DosError);
  EXPECT_EQ(FilesOfPelk(tm), std::vector<std::string>{"HOLDING.DAT"});
  EXPECT_EQ(tm.ReadFile(InPelk("HOLDING.DAT")), "data");
  EXPECT_FALSE(tm.Exists(InPelk("TARGET.DAT")));
}

}  // namespace
}  // namespace pelk::maintenance
