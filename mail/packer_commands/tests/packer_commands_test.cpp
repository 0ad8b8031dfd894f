// qpack and qunpack as programs: options in either case, empty, missing and damaged packets.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/testing/host_file.h"

// Runs the built qpack and qunpack as child processes on a throwaway folder tree and judges them
// by exit status, captured output and the files left behind. The children run in root/work, while
// packets and the files to pack mostly lie in root/up. Start spawns a program directly;
// StartPrepared forks instead, so that limits or the user can be changed in the child before the
// program takes over, and two thin wrappers supply those changes. Runs share one output file in
// root, which is read into the RunResult before the next run truncates it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the program could not be spawned or was ended by a signal. A test that
// only asks for a status other than 0 accepts that too, which is why such tests also look at the
// output or the files.
struct RunResult {
  int status = -1;
  std::string output;
};

class PackerCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qpack-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the pattern has to be a writable
    // std::string, and only after the call does it hold the folder's real name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "work");
    fs::create_directories(root / "up");
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs a program in the work folder with its output captured.
  RunResult Start(std::vector<std::string> argv) {
    // The output file lies beside work and up, not in them, so that the tests can ask for an empty
    // work folder or an exact list of entries in up.
    const fs::path out = root / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder is changed in the child alone; the test process keeps its own, which relative
    // paths elsewhere in it depend on.
    posix_spawn_file_actions_addchdir_np(&actions, (root / "work").c_str());
    // Only descriptor 1 is redirected, so a message that a test looks for must come on standard
    // output. Standard error goes wherever the test's own goes.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers lead into the strings of argv, which is taken by value so that they are
    // writable and outlive the spawn. The list has to end with a null pointer.
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    RunResult run;
    // A name without a slash is looked up on PATH, so the same helper starts unzip, zip and sh as
    // well as the built programs, which Bin names by path.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A program that exits with 2 gives 2; one killed by a signal has no exit status and gives
      // -1.
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.output = Read(out);
    return run;
  }
  // Runs a program in the work folder with its output captured, in a child that prepare
  // sets up first (it returns false when it cannot).
  RunResult StartPrepared(std::vector<std::string> argv, const std::function<bool()>& prepare) {
    const fs::path out = root / "output.txt";
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    RunResult run;
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      // The output file is opened and the folder entered before prepare runs, since prepare may
      // give up the rights needed for either. The child leaves through _exit, so that it does not
      // run the test program's exit handlers or flush its copied buffers a second time. Status 126
      // stands for a failed setup and 127 for a program that could not be executed.
      if (fd < 0 || dup2(fd, 1) < 0 || chdir((root / "work").c_str()) != 0 || !prepare()) _exit(126);
      execvp(args[0], args.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = Read(out);
    return run;
  }
  // Runs a program in the work folder whose files may grow to at most limit bytes: a
  // write past it kills the program (SIGXFSZ), or fails as a full disk does (EFBIG) when
  // the signal is ignored.
  RunResult StartWithFileLimit(std::vector<std::string> argv, rlim_t limit, bool ignoreSignal) {
    // Capturing by reference holds because the child calls the lambda while this call is still
    // waiting for it.
    return StartPrepared(std::move(argv), [&] {
      const rlimit size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &size);
      // An ignored signal stays ignored across exec, whereas a handler would be reset to the
      // default. The file size limit is inherited in the same way, so both reach the program and
      // whatever it starts in turn.
      if (ignoreSignal) signal(SIGXFSZ, SIG_IGN);
      return true;
    });
  }
  // Runs a program in the work folder as a user who may not read what root alone may (the
  // user nobody when the tests run as root).
  RunResult StartUnprivileged(std::vector<std::string> argv) {
    constexpr uid_t kNobody = 65534;
    return StartPrepared(std::move(argv), [] {
      // The user is changed last: once root is given up, setgroups and setgid would be refused.
      // When the tests do not run as root nothing is changed and the program runs as the current
      // user; a failed step returns false, which ends the child with 126.
      return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
    });
  }
  // Every entry of a folder, hidden ones included, sorted.
  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so sorting is what lets tests compare the list with
    // a fixed one.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Bin(const char* name) { return std::string(PELK_BIN_DIR) + "/" + name; }
  static std::string Read(const fs::path& path) { return pc::testing::ReadHostFile(path); }
  static void Write(const fs::path& path, const std::string& bytes) {
    pc::testing::WriteHostFile(path, bytes);
  }
  // 256 KiB that do not compress.
  static std::string Noise() {
    std::string noise(256 * 1024, '\0');
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so that runs see the same bytes. The top
    // byte of each state is used because the low bits of such a generator repeat after a short
    // cycle: the lowest byte alone would recur every 256 steps and compress well.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return noise;
  }
  // Gives one member name per line in the order of the packet's directory, so comparing it also
  // checks the order: "A.MSG\nB.MSG\n" means that B.MSG was added after A.MSG.
  std::string Names(const fs::path& packet) { return Start({"unzip", "-Z1", packet.string()}).output; }

  fs::path root;
};

// The second run adds to the packet that the first one made, so the expected list shows both that
// A.MSG was kept and that the folders in the given paths were dropped.
TEST_F(PackerCommandsTest, QpackAddsBareNamesWhateverTheOptionCase) {
  Write(root / "up" / "A.MSG", "first");
  Write(root / "up" / "B.MSG", "second");
  const fs::path packet = root / "up" / "X.REP";
  EXPECT_EQ(Start({Bin("qpack"), "-a", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  EXPECT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "B.MSG").string()}).status, 0);
  EXPECT_EQ(Names(packet), "A.MSG\nB.MSG\n");
}

// A file of no bytes is not a valid ZIP archive, since even an archive without members has an end
// record; it has to count as no packet yet instead of a damaged one.
TEST_F(PackerCommandsTest, QpackTakesAnEmptyPacketAsNone) {
  Write(root / "up" / "A.MSG", "first");
  const fs::path packet = root / "up" / "X.REP";
  Write(packet, "");
  EXPECT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  EXPECT_EQ(Names(packet), "A.MSG\n");
}

TEST_F(PackerCommandsTest, QpackFailsAndKeepsThePacketWhenAFileIsMissing) {
  Write(root / "up" / "A.MSG", "first");
  const fs::path packet = root / "up" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  const std::string before = Read(packet);
  const RunResult run = Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "NONE.MSG").string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("qpack: packet"), std::string::npos) << run.output;
  EXPECT_EQ(Read(packet), before);

  // The same failure with no packet there beforehand must not leave a new one behind. The bare
  // name is looked up in the work folder, where no such file exists.
  const RunResult empty = Start({Bin("qpack"), "-A", (root / "up" / "E.REP").string(), "NONE.MSG"});
  EXPECT_NE(empty.status, 0);
  EXPECT_FALSE(fs::exists(root / "up" / "E.REP"));
}

// The four lines are qpack without arguments, each program given the other's option with an
// otherwise fitting number of arguments, and qunpack without a packet. None gets as far as opening
// X.REP, which does not exist.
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
  // An older file of the same name is put in the way, so that an extraction that skipped existing
  // files, or stopped to ask, would be noticed.
  Write(root / "work" / "A.MSG", "old");
  EXPECT_EQ(Start({Bin("qunpack"), "-e", packet.string()}).status, 0);
  EXPECT_EQ(Read(root / "work" / "A.MSG"), "from the packet");
}

// Neither case is an error: a packet that is missing and one of no bytes both end with status 0
// and leave the work folder empty.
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
  // The message names the packet without its folder, although the program was given the full path.
  EXPECT_NE(run.output.find("qunpack: damaged or not a ZIP packet (unzip status 9): " + packet.filename().string()), std::string::npos)
      << run.output;
  EXPECT_EQ(Read(packet), "this is no zip packet");
  EXPECT_TRUE(fs::is_empty(root / "work"));
}

// qpack ignores the limit's signal, so that the write fails; a zip it starts would too.
TEST_F(PackerCommandsTest, QpackLeavesNoTemporaryFileWhenAWriteFailsMidWay) {
  // The 256 KiB of noise cannot shrink below the 64 KiB limit, so a write is sure to pass it,
  // while the packet holding only A.MSG stays far under it.
  Write(root / "up" / "BIG.MSG", Noise());
  Write(root / "up" / "A.MSG", "first");
  const fs::path packet = root / "up" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  const std::string before = Read(packet);
  const fs::path fresh = root / "up" / "NEW.REP";
  for (bool ignoreSignal : {false, true}) {
    SCOPED_TRACE(ignoreSignal ? "signal ignored before the start" : "signal as it comes");
    const RunResult update = StartWithFileLimit(
        {Bin("qpack"), "-A", packet.string(), (root / "up" / "BIG.MSG").string()}, 64 * 1024, ignoreSignal);
    EXPECT_NE(update.status, 0);
    EXPECT_NE(update.output.find("qpack: packet X.REP not written"), std::string::npos) << update.output;
    EXPECT_EQ(Read(packet), before);
    const RunResult create = StartWithFileLimit(
        {Bin("qpack"), "-A", fresh.string(), (root / "up" / "BIG.MSG").string()}, 64 * 1024, ignoreSignal);
    EXPECT_NE(create.status, 0);
    // The exact list rules out both a partly written NEW.REP and a temporary file under a
    // different name. As the loop goes round twice, anything left by the first run would show in
    // the second as well.
    EXPECT_EQ(Entries(root / "up"), (std::vector<std::string>{"A.MSG", "BIG.MSG", "X.REP"}));
    EXPECT_TRUE(fs::is_empty(root / "work"));
  }
}

TEST_F(PackerCommandsTest, QunpackThatCannotWriteAFileFailsAndLeavesTheFolderEmpty) {
  Write(root / "up" / "BIG.MSG", Noise());
  const fs::path packet = root / "up" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "BIG.MSG").string()}).status, 0);
  for (bool ignoreSignal : {false, true}) {
    SCOPED_TRACE(ignoreSignal ? "signal ignored before the start" : "signal as it comes");
    const RunResult run = StartWithFileLimit({Bin("qunpack"), "-E", packet.string()}, 64 * 1024, ignoreSignal);
    // The exact status also shows that the program lived to report the failure: had the signal
    // killed it, the status would be -1.
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.output, "qunpack: cannot extract into the current folder: BIG.MSG: File too large\n");
    EXPECT_TRUE(fs::is_empty(root / "work"));
  }
}

// Packets made straight with zip, so that they may hold what qpack never writes.
TEST_F(PackerCommandsTest, QunpackRefusesMembersThatAreNotRegularFiles) {
  fs::create_directories(root / "src" / "SUB");
  Write(root / "src" / "A.MSG", "regular");
  Write(root / "src" / "DEV.MSG", "device");
  Write(root / "outside.txt", "outside");
  fs::create_symlink(root / "outside.txt", root / "src" / "LINK.MSG");
  struct Case {
    const char* label;
    std::vector<std::string> members;
    const char* kind;
  };
  for (const Case& c : {Case{"link", {"A.MSG", "LINK.MSG"}, "a symbolic link"},
                        Case{"folder", {"A.MSG", "SUB/"}, "a folder"},
                        Case{"device", {"A.MSG", "DEV.MSG"}, "a device or other special file"}}) {
    SCOPED_TRACE(c.label);
    const fs::path packet = root / "up" / (std::string(c.label) + ".REP");
    // zip runs through a shell inside src so that the members get bare names. With -y it stores
    // the link itself; without it zip would follow the link and store a regular file.
    std::vector<std::string> zip = {"sh", "-c", "cd '" + (root / "src").string() + "' && zip -q -y '" + packet.string() + "'"};
    for (const std::string& member : c.members) zip[2] += " '" + member + "'";
    ASSERT_EQ(Start(zip).status, 0);
    if (c.members.back() == "DEV.MSG") {
      // zip stores no devices: the entry's Unix mode is made a character device's.
      std::string bytes = Read(packet);
      // The last directory entry belongs to the member named last on zip's command line, here
      // DEV.MSG.
      const std::size_t entry = bytes.rfind(std::string("PK\x01\x02", 4));
      ASSERT_NE(entry, std::string::npos);
      // The attributes are four bytes at offset 38, low byte first, so their top half lies at 40
      // and 41. The bytes A4 and 21 read as 0x21A4, which is octal 020644: a character device with
      // mode 644.
      bytes[entry + 40] = '\xA4';  // mode 020644 in the top half of the attributes
      bytes[entry + 41] = '\x21';
      Write(packet, bytes);
    }
    const std::string before = Read(packet);
    const RunResult run = Start({Bin("qunpack"), "-E", packet.string()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(std::string("is not a regular file (") + c.kind + ")"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("nothing extracted"), std::string::npos) << run.output;
    // A.MSG is a regular file and comes first in the packet, yet it must not appear either: one
    // refused member refuses the whole packet.
    EXPECT_TRUE(fs::is_empty(root / "work"));
    EXPECT_EQ(Read(packet), before);
    EXPECT_EQ(Read(root / "outside.txt"), "outside");
  }
}

TEST_F(PackerCommandsTest, QunpackLeavesNoFileExecutableAndWritesNoLinkThrough) {
  Write(root / "up" / "qpack", "#!/bin/sh\necho planted\n");
  fs::permissions(root / "up" / "qpack", fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  Write(root / "up" / "A.MSG", "from the packet");
  const fs::path packet = root / "up" / "X.REP";
  // The packet is made by zip and not by qpack, so that the file's executable mode is sure to be
  // recorded in it; -j drops the folders from the names.
  ASSERT_EQ(Start({"zip", "-q", "-j", packet.string(), (root / "up" / "qpack").string(),
                   (root / "up" / "A.MSG").string()}).status, 0);
  // A link already in the work folder is replaced, never written through.
  Write(root / "outside.txt", "outside");
  fs::create_symlink(root / "outside.txt", root / "work" / "A.MSG");
  EXPECT_EQ(Start({Bin("qunpack"), "-E", packet.string()}).status, 0);
  EXPECT_EQ(Entries(root / "work"), (std::vector<std::string>{"A.MSG", "qpack"}));
  for (const char* name : {"qpack", "A.MSG"}) {
    SCOPED_TRACE(name);
    // symlink_status looks at the entry itself. Plain status would follow a link that was left in
    // place and report the regular file behind it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "work" / name)));
    const fs::perms perms = fs::status(root / "work" / name).permissions();
    EXPECT_EQ(perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec), fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
  }
  EXPECT_EQ(Read(root / "work" / "A.MSG"), "from the packet");
  EXPECT_EQ(Read(root / "outside.txt"), "outside");
}

// A packet reached through a link is updated where the link leads, as zip updates it; the
// link stays.
TEST_F(PackerCommandsTest, QpackAddsToThePacketALinkLeadsTo) {
  Write(root / "up" / "A.MSG", "first");
  Write(root / "up" / "B.MSG", "second");
  fs::create_directories(root / "real");
  const fs::path packet = root / "real" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  fs::create_symlink(packet, root / "up" / "LINK.REP");
  ASSERT_EQ(Start({Bin("qpack"), "-A", (root / "up" / "LINK.REP").string(),
                   (root / "up" / "B.MSG").string()}).status, 0);
  EXPECT_TRUE(fs::is_symlink(root / "up" / "LINK.REP"));
  EXPECT_EQ(Names(packet), "A.MSG\nB.MSG\n");
  // X.REP standing alone shows that updating through the link left no temporary file in the
  // packet's real folder.
  EXPECT_EQ(Entries(root / "real"), std::vector<std::string>{"X.REP"});
}

// A packet that is there but cannot be read is never taken as none: its members would be lost.
TEST_F(PackerCommandsTest, QpackFailsAndKeepsAPacketItCannotRead) {
  Write(root / "up" / "A.MSG", "first");
  Write(root / "up" / "B.MSG", "second");
  const fs::path packet = root / "up" / "X.REP";
  ASSERT_EQ(Start({Bin("qpack"), "-A", packet.string(), (root / "up" / "A.MSG").string()}).status, 0);
  const std::string before = Read(packet);
  // mkdtemp makes a folder that its owner alone may enter. Opening root, up and work to everyone
  // leaves the packet's own mode as the one thing that stops the user nobody, so the run cannot
  // fail merely for want of access to a folder.
  const fs::perms open = fs::perms::all;
  fs::permissions(root, open);
  fs::permissions(root / "up", open);
  fs::permissions(root / "work", open);
  // No read bit is left for anyone, so the program is refused when the tests run as an ordinary
  // user who owns the packet, too.
  fs::permissions(packet, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  const RunResult run = StartUnprivileged(
      {Bin("qpack"), "-A", packet.string(), (root / "up" / "B.MSG").string()});
  constexpr int kNotStarted = 127;
  // 127 is what StartPrepared's child returns when exec fails, as it does when the build folder
  // lies under one that nobody may not enter.
  if (run.status == kNotStarted) GTEST_SKIP() << "the user nobody cannot run qpack where it was built";
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("qpack: packet X.REP not written"), std::string::npos) << run.output;
  EXPECT_EQ(Read(packet), before);
  EXPECT_EQ(Entries(root / "up"), (std::vector<std::string>{"A.MSG", "B.MSG", "X.REP"}));
}

}  // namespace
