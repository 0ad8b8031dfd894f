// The cleaner: every work file goes, whatever is there, and the first failure stops it.
#include "maintenance/wipe_work_files.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(WipeWorkFiles, StopsAtTheFirstFileItCannotOpenLeavingTheRest) {
  pc::testing::TestMachine tm;
  for (const WorkFile& file : kWorkFiles)
    if (file.name != "HOLDING.DAT") tm.WriteFile(InPelk(file.name), "data");
  tm.MakeFolder(InPelk("HOLDING.DAT"));  // cannot be opened as a file
  tm.WriteFile(InPelk("HOLDING.DAT\\KEPT.DAT"), "kept");
  try {
    WipeWorkFiles(tm.machine());
    FAIL() << "the run went on";
  } catch (const pc::DosError& error) {
    EXPECT_EQ(error.Code(), pc::ErrorCode::PathFileAccessError);
  }
  EXPECT_TRUE(FilesOfPelk(tm).empty());  // the five before it are gone
  EXPECT_EQ(tm.ReadFile(InPelk("HOLDING.DAT\\KEPT.DAT")), "kept");
  EXPECT_FALSE(tm.Exists(InPelk("TARGET.DAT")));
}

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
