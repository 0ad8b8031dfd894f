// DOS names on the host: every spelling of a name reaches one host file, the one the
// directory search lists, also where host names differ only in case; and every name is
// held to the 8.3 rule of the search (too long a name is shortened, a bad one refused).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "pc/testing/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

class NamesTest : public ::testing::Test {
 protected:
  FileSystem& files() { return tm_->files; }
  // The host name below the folder that a DOS path reaches, or the error text.
  std::string Reached(std::string_view dos, const fs::path& folder, bool forCreate = false) {
    try {
      fs::path host = forCreate ? files().ResolveForCreate(dos) : files().ResolveExisting(dos);
      return host.lexically_relative(folder).string();
    } catch (const DosError& error) {
      return error.what();
    }
  }
  std::vector<std::string> Listed(std::string_view pattern, SearchKind kind = SearchKind::FilesOnly) {
    std::vector<std::string> names;
    for (const DirEntry& entry : files().FindEntries(pattern, kind))
      names.push_back(entry.name + ":" + std::to_string(entry.size));
    return names;
  }
  testing::TestMachine tm_;
};

TEST_F(NamesTest, EverySpellingOfANameReachesTheTwinTheSearchLists) {
  struct Case {
    std::vector<const char*> twins;  // host names that differ only in case
    const char* chosen;
  };
  const Case cases[] = {
      {{"pelk.dat", "PELK.DAT"}, "PELK.DAT"},
      {{"Pelk.Dat", "pelk.dat"}, "pelk.dat"},
      {{"pElk.dat", "Pelk.Dat"}, "Pelk.Dat"},
      {{"Pelk.Dat", "pelk.dat", "PELK.DAT", "pELK.DAT"}, "PELK.DAT"},
      {{"Pelk.Dat"}, "Pelk.Dat"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string folder = "C:\\PELK\\TWINS" + std::to_string(++n);
    tm_.MakeFolder(folder);
    std::string chosenSize;
    for (std::size_t i = 0; i < c.twins.size(); ++i) {
      std::string bytes(i + 1, 'x');  // each twin of its own length
      std::ofstream(tm_.Host(folder) / c.twins[i]) << bytes;
      if (std::string(c.twins[i]) == c.chosen) chosenSize = std::to_string(bytes.size());
    }
    std::vector<std::string> spellings{"PELK.DAT", "pelk.dat", "PeLk.DaT"};
    spellings.insert(spellings.end(), c.twins.begin(), c.twins.end());
    for (const std::string& spelling : spellings) {
      EXPECT_EQ(Reached(folder + "\\" + spelling, tm_.Host(folder)), c.chosen) << spelling;
      EXPECT_EQ(Reached(folder + "\\" + spelling, tm_.Host(folder), true), c.chosen) << spelling;
    }
    EXPECT_EQ(Listed(folder + "\\*.*"), std::vector<std::string>{"PELK.DAT:" + chosenSize}) << c.chosen;
    files().DeleteFiles(folder + "\\*.*");  // deletes the twin listed, no other
    EXPECT_FALSE(fs::exists(tm_.Host(folder) / c.chosen)) << c.chosen;
    for (const char* twin : c.twins) {
      if (std::string(twin) == c.chosen) continue;
      EXPECT_TRUE(fs::exists(tm_.Host(folder) / twin)) << twin;
    }
  }
}

TEST_F(NamesTest, FolderTwinsAreOneFolderWhateverTheProgramsSpelling) {
  // PELKMAIN writes \PELK\PELK-CFG.DAT, another program reads \pelk\PELK-CFG.DAT.
  tm_.WriteFile("C:\\PELK\\PELK-CFG.DAT", "upper");
  tm_.WriteFile("C:\\pelk\\PELK-CFG.DAT", "lower!");
  for (const char* spelling : {"\\PELK\\PELK-CFG.DAT", "\\pelk\\PELK-CFG.DAT", "\\Pelk\\pelk-cfg.dat"}) {
    EXPECT_EQ(Reached(spelling, tm_.Root()), "C/PELK/PELK-CFG.DAT") << spelling;
    EXPECT_EQ(files().FileLength(spelling), 5u) << spelling;
  }
  EXPECT_EQ(Listed("\\pelk\\*.DAT"), std::vector<std::string>{"PELK-CFG.DAT:5"});
  EXPECT_EQ(Listed("\\*.*", SearchKind::FilesAndFolders), std::vector<std::string>{"PELK:0"});
  // A twin of another kind is still the one the name stands for.
  tm_.MakeFolder("C:\\PELK\\KIND");
  tm_.WriteFile("C:\\PELK\\kind", "a file");
  EXPECT_FALSE(files().FileExists("\\PELK\\kind"));
  EXPECT_TRUE(files().FolderExists("\\PELK\\kind"));
  EXPECT_EQ(Listed("\\PELK\\KIND"), std::vector<std::string>{});
  EXPECT_EQ(Listed("\\PELK\\K*.*", SearchKind::FilesAndFolders), std::vector<std::string>{"KIND:0"});
}

// A program started in the host folder of a twin the DOS name does not stand for works in
// the twin it does, for its files and for the programs it runs alike.
TEST_F(NamesTest, TheCurrentDirectoryIsTheTwinTheNameStandsFor) {
  tm_.WriteFile("C:\\pelk\\work\\NOTE.TXT", "lower");
  tm_.WriteFile("C:\\PELK\\WORK\\NOTE.TXT", "up");
  Settings settings;
  settings.driveRoots['C' - 'A'] = tm_.DriveFolder('C').string();
  settings.workingDirectory = (tm_.DriveFolder('C') / "pelk" / "work").string();
  FileSystem started(settings);
  EXPECT_EQ(started.CurrentDirectory(), "C:\\PELK\\WORK");
  EXPECT_EQ(started.CurrentHostFolder(), tm_.DriveFolder('C') / "PELK" / "WORK");
  EXPECT_EQ(started.FileLength("NOTE.TXT"), 2u);
}

TEST_F(NamesTest, NamesAreHeldToTheEightDotThreeRule) {
  tm_.WriteFile("C:\\PELK\\LONGNAME.TXT", "1");
  tm_.WriteFile("C:\\PELK\\verylongname.txt", "22");
  tm_.MakeFolder("C:\\PELK\\LONGFOLD");
  const fs::path pelk = tm_.Host("C:\\PELK");
  struct Case {
    const char* dos;
    const char* existing;  // what a lookup reaches (below C:\PELK), or its error
    const char* created;   // what a create reaches
  };
  const Case cases[] = {
      {"LONGNAMES.TXT", "LONGNAME.TXT", "LONGNAME.TXT"},
      {"longname.txtx", "LONGNAME.TXT", "LONGNAME.TXT"},
      {"verylongname.txt", "File not found: verylongname.txt", "verylong.txt"},
      {"VERYLONGID.MSG", "File not found: VERYLONGID.MSG", "VERYLONG.MSG"},
      {"VeryLongName.Text", "File not found: VeryLongName.Text", "VeryLong.Tex"},
      {"LONGFOLDERNAME\\X.DAT", "File not found: LONGFOLDERNAME\\X.DAT", "LONGFOLD/X.DAT"},
      {"\\PELK\\PELKWORKX\\Y", "File not found: \\PELK\\PELKWORKX\\Y", "PELKWORK/Y"},
      {".hidden", "Bad file name: .hidden", "Bad file name: .hidden"},
      {"A.B.C", "Bad file name: A.B.C", "Bad file name: A.B.C"},
      {"A B.TXT", "Bad file name: A B.TXT", "Bad file name: A B.TXT"},
      {"NAME.", "File not found: NAME.", "NAME"},
      {"\x82T\x82.TXT", "Bad file name: \x82T\x82.TXT", "Bad file name: \x82T\x82.TXT"},
      {"..\\.PROFILE\\X", "Bad file name: ..\\.PROFILE\\X", "Bad file name: ..\\.PROFILE\\X"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Reached(c.dos, pelk), c.existing) << c.dos;
    EXPECT_EQ(Reached(c.dos, pelk, true), c.created) << c.dos;
  }
}

TEST_F(NamesTest, WhatAProgramCreatesTheSearchListsAndAWildcardDeletes) {
  tm_.MakeFolder("C:\\PELK\\NEW");
  for (const char* name : {"VERYLONGID.MSG", "readme.text", "Short.Txt", "NOEXTENSION"}) {
    TextOutput out(files(), std::string("NEW\\") + name);
    out.WriteLine("x");
  }
  files().MakeDirectory("NEW\\SUBFOLDERNAME");
  EXPECT_EQ(Listed("NEW\\*.*", SearchKind::FilesAndFolders),
            (std::vector<std::string>{"NOEXTENS:3", "README.TEX:3", "SHORT.TXT:3", "SUBFOLDE:0", "VERYLONG.MSG:3"}));
  std::set<std::string> hosts;
  for (const auto& entry : fs::directory_iterator(tm_.Host("C:\\PELK\\NEW")))
    hosts.insert(entry.path().filename().string());
  EXPECT_EQ(hosts, (std::set<std::string>{"NOEXTENS", "readme.tex", "Short.Txt", "SUBFOLDE", "VERYLONG.MSG"}));
  files().DeleteFiles("NEW\\*.*");
  EXPECT_EQ(Listed("NEW\\*.*", SearchKind::FilesAndFolders), std::vector<std::string>{"SUBFOLDE:0"});
  for (const char* name : {".hidden", "A.B.C"}) {
    try {
      TextOutput out(files(), std::string("NEW\\") + name);
      ADD_FAILURE() << name << " was created";
    } catch (const DosError& error) {
      EXPECT_EQ(error.Code(), ErrorCode::BadFileName) << name;
    }
  }
}

}  // namespace
}  // namespace pc
