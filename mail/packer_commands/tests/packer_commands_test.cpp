// qpack and qunpack as programs: options in either case, empty, missing and damaged packets.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the program did not start or was ended by a signal.
struct RunResult {
  int status = -1;
  std::string output;
};

// Gives each test its own temporary folder: "work" is the current folder of the programs run, "up"
// holds packets and message files. Start runs a real program and waits for it, so the files it
// leaves can be checked at once.
class PackerCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qpack-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so root can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "work");
    fs::create_directories(root / "up");
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs a program in the work folder with its output captured.
  RunResult Start(std::vector<std::string> argv) {
    // Kept outside "work", because two tests check that this folder is still empty after a run.
    const fs::path out = root / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Changes the folder of the child only; the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, (root / "work").c_str());
    // Only standard output is captured. Messages of zip and unzip still arrive, as RunArchiveTool
    // joins their standard error to it.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    // The pointers lead into argv, which is this function's own copy and outlives the spawn.
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    RunResult run;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after the wait, when the child has written all its output.
    run.output = Read(out);
    return run;
  }
  static std::string Bin(const char* name) { return std::string(PELK_BIN_DIR) + "/" + name; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // unzip -Z1 prints the entry names alone, one per line, so a stored folder would show up in the
  // comparison.
  std::string Names(const fs::path& packet) { return Start({"unzip", "-Z1", packet.string()}).output; }

  fs::path root;
};

// The second call adds to the packet that the first one made, so this covers creating and
// extending as well as both option cases. The files are given by full path, yet only bare names
// may be listed.
TEST_F(PackerCommandsTest, QpackAddsBareNamesWhateverTheOptionCase) {
  Write(root / "up" / "A.MSG", "first");
  Write(root / "up" / "B.MSG", "second");
  const fs::path packet = root / "up" / "X.REP";
  EXPECT_EQ(Start({Bin("qpack"), "-a", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  EXPECT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "B.MSG").string()}).status, 0);
  EXPECT_EQ(Names(packet), "A.MSG\nB.MSG\n");
}

// zip cannot add to a file of 0 bytes, so this passes only because RunQpack removes it first.
TEST_F(PackerCommandsTest, QpackTakesAnEmptyPacketAsNone) {
  Write(root / "up" / "A.MSG", "first");
  const fs::path packet = root / "up" / "X.REP";
  Write(packet, "");
  EXPECT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  EXPECT_EQ(Names(packet), "A.MSG\n");
}

// Covers two cases: an existing packet must stay the same byte for byte, and a packet that did not
// exist must not be left behind by the failure.
TEST_F(PackerCommandsTest, QpackFailsAndKeepsThePacketWhenAFileIsMissing) {
  Write(root / "up" / "A.MSG", "first");
  const fs::path packet = root / "up" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  const std::string before = Read(packet);
  const RunResult run = Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "NONE.MSG").string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("qpack: packet"), std::string::npos) << run.output;
  EXPECT_EQ(Read(packet), before);

  const RunResult empty = Start({Bin("qpack"), "-A", (root / "up" / "E.REP").string(), "NONE.MSG"});
  EXPECT_NE(empty.status, 0);
  EXPECT_FALSE(fs::exists(root / "up" / "E.REP"));
}

// Covers missing arguments and, for each program, the option letter of the other. Status 2 comes
// from the argument check, before any archiver is started.
TEST_F(PackerCommandsTest, WrongArgumentsShowTheUsage) {
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{Bin("qpack")}, {Bin("qpack"), "-E", "X.REP", "A"},
        {Bin("qunpack"), "-A", "X.REP"}, {Bin("qunpack"), "-E"}}) {
    const RunResult run = Start(argv);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("usage:"), std::string::npos);
  }
}

TEST_F(PackerCommandsTest, QunpackExtractsIntoTheCurrentFolderOverwriting) {
  Write(root / "up" / "A.MSG", "from the packet");
  const fs::path packet = root / "up" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  // An older file of the same name stands in the way, so the test also shows that unzip overwrites
  // without asking.
  Write(root / "work" / "A.MSG", "old");
  EXPECT_EQ(Start({Bin("qunpack"), "-e", packet.string()}).status, 0);
  EXPECT_EQ(Read(root / "work" / "A.MSG"), "from the packet");
}

// Both cases count as success and must leave the work folder empty.
TEST_F(PackerCommandsTest, QunpackOfAMissingOrEmptyPacketExtractsNothing) {
  EXPECT_EQ(Start({Bin("qunpack"), "-E", (root / "up" / "NONE.REP").string()}).status, 0);
  Write(root / "up" / "E.REP", "");
  EXPECT_EQ(Start({Bin("qunpack"), "-E", (root / "up" / "E.REP").string()}).status, 0);
  EXPECT_TRUE(fs::is_empty(root / "work"));
}

TEST_F(PackerCommandsTest, QunpackOfADamagedPacketFailsWithAMessage) {
  const fs::path packet = root / "up" / "D.REP";
  Write(packet, "this is no zip packet");
  const RunResult run = Start({Bin("qunpack"), "-E", packet.string()});
  EXPECT_NE(run.status, 0);
  // The 9 is unzip's own status, which qunpack passes on. The message must give the bare file
  // name, not the path.
  EXPECT_NE(run.output.find("qunpack: damaged or not a ZIP packet (unzip status 9): " + packet.filename().string()), std::string::npos)
      << run.output;
  // A failed extraction must leave the packet as it was and put nothing into the work folder.
  EXPECT_EQ(Read(packet), "this is no zip packet");
  EXPECT_TRUE(fs::is_empty(root / "work"));
}

}  // namespace
