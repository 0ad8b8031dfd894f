// A change of the current player as a user makes it: pelkmain on a sample drive made by
// pelk-setup --sample, keys from a script, with the real qpack and qunpack. Each case breaks
// one thing (the upload folder read-only or missing or no DOS path, a packet with more
// members or a link member, the program ending at the failed run's key, the packer killed,
// pelkmain killed); the mail must be as it was before the run, the player who was current
// must stay current, and once the fault is gone the same change delivers every reply once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "config/config_file.h"
#include "editors/tests/packet_members.h"
#include "mail/hold_file.h"
#include "pc/testing/host_file.h"
#include "setup/sample_setup.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;
using pc::testing::ReadHostFile;
using pc::testing::WriteHostFile;
using testing::PacketMembers;

// The sample drive's players and BBSes.
constexpr const char* kPrevious = kSampleCurrentPlayer.data();
constexpr const char* kNew = kSampleOtherHomePlayer.data();
constexpr const char* kLocal = kSampleLocalBbsId.data();
constexpr const char* kNational = kSampleNationalBbsId.data();
// Player menu, its second row (Current Player; the first leads back), the second home
// player; x for the key a failed run waits for; Esc out of the screen, the menu and the
// program.
constexpr char kChangeKeys[] = "P{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}x{ESC}{ESC}{ESC}";
// The same change with keys that end while the failed run waits for its key: the program
// ends there, with the run's listing on the screen.
constexpr char kKeysEndingAtTheWait[] = "P{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}";
constexpr int kKeysEndedStatus = 3;
constexpr int kKilledStatus = 128 + 9;  // as the shell reports a program ended by kill -9
constexpr int kPackerField = 23, kUnpackerField = 31;  // record offsets of the BBS fields
constexpr uid_t kNobody = 65534;

constexpr const char* kClock = "2026-12-21 14:30:00";

int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The sample drive as pelk-setup --sample lays it out, once for all the drives of the
// tests: its packets carry the time they were made, so every drive is a copy of this one
// to hold the same packets byte for byte, whenever each is made.
class LaidOutSample {
 public:
  LaidOutSample() : folder(fs::temp_directory_path() / ("pelkmain-mail-" + std::to_string(getpid()) + "-sample")) {
    fs::remove_all(folder);
    const std::string path = std::string(PELK_BIN_DIR) + ":" + std::getenv("PATH");
    EXPECT_EQ(StatusOf(std::system(("PATH='" + path + "' '" PELK_BIN_DIR "/pelk-setup' --sample '" +
                                    folder.string() + "' >/dev/null")
                                       .c_str())),
              0);
  }
  ~LaidOutSample() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
  const fs::path folder;
};

const fs::path& SampleLayout() {
  static const LaidOutSample sample;
  return sample.folder;
}

// A sample drive in a folder of its own, with the state of its mail run before the change.
class SampleDrive {
 public:
  SampleDrive() {
    static int serial = 0;
    root = fs::temp_directory_path() /
           ("pelkmain-mail-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    drive = root / "drive";
    fs::copy(SampleLayout(), drive, fs::copy_options::recursive);
    for (const char* id : {kLocal, kNational}) sample[id] = packets[id] = ReadHostFile(Packet(id));
    hold = ReadHostFile(Pelk() / "PELK-HLD.DAT");
    mailRun = ReadHostFile(Pelk() / "MAILRUN.DAT");
    config = ReadHostFile(Pelk() / "PELK-CFG.DAT");
  }
  ~SampleDrive() {
    std::error_code error;
    fs::permissions(Pelk() / "UPLOAD", fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root, error);
  }

  fs::path Pelk() const { return drive / "PELK"; }
  fs::path Packet(const std::string& id) const { return Pelk() / "UPLOAD" / (id + ".REP"); }

  // Runs pelkmain with the keys; its exit status, -1 when a signal ended it. prefix goes
  // before the program (another user, say).
  int RunPelkMain(const std::string& keys, const std::string& prefix = "") {
    const std::string path = (root / "bin").string() + ":" + std::getenv("PATH");
    const std::string command =
        "cd '" + Pelk().string() + "' && " + prefix + " env PATH='" + path +
        "' PELK_TEST_BIN='" PELK_BIN_DIR "' PELK_DRIVE_C='" + drive.string() +
        "' PELK_DISPLAY=headless PELK_CLOCK='" + kClock + "' PELK_KEYS='" + keys +
        "' PELK_TEXTDUMP='" + (root / "screen.txt").string() + "' '" PELK_BIN_DIR
        "/pelkmain' 40,480 2>'" + (root / "stderr.txt").string() + "'";
    fs::remove(root / "screen.txt");
    return StatusOf(std::system(command.c_str()));
  }
  std::string Screen() const { return ReadHostFile(root / "screen.txt"); }
  std::string Errors() const { return ReadHostFile(root / "stderr.txt"); }

  // A script the command interpreter finds along PATH.
  void WriteProgram(const std::string& name, const std::string& body) {
    const fs::path script = root / "bin" / (name + ".BAT");
    WriteHostFile(script, "#!/bin/sh\n" + body + "\n");
    fs::permissions(script, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  // Sets one 8-character field of the local BBS's entry.
  void SetLocalBbsField(int offset, const std::string& value) {
    std::string bytes = ReadHostFile(Pelk() / "PELK-CFG.DAT");
    for (std::size_t at = 0; at + kConfigRecordLength <= bytes.size(); at += kConfigRecordLength) {
      if (bytes[at] == 'E' && bytes.compare(at + 2, 7, kLocal) == 0) {
        std::string field = value;
        field.resize(8, ' ');
        bytes.replace(at + offset, 8, field);
      }
    }
    WriteHostFile(Pelk() / "PELK-CFG.DAT", bytes);
  }
  void AppendUploadDir(const std::string& dir) {
    std::string record = "M" + dir;
    record.resize(kConfigRecordLength, ' ');
    WriteHostFile(Pelk() / "PELK-CFG.DAT", ReadHostFile(Pelk() / "PELK-CFG.DAT") + record);
  }
  void RestoreConfig() { WriteHostFile(Pelk() / "PELK-CFG.DAT", config); }
  // Puts other bytes in the place of a packet, to be kept as they are.
  void ReplacePacket(const std::string& id, const std::string& bytes) {
    WriteHostFile(Packet(id), packets[id] = bytes);
  }
  // Puts the sample's packet back and expects it to be kept from now on.
  void RestorePacket(const std::string& id) { WriteHostFile(Packet(id), packets[id] = sample[id]); }

  std::string CurrentPlayer() const {
    const std::string bytes = ReadHostFile(Pelk() / "PELK-CFG.DAT");
    for (std::size_t at = 0; at + kConfigRecordLength <= bytes.size(); at += kConfigRecordLength) {
      if (bytes[at] != 'A') continue;
      const std::string name = bytes.substr(at + 1, 25);
      return name.substr(0, name.find_last_not_of(' ') + 1);
    }
    return "";
  }
  std::vector<std::string> WorkFolder() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Pelk() / "PELKWORK"))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path root, drive;
  std::map<std::string, std::string> sample;   // the packets pelk-setup made
  std::map<std::string, std::string> packets;  // the packets as a failed run must keep them
  std::string hold, mailRun, config;
};

// The packets a change of player on an untouched sample drive leaves.
const std::map<std::string, std::map<std::string, std::string>>& DeliveredOnce() {
  static const auto delivered = [] {
    SampleDrive drive;
    EXPECT_EQ(drive.RunPelkMain(kChangeKeys), 0) << drive.Errors();
    std::map<std::string, std::map<std::string, std::string>> packets;
    for (const char* id : {kLocal, kNational}) packets[id] = PacketMembers(drive.Packet(id));
    EXPECT_EQ(drive.CurrentPlayer(), kNew);
    EXPECT_FALSE(fs::exists(drive.Pelk() / "PELK-HLD.DAT"));
    return packets;
  }();
  return delivered;
}

// Nothing of the local BBS's mail went out or was lost, and the player stays. A program
// killed may leave the new packet under its own name, which the next run throws away.
void ExpectLocalMailKept(const SampleDrive& drive, bool killed = false) {
  EXPECT_EQ(ReadHostFile(drive.Packet(kLocal)), drive.packets.at(kLocal));
  EXPECT_EQ(drive.CurrentPlayer(), kPrevious);
  const std::string hold = ReadHostFile(drive.Pelk() / "PELK-HLD.DAT");
  ASSERT_EQ(hold.size(), drive.hold.size());
  for (std::size_t at = 0; at < hold.size(); at += kHoldRecordLength) {
    if (hold.compare(at, 7, kLocal) == 0) {
      EXPECT_EQ(hold[at + kHoldDoneFlagOffset], 'N') << at / kHoldRecordLength + 1;
    }
  }
  EXPECT_NE(ReadHostFile(drive.Pelk() / "MAILRUN.DAT").find(kLocal), std::string::npos);
  if (!killed) {
    EXPECT_FALSE(fs::exists(drive.Pelk() / "UPLOAD" / (std::string(kLocal) + ".$$$")));
  }
}

// The fault gone, the same change delivers every reply once.
void ExpectRepeatDeliversOnce(SampleDrive& drive) {
  EXPECT_EQ(drive.RunPelkMain(kChangeKeys), 0) << drive.Errors();
  EXPECT_EQ(drive.CurrentPlayer(), kNew);
  EXPECT_FALSE(fs::exists(drive.Pelk() / "PELK-HLD.DAT"));
  EXPECT_FALSE(fs::exists(drive.Pelk() / "MAILRUN.DAT"));
  EXPECT_FALSE(fs::exists(drive.Pelk() / "MAILNOTE.DAT"));
  EXPECT_EQ(drive.WorkFolder(), std::vector<std::string>{});
  for (const char* id : {kLocal, kNational})
    EXPECT_EQ(PacketMembers(drive.Packet(id)), DeliveredOnce().at(id)) << id;
}

TEST(PelkMainMailRun, AReadOnlyUploadFolderKeepsTheMailUntilItCanBeWritten) {
  SampleDrive drive;
  DeliveredOnce();
  std::string asUser;
  if (geteuid() == 0) {
    // Root writes into any folder: the program runs as nobody on a drive nobody owns.
    if (std::system("command -v setpriv >/dev/null") != 0)
      GTEST_SKIP() << "running as root without setpriv: no user for whom a folder is read-only";
    fs::permissions(drive.root, fs::perms::all, fs::perm_options::add);
    ASSERT_EQ(std::system(("chown -R " + std::to_string(kNobody) + ":" + std::to_string(kNobody) +
                           " '" + drive.root.string() + "'")
                              .c_str()),
              0);
    asUser = "ASAN_OPTIONS=detect_leaks=0 setpriv --reuid=" + std::to_string(kNobody) +
             " --regid=" + std::to_string(kNobody) + " --clear-groups";
  }
  fs::permissions(drive.Pelk() / "UPLOAD", fs::perms::owner_write | fs::perms::group_write |
                                               fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(drive.RunPelkMain(kKeysEndingAtTheWait, asUser), kKeysEndedStatus) << drive.Errors();
  EXPECT_NE(drive.Screen().find("HARBOUR not processed: Permission denied"), std::string::npos)
      << drive.Screen();
  ExpectLocalMailKept(drive);
  EXPECT_EQ(ReadHostFile(drive.Packet(kNational)), drive.packets.at(kNational));
  EXPECT_EQ(ReadHostFile(drive.Pelk() / "PELK-HLD.DAT"), drive.hold);
  EXPECT_EQ(ReadHostFile(drive.Pelk() / "MAILRUN.DAT"), drive.mailRun);
  EXPECT_EQ(drive.WorkFolder(), std::vector<std::string>{});

  fs::permissions(drive.Pelk() / "UPLOAD", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(drive.RunPelkMain(kChangeKeys, asUser), 0) << drive.Errors();
  EXPECT_EQ(drive.CurrentPlayer(), kNew);
  for (const char* id : {kLocal, kNational})
    EXPECT_EQ(PacketMembers(drive.Packet(id)), DeliveredOnce().at(id)) << id;
  EXPECT_FALSE(fs::exists(drive.Pelk() / "PELK-HLD.DAT"));
}

struct FaultCase {
  const char* name;
  std::function<void(SampleDrive&)> breakIt;
  std::function<void(SampleDrive&)> mendIt;
  std::string shown;     // a line of the listing; empty when pelkmain is killed
};

class PelkMainMailFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PelkMainMailFaults, KeepTheMailAndTheCurrentPlayerUntilTheFaultIsGone) {
  const FaultCase& fault = GetParam();
  DeliveredOnce();
  SampleDrive drive;
  fault.breakIt(drive);
  const bool killed = fault.shown.empty();
  EXPECT_EQ(drive.RunPelkMain(kKeysEndingAtTheWait), killed ? kKilledStatus : kKeysEndedStatus)
      << drive.Errors();
  if (!killed) {
    EXPECT_NE(drive.Screen().find(fault.shown), std::string::npos) << drive.Screen();
    EXPECT_NE(drive.Screen().find("Mail kept for the next run. Press any key to continue."),
              std::string::npos);
    EXPECT_EQ(drive.WorkFolder(), std::vector<std::string>{});
  }
  // No control byte of a name reaches the terminal.
  EXPECT_EQ(drive.Errors().find_first_of("\x01\x1a\x1b"), std::string::npos) << drive.Errors();
  ExpectLocalMailKept(drive, killed);
  fault.mendIt(drive);
  ExpectRepeatDeliversOnce(drive);
}

void RestoreConfig(SampleDrive& drive) { drive.RestoreConfig(); }

const FaultCase kFaults[] = {
    {"upload_folder_missing", [](SampleDrive& d) { d.AppendUploadDir("C:\\PELK\\NOSUCH\\"); },
     RestoreConfig, "HARBOUR not processed: upload directory C:\\PELK\\NOSUCH\\ does not exist."},
    {"upload_directory_with_a_control_byte",
     [](SampleDrive& d) { d.AppendUploadDir("C:\\PELK\\UP\x1aLOAD\\"); }, RestoreConfig,
     "HARBOUR not processed: upload directory C:\\PELK\\UP^ZLOAD\\ is not a DOS path."},
    {"damaged_packet", [](SampleDrive& d) { d.ReplacePacket(kLocal, "PK\x03\x04 damaged"); },
     [](SampleDrive& d) { d.RestorePacket(kLocal); },
     "HARBOUR not processed: Unpacker failed (exit status 9)."},
    {"link_member_leading_off_the_drive",
     [](SampleDrive& d) {
       WriteHostFile(d.root / "outside", "not to be written");
       fs::create_directories(d.root / "link");
       fs::create_symlink(d.root / "outside", d.root / "link" / "HARBOUR.MSG");
       ASSERT_EQ(std::system(("cd '" + (d.root / "link").string() + "' && zip -q -y '" +
                              d.Packet(kLocal).string() + "' HARBOUR.MSG")
                                 .c_str()),
                 0);
       d.ReplacePacket(kLocal, ReadHostFile(d.Packet(kLocal)));
     },
     [](SampleDrive& d) {
       EXPECT_EQ(ReadHostFile(d.root / "outside"), "not to be written");
       d.RestorePacket(kLocal);
     },
     "HARBOUR not processed:"},
    {"packer_killed_mid_write",
     [](SampleDrive& d) {
       d.WriteProgram("KILLPACK", "printf 'PK\\003\\004 half' >\"$1\"; kill -9 $$");
       d.SetLocalBbsField(kPackerField, "KILLPACK");
     },
     RestoreConfig, "HARBOUR not processed: Packer failed (exit status 137)."},
    {"pelkmain_killed_after_unpacking",
     [](SampleDrive& d) {
       d.WriteProgram("KILLMAIN", "\"$PELK_TEST_BIN/qunpack\" -E \"$1\"; kill -9 $PPID");
       d.SetLocalBbsField(kUnpackerField, "KILLMAIN");
     },
     RestoreConfig, ""},
    {"pelkmain_killed_after_packing",
     [](SampleDrive& d) {
       d.WriteProgram("KILLMAIN", "\"$PELK_TEST_BIN/qpack\" -A \"$1\" \"$2\"; kill -9 $PPID");
       d.SetLocalBbsField(kPackerField, "KILLMAIN");
     },
     RestoreConfig, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, PelkMainMailFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PelkMainMailRun, EveryMemberOfThePacketStays) {
  SampleDrive drive;
  WriteHostFile(drive.root / "README.TXT", "a reader's own file");
  ASSERT_EQ(std::system(("cd '" + drive.root.string() + "' && zip -q '" +
                         drive.Packet(kLocal).string() + "' README.TXT")
                            .c_str()),
            0);
  EXPECT_EQ(drive.RunPelkMain(kChangeKeys), 0) << drive.Errors();
  std::map<std::string, std::string> members = PacketMembers(drive.Packet(kLocal));
  EXPECT_EQ(members["README.TXT"], "a reader's own file");
  members.erase("README.TXT");
  EXPECT_EQ(members, DeliveredOnce().at(kLocal));
}

}  // namespace
}  // namespace pelk
