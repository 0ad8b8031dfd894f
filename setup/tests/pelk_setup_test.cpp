// pelk-setup: the drive it lays out, byte by byte, and that it never overwrites.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "config/list_loaders.h"
#include "config/pelkmain_state.h"
#include "config/player_total.h"
#include "config/setting_readers.h"
#include "editors/tests/packet_members.h"
#include "pc/testing/host_file.h"
#include "pc/testing/test_machine.h"
#include "setup/drive_layout.h"
#include "setup/setup_command.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// The sample is packed with the package's packer, which stands in the build's bin folder;
// the test program itself stands elsewhere, so the packer is found along PATH.
class PackerOnPath : public ::testing::Environment {
 public:
  // Google Test runs this before the first test, so the changed PATH is in place by the time any
  // test packs the sample.
  void SetUp() override {
    // The result is null when PATH is not set, and building a string from null is undefined, hence
    // the test for it in the next statement.
    const char* path = std::getenv("PATH");
    // The build's folder goes first, so its packer is found before one of the same name elsewhere
    // on PATH.
    const std::string value = std::string(PELK_BIN_DIR) + ":" + (path ? path : "");
    // The 1 lets setenv replace a PATH that already exists; setenv copies the text, so the local
    // string may go away afterwards.
    setenv("PATH", value.c_str(), 1);
  }
};
// Initialising this constant registers the environment before the tests start. Google Test takes
// ownership of the object, so it must not be deleted here.
const auto* const kPackerOnPath = ::testing::AddGlobalTestEnvironment(new PackerOnPath);

// Also cuts text longer than width, because resize works both ways; the expected data must
// therefore fit its field.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One configuration record is 80 bytes, the kind letter and 79 bytes of data, with no line end
// between records.
std::string Record(char kind, const std::string& data) { return kind + Padded(data, 79); }

// The order counts: records are numbered from 1, so the P record is number 2, the value the sample
// test expects in FaceDirRecNo. That test also swaps out the first record and keeps the rest.
const std::string kStarterRecords[] = {
    Record('A', ""),
    Record('P', "C:\\PELK\\FACES\\"),
    Record('L', "C:\\PELK\\DOWNLOAD\\"),
    Record('M', "C:\\PELK\\UPLOAD\\"),
    Record('Q', "C:\\PELK\\GAMES\\"),
    Record('N', "NQPACK -A"),
    Record('S', "NQUNPACK -E"),  // command of 30, four blanks, a blank Init
};

// The pictures and documents supplied with the package.
const char* const kSuppliedFiles[] = {
    "\\PELK\\TEMPSCR.001", "\\PELK\\TEMPSCR.002",     "\\PELK\\TEMPSCR.003",
    "\\PELK\\TEMPSCR.004", "\\PELK\\GRAFIX.001",      "\\PELK\\GRAFIX.002",
    "\\PELK\\NPH.FCE",     "\\PELK\\NPY.FCE",         "\\PELK\\FACES\\NPH.FCE",
    "\\PELK\\FACES\\NPY.FCE", "\\PELK\\PACKLIST.DOC"};

// The seven records joined give the whole expected file, 7 * 80 = 560 bytes.
std::string StarterConfig() {
  std::string bytes;
  for (const std::string& record : kStarterRecords) bytes += record;
  return bytes;
}

class PelkSetupTest : public ::testing::Test {
 protected:
  // Options is static because it is called here before tm exists.
  PelkSetupTest() : tm(Options()) {}
  static pc::testing::TestMachine::Options Options() {
    pc::testing::TestMachine::Options options;
    // The tests count what LayOutDrive makes and keeps, so the machine must start without PELK
    // folders of its own.
    options.layOutPelk = false;
    return options;
  }
  fs::path Drive() const { return tm.DriveFolder('C'); }
  pc::testing::TestMachine tm;
};

TEST_F(PelkSetupTest, LaysOutFoldersAndTheStarterConfiguration) {
  const DriveLayoutReport report = LayOutDrive(Drive(), false);
  for (const char* folder : {"PELK", "PELK/PELKWORK", "PELK/FACES", "PELK/DOWNLOAD",
                             "PELK/UPLOAD", "PELK/GAMES"}) {
    EXPECT_TRUE(fs::is_directory(Drive() / folder)) << folder;
  }
  // Compares the whole file, so a wrong length or a stray line end fails as well.
  EXPECT_EQ(tm.ReadFile("\\PELK\\PELK-CFG.DAT"), StarterConfig());
  EXPECT_FALSE(tm.Exists("\\PELK\\STATFILE.DAT"));
  EXPECT_TRUE(report.kept.empty());
  // Six folders, the configuration and the supplied pictures and documents.
  EXPECT_EQ(report.made.size(), 7u + std::size(kSuppliedFiles));
  for (const char* file : kSuppliedFiles) EXPECT_TRUE(tm.Exists(file)) << file;
}

TEST_F(PelkSetupTest, SampleAddsPlayersBbsEntriesAndTotals) {
  LayOutDrive(Drive(), true);
  std::string expected = Record('A', "ALICE MARSH");
  // Starts at 1 because the blank A record at index 0 has been replaced by the one naming the
  // sample player.
  for (std::size_t i = 1; i < std::size(kStarterRecords); ++i) expected += kStarterRecords[i];
  // Eight records follow the seven above. The counts checked further down, 2, 3 and 1, equal the
  // numbers of B, R and E records here.
  expected += Record('B', "NALICE MARSH") + Record('B', "NBRAM KELLY") +
              Record('R', "NCORA VANCE") + Record('R', "NDEV OKAFOR") +
              Record('R', "NFINN LARSEN") +
              Record('E', "NHARBOUR QWK       101QPACK   QUNPACK") +
              Record('T', "NGLOBENETQWK       200QPACK   QUNPACK NATIONAL GAMES NET") +
              Record('I', "NSTAR TRADERS        STARTRADC:\\PELK\\GAMES\\" + std::string(19, ' ') + "N");
  EXPECT_EQ(tm.ReadFile("\\PELK\\PELK-CFG.DAT"), expected);

  const std::string stats = tm.ReadFile("\\PELK\\STATFILE.DAT");
  ASSERT_EQ(stats.size(), 5u * 45);
  // A totals record is 45 bytes: a name of 25, two bytes of total and 18 zero bytes. The total is
  // stored low byte first: E2 04 is 0x04E2, or 1250, the value LookupPlayerTotal must return
  // below.
  EXPECT_EQ(stats.substr(0, 45),
            Padded("ALICE MARSH", 25) + std::string("\xE2\x04", 2) + std::string(18, '\0'));

  // The later programs find what they need on it.
  PelkMainState state(tm.machine());
  // The calls share one state. The total is looked up after the current player is loaded, and each
  // list is checked before the next loader refills PickerList.
  LoadCurrentPlayer(state);
  EXPECT_EQ(state.SettingValue, Padded("ALICE MARSH", 25));
  EXPECT_EQ(state.SettingRecNo, 1);
  LookupPlayerTotal(state);
  EXPECT_EQ(state.PlayerTotal, 1250);
  LoadHomePlayerList(state);
  EXPECT_EQ(state.PickerList.Count, 2);
  LoadKnownPlayerList(state);
  EXPECT_EQ(state.PickerList.Count, 3);
  LoadLocalBbsList(state);
  EXPECT_EQ(state.PickerList.Count, 1);
  LoadNationalBbsList(state);
  EXPECT_EQ(state.PickerList.Lines[1],
            "GLOBENET QWK        200 QPACK    QUNPACK  NATIONAL GAMES NET  ");
  LoadDirectorySettings(state);
  EXPECT_EQ(state.DirectorySettings.FaceDir, "C:\\PELK\\FACES\\");
  EXPECT_EQ(state.DirectorySettings.FaceDirRecNo, 2);
}

// As every program of the package, pelk-setup takes its time from PELK_CLOCK when it is set:
// the earlier reply in the sample's packet carries it, so that two drives laid out at
// different times are alike.
TEST_F(PelkSetupTest, TheSamplesRepliesCarryTheFixedClock) {
  setenv("PELK_CLOCK", "2026-12-21 14:30:00", 1);
  LayOutDrive(Drive(), true);
  unsetenv("PELK_CLOCK");
  const std::string msg = pelk::testing::PacketMembers(Drive() / "PELK" / "UPLOAD" / "HARBOUR.REP")["HARBOUR.MSG"];
  ASSERT_FALSE(msg.empty());
  EXPECT_NE(msg.find("12-21-2614:30"), std::string::npos) << msg.substr(128, 64);
}

TEST_F(PelkSetupTest, NeverOverwritesWhatIsThere) {
  tm.MakeFolder("\\PELK");
  tm.WriteFile("\\PELK\\PELK-CFG.DAT", "MINE");
  tm.WriteFile("\\PELK\\GAMES", "a file where a folder would go");
  const DriveLayoutReport report = LayOutDrive(Drive(), true);
  EXPECT_EQ(tm.ReadFile("\\PELK\\PELK-CFG.DAT"), "MINE");
  EXPECT_EQ(tm.ReadFile("\\PELK\\GAMES"), "a file where a folder would go");
  EXPECT_TRUE(fs::is_directory(Drive() / "PELK/PELKWORK"));
  EXPECT_EQ(report.kept.size(), 2u);

  // A second run keeps everything and changes nothing.
  const DriveLayoutReport again = LayOutDrive(Drive(), true);
  EXPECT_TRUE(again.made.empty());
  // Configuration, GAMES and the supplied files.
  EXPECT_EQ(again.kept.size(), 2u + std::size(kSuppliedFiles));
}

// The sample's totals, game program and held mail run belong to its players and BBSes: on a
// drive that keeps a configuration of its own they are left out (the next change of player
// would answer a run for BBSes that configuration does not hold).
TEST_F(PelkSetupTest, TheSampleComesOnlyWithItsOwnConfiguration) {
  tm.MakeFolder("\\PELK");
  tm.WriteFile("\\PELK\\PELK-CFG.DAT", "MINE");
  const DriveLayoutReport report = LayOutDrive(Drive(), true);
  EXPECT_TRUE(report.sampleLeftOut);
  EXPECT_EQ(tm.ReadFile("\\PELK\\PELK-CFG.DAT"), "MINE");
  for (const char* file : {"\\PELK\\STATFILE.DAT", "\\PELK\\PELK-HLD.DAT", "\\PELK\\MAILRUN.DAT",
                           "\\PELK\\UPLOAD\\HARBOUR.REP", "\\PELK\\UPLOAD\\GLOBENET.REP",
                           "\\PELK\\GAMES\\STARTRAD.BAT"})
    EXPECT_FALSE(tm.Exists(file)) << file;
  for (const char* file : kSuppliedFiles) EXPECT_TRUE(tm.Exists(file)) << file;

  std::ostringstream out, err;
  std::string words[] = {"pelk-setup", "--sample", Drive().string()};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data()};
  EXPECT_EQ(RunSetupCommand(3, argv, out, err), 0);
  EXPECT_NE(out.str().find("sample left out"), std::string::npos) << out.str();
  EXPECT_FALSE(tm.Exists("\\PELK\\STATFILE.DAT"));

  // Without a configuration the sample comes whole, with its own.
  fs::remove(Drive() / "PELK" / "PELK-CFG.DAT");
  EXPECT_FALSE(LayOutDrive(Drive(), true).sampleLeftOut);
  for (const char* file : {"\\PELK\\STATFILE.DAT", "\\PELK\\PELK-HLD.DAT", "\\PELK\\MAILRUN.DAT"})
    EXPECT_TRUE(tm.Exists(file)) << file;
}

// The closing message names the package folder as it stands on the drive.
TEST_F(PelkSetupTest, TheClosingMessageNamesTheFolderUsed) {
  fs::create_directories(Drive() / "pelk");
  std::ostringstream out, err;
  std::string words[] = {"pelk-setup", Drive().string()};
  char* argv[] = {words[0].data(), words[1].data()};
  ASSERT_EQ(RunSetupCommand(2, argv, out, err), 0) << err.str();
  const std::string drive = fs::canonical(Drive()).string();
  EXPECT_NE(out.str().find("start the programs in " + drive + "/pelk,"), std::string::npos)
      << out.str();
  EXPECT_FALSE(fs::exists(Drive() / "PELK"));
}

// Without the package's packer the sample cannot be packed: pelk-setup says so, leaves
// nothing behind in the temporary folder or on the drive, and ends with status 1.
TEST_F(PelkSetupTest, WithoutThePackerTheSampleFailsCleanly) {
  const fs::path temp = Drive() / "temp";
  fs::create_directories(temp);
  const std::string path = std::getenv("PATH");
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string oldTmpdir = tmpdir ? tmpdir : "";
  setenv("PATH", "/usr/bin:/bin", 1);
  setenv("TMPDIR", temp.c_str(), 1);
  std::ostringstream out, err;
  const fs::path drive = Drive() / "drive";
  std::string words[] = {"pelk-setup", "--sample", drive.string()};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data()};
  int status = -1;
  EXPECT_NO_THROW(status = RunSetupCommand(3, argv, out, err));
  setenv("PATH", path.c_str(), 1);
  if (tmpdir) setenv("TMPDIR", oldTmpdir.c_str(), 1);
  else unsetenv("TMPDIR");
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.str().find("QPACK"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Bad command or file name"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::is_empty(temp));
  EXPECT_FALSE(fs::exists(drive));  // made for the run, and nothing reached it

  // The program itself, too, where no packer stands beside it.
  fs::copy_file(std::string(PELK_BIN_DIR) + "/pelk-setup", temp / "pelk-setup");
  const std::string command = "env PATH=/usr/bin:/bin TMPDIR='" + temp.string() + "' '" +
                              (temp / "pelk-setup").string() + "' --sample '" + drive.string() +
                              "' > /dev/null 2>&1";
  const int ended = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(ended));
  EXPECT_EQ(WEXITSTATUS(ended), 1);
  fs::remove(temp / "pelk-setup");
  EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PelkSetupTest, CommandLine) {
  // The pointers in argv point into words, so the program name is inserted before they are taken.
  // Both streams are emptied first, so each check sees the output of the latest run only.
  std::ostringstream out, err;
  const auto run = [&](std::vector<std::string> words) {
    words.insert(words.begin(), "pelk-setup");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    out.str("");
    err.str("");
    return RunSetupCommand(static_cast<int>(argv.size()), argv.data(), out, err);
  };
  // Status 2 stands for a wrong command line, 0 for success or help, and 1, checked at the end,
  // for a layout that fails.
  EXPECT_EQ(run({}), 2);
  EXPECT_NE(err.str().find("usage: pelk-setup [--sample] DIR"), std::string::npos);
  EXPECT_EQ(run({"--bogus", Drive().string()}), 2);
  EXPECT_EQ(run({Drive().string(), "second"}), 2);
  EXPECT_EQ(run({"--help"}), 0);

  // Neither folder exists yet, so the command has to create the whole path.
  const fs::path nested = Drive() / "new" / "drive";
  EXPECT_EQ(run({"--sample", nested.string()}), 0);
  // canonical fails on a path that does not exist, so it can only be called after the run has made
  // the drive.
  EXPECT_NE(out.str().find("made " + (fs::canonical(nested) / "PELK/PELK-CFG.DAT").string()),
            std::string::npos);
  EXPECT_EQ(run({nested.string()}), 0);
  EXPECT_NE(out.str().find("kept " + (fs::canonical(nested) / "PELK/PELK-CFG.DAT").string() +
                           " (already there)"),
            std::string::npos);

  // A plain file given as the drive is well-formed usage, so it must give 1 and a message, not 2.
  tm.WriteFile("\\PLAIN", "x");
  EXPECT_EQ(run({(Drive() / "PLAIN").string()}), 1);
  EXPECT_NE(err.str().find("pelk-setup: "), std::string::npos);
}

TEST_F(PelkSetupTest, ProgramInBinLaysOutADrive) {
  const fs::path drive = Drive() / "from-program";
  const std::string command = std::string(PELK_BIN_DIR) + "/pelk-setup '" + drive.string() +
                              "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(pc::testing::ReadHostFile(drive / "PELK" / "PELK-CFG.DAT"), StarterConfig());
}

}  // namespace
}  // namespace pelk
