// pelk-setup: the drive it lays out, byte by byte, and that it never overwrites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/list_loaders.h"
#include "config/pelkmain_state.h"
#include "config/player_total.h"
#include "config/setting_readers.h"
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

// Reads by host path, for a drive that is not the test machine's own C:. Binary mode keeps each
// byte as stored. A file that cannot be opened gives an empty string, so it shows up as a failed
// comparison.
std::string ReadHost(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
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

// The blocked drive has a configuration of its own and a plain file where the GAMES folder
// belongs. Both must survive while everything around them is still made.
TEST_F(PelkSetupTest, NeverOverwritesWhatIsThere) {
  tm.MakeFolder("\\PELK");
  tm.WriteFile("\\PELK\\PELK-CFG.DAT", "MINE");
  tm.WriteFile("\\PELK\\GAMES", "a file where a folder would go");
  const DriveLayoutReport report = LayOutDrive(Drive(), true);
  EXPECT_EQ(tm.ReadFile("\\PELK\\PELK-CFG.DAT"), "MINE");
  EXPECT_EQ(tm.ReadFile("\\PELK\\GAMES"), "a file where a folder would go");
  EXPECT_TRUE(tm.Exists("\\PELK\\STATFILE.DAT"));
  EXPECT_TRUE(fs::is_directory(Drive() / "PELK/PELKWORK"));
  // The two are the configuration and GAMES; the PELK folder, which also existed, is not counted
  // as kept.
  EXPECT_EQ(report.kept.size(), 2u);

  // A second run keeps everything and changes nothing.
  const std::string stats = tm.ReadFile("\\PELK\\STATFILE.DAT");
  const DriveLayoutReport again = LayOutDrive(Drive(), true);
  EXPECT_TRUE(again.made.empty());
  // Configuration, GAMES, totals, the held run, two packets and the supplied files.
  EXPECT_EQ(again.kept.size(), 7u + std::size(kSuppliedFiles));
  EXPECT_EQ(tm.ReadFile("\\PELK\\STATFILE.DAT"), stats);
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

// Starts the built program through the shell, which also covers its main function. The quotes keep
// a path with blanks in one word, and the report is thrown away to keep the test log short.
TEST_F(PelkSetupTest, ProgramInBinLaysOutADrive) {
  const fs::path drive = Drive() / "from-program";
  const std::string command = std::string(PELK_BIN_DIR) + "/pelk-setup '" + drive.string() +
                              "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadHost(drive / "PELK" / "PELK-CFG.DAT"), StarterConfig());
}

}  // namespace
}  // namespace pelk
