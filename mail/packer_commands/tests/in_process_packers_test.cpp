// qpack and qunpack run inside the program that calls them, through the machine's command
// interpreter, do what the started programs do: the same status, messages, files and
// packets, with zip and unzip started alike (in the command's folder, input from /dev/null,
// none of the caller's descriptors) and the caller's own folder left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editors/tests/packet_members.h"
#include "mail/packer_commands/in_process_packers.h"
#include "pc/testing/host_file.h"
#include "pc/testing/test_machine.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKilledStatus = 128 + 9;
constexpr char kMarkerName[] = "OURS-ONLY";  // a descriptor of the caller's, by its file name

std::string Read(const fs::path& path) { return pc::testing::ReadHostFile(path); }
void Write(const fs::path& path, const std::string& bytes) { pc::testing::WriteHostFile(path, bytes); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Every entry under a folder, hidden ones included: a file by its bytes, a packet by its
// members' names and bytes (zip's times differ from run to run), a folder by its name.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      tree[name] = "(folder)";
    } else if (entry.path().extension() == ".REP" && Read(entry.path()).starts_with("PK")) {
      for (const auto& [member, bytes] : pelk::testing::PacketMembers(entry.path()))
        tree[name] += member + ": " + bytes + "\n";
    } else {
      tree[name] = Read(entry.path());
    }
  }
  return tree;
}

// A run's result with the drive's host folder taken out of its messages.
struct Outcome {
  int status = -1;
  std::string output;
  std::map<std::string, std::string> tree;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "status " << outcome.status << ", output \"" << outcome.output << "\", tree:";
  for (const auto& [name, bytes] : outcome.tree) *out << "\n  " << name << ": " << bytes;
}

// zip and unzip stand-ins, put ahead on PATH while a command runs, that log how they were
// started (parent, folder, input, whether a descriptor of the caller's reached them) and
// then run the real tool, or are killed when a file "kill-TOOL" is there.
class ToolLog {
 public:
  ToolLog() {
    std::string pattern = (fs::temp_directory_path() / "packer-tools-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    for (const char* tool : {"zip", "unzip"}) {
      Write(folder_ / tool,
            "#!/bin/sh\n"
            "{ echo \"parent=$PPID\"; echo \"folder=$(pwd)\"; echo \"input=$(readlink /proc/$$/fd/0)\";\n"
            "  echo \"ours=$(ls -l /proc/$$/fd | grep -c " + std::string(kMarkerName) + ")\"; } >>" +
                Quoted(folder_ / "log") + "\n"
            "[ -e " + Quoted(folder_ / (std::string("kill-") + tool)) + " ] && kill -9 $$\n"
            "PATH=${PATH#*:} exec " + tool + " \"$@\"\n");
      fs::permissions(folder_ / tool, fs::perms::owner_all);
    }
  }
  ~ToolLog() { fs::remove_all(folder_); }
  // Runs the call with the stand-ins ahead on PATH.
  template <typename Call>
  auto Ahead(Call call) {
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", (folder_.string() + ":" + saved).c_str(), 1);
    struct Restore {
      const std::string& path;
      ~Restore() { setenv("PATH", path.c_str(), 1); }
    } restore{saved};
    return call();
  }
  void Kill(const std::string& tool) { Write(folder_ / ("kill-" + tool), ""); }
  void Spare(const std::string& tool) { fs::remove(folder_ / ("kill-" + tool)); }
  // The log so far, emptied.
  std::string Take() {
    std::string log = Read(folder_ / "log");
    fs::remove(folder_ / "log");
    return log;
  }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

struct PackerCase {
  std::string name;
  std::string line;  // run in C:\PELK\PELKWORK, its output to \PELK\OUT
  std::function<void(pc::testing::TestMachine&)> setUp;
  std::string killed;  // the tool that is killed, if any
  int status = 0;      // what both runs end with
};

void PrintTo(const PackerCase& packerCase, std::ostream* out) { *out << packerCase.name; }

// A packet X.REP in C:\PELK\UP holding two files, made with the real zip.
void PutPacket(pc::testing::TestMachine& tm) {
  tm.WriteFile("C:\\PELK\\UP\\A.MSG", "first");
  tm.WriteFile("C:\\PELK\\UP\\B.TXT", "second");
  const fs::path up = tm.Host("C:\\PELK\\UP");
  ASSERT_EQ(std::system(("cd " + Quoted(up) + " && zip -q X.REP A.MSG B.TXT && rm A.MSG B.TXT").c_str()), 0);
}

// Packets the commands leave to zip and unzip: one with ZIP64 records, one with a member
// compressed with bzip2.
void PutZip64Packet(pc::testing::TestMachine& tm) {
  tm.WriteFile("C:\\PELK\\UP\\A.MSG", "first");
  const fs::path up = tm.Host("C:\\PELK\\UP");
  ASSERT_EQ(std::system(("cd " + Quoted(up) + " && zip -q -fz X.REP A.MSG && rm A.MSG").c_str()), 0);
}
void PutBzip2Packet(pc::testing::TestMachine& tm) {
  tm.WriteFile("C:\\PELK\\UP\\A.MSG", std::string(4000, 'x'));
  const fs::path up = tm.Host("C:\\PELK\\UP");
  ASSERT_EQ(std::system(("cd " + Quoted(up) + " && zip -q -Z bzip2 X.REP A.MSG && rm A.MSG").c_str()), 0);
}

void PutMessage(pc::testing::TestMachine& tm) { tm.WriteFile("C:\\PELK\\PELKWORK\\A.MSG", "reply"); }

const std::vector<PackerCase> kCases = {
    {"UnpacksAPacket", "QUNPACK -E C:\\PELK\\UP\\X.REP", PutPacket, ""},
    {"UnpacksAPacketNamedInTheFolder", "qunpack -e X.REP",
     [](pc::testing::TestMachine& tm) {
       PutPacket(tm);
       fs::rename(tm.Host("C:\\PELK\\UP\\X.REP"), tm.Host("C:\\PELK\\PELKWORK\\X.REP"));
     },
     ""},
    {"UnpacksNoPacketAsNothing", "QUNPACK -E C:\\PELK\\UP\\X.REP", [](pc::testing::TestMachine&) {}, ""},
    {"RefusesADamagedPacket", "QUNPACK -E C:\\PELK\\UP\\X.REP",
     [](pc::testing::TestMachine& tm) { tm.WriteFile("C:\\PELK\\UP\\X.REP", "PK not a packet"); }, "", 9},
    {"RefusesAPacketWithALink", "QUNPACK -E C:\\PELK\\UP\\X.REP",
     [](pc::testing::TestMachine& tm) {
       const fs::path up = tm.Host("C:\\PELK\\UP");
       fs::create_symlink("/etc/passwd", up / "LINK.MSG");
       ASSERT_EQ(std::system(("cd " + Quoted(up) + " && zip -q -y X.REP LINK.MSG && rm LINK.MSG").c_str()), 0);
     },
     "", 3},
    {"UnpacksABzip2PacketThroughUnzip", "QUNPACK -E C:\\PELK\\UP\\X.REP", PutBzip2Packet, ""},
    {"KilledUnzipExtractsNothing", "QUNPACK -E C:\\PELK\\UP\\X.REP", PutBzip2Packet, "unzip",
     kKilledStatus},
    {"PacksIntoANewPacket", "QPACK -A C:\\PELK\\UP\\X.REP C:\\PELK\\PELKWORK\\A.MSG", PutMessage, ""},
    {"PacksAFileNamedInTheFolder", "qpack -a C:\\PELK\\UP\\X.REP A.MSG",
     [](pc::testing::TestMachine& tm) {
       PutPacket(tm);
       PutMessage(tm);
     },
     ""},
    {"PacksNoMissingFile", "QPACK -A C:\\PELK\\UP\\X.REP C:\\PELK\\PELKWORK\\NONE.MSG", PutMessage, "", 18},
    {"RefusesAnUnknownOption", "QPACK -X C:\\PELK\\UP\\X.REP A.MSG", PutMessage, "", 2},
    {"PacksIntoAZip64PacketThroughZip", "QPACK -A C:\\PELK\\UP\\X.REP C:\\PELK\\PELKWORK\\A.MSG",
     [](pc::testing::TestMachine& tm) {
       PutZip64Packet(tm);
       PutMessage(tm);
     },
     ""},
    {"KilledZipLeavesThePacket", "QPACK -A C:\\PELK\\UP\\X.REP C:\\PELK\\PELKWORK\\A.MSG",
     [](pc::testing::TestMachine& tm) {
       PutZip64Packet(tm);
       PutMessage(tm);
     },
     "zip", kKilledStatus},
};

// How a tool was started, as its stand-in logged it.
struct ToolStart {
  std::string parent, folder, input, ours;
};

std::vector<ToolStart> Starts(const std::string& log) {
  std::vector<ToolStart> starts;
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(log.substr(at, end - at));
  for (std::size_t i = 0; i + 4 <= lines.size(); i += 4)
    starts.push_back({lines[i], lines[i + 1], lines[i + 2], lines[i + 3]});
  return starts;
}

class InProcessPackers : public ::testing::TestWithParam<PackerCase> {
 protected:
  // Runs the case's line on a fresh drive, the packers started or in-process, with a
  // descriptor of ours open that must not reach the tools; checks how the tools were started.
  Outcome RunCase(bool inProcess) {
    pc::testing::TestMachine tm;
    tm.MakeFolder("C:\\PELK\\UP");
    GetParam().setUp(tm);
    if (inProcess) pelk::packer::UseInProcessPackers(tm.machine());
    tm->files.ChangeDirectory("PELKWORK");
    tools_.Spare("zip");
    tools_.Spare("unzip");
    if (!GetParam().killed.empty()) tools_.Kill(GetParam().killed);
    const int ours = open((tools_.Folder() / kMarkerName).c_str(), O_WRONLY | O_CREAT, 0600);
    EXPECT_GE(ours, 0);
    const fs::path ourFolder = fs::current_path();
    Outcome outcome;
    outcome.status = tools_.Ahead([&] { return tm->commands.Run(GetParam().line + " >\\PELK\\OUT"); });
    close(ours);
    EXPECT_EQ(fs::current_path(), ourFolder);
    outcome.output = tm.ReadFile("C:\\PELK\\OUT");
    fs::remove(tm.Host("C:\\PELK\\OUT"));
    const std::string drive = tm.DriveFolder('C').string();
    for (std::size_t at; (at = outcome.output.find(drive)) != std::string::npos;)
      outcome.output.replace(at, drive.size(), "<drive>");
    outcome.tree = Tree(tm.DriveFolder('C'));

    // In-process the tools are children of this process; either way they run in the work
    // folder with input from /dev/null and nothing of ours.
    const std::vector<ToolStart> starts = Starts(tools_.Take());
    for (const ToolStart& start : starts) {
      EXPECT_EQ(start.parent == "parent=" + std::to_string(getpid()), inProcess) << start.parent;
      EXPECT_EQ(start.folder, "folder=" + tm.Host("C:\\PELK\\PELKWORK").string());
      EXPECT_EQ(start.input, "input=/dev/null");
      EXPECT_EQ(start.ours, "ours=0");
    }
    toolsStarted_.push_back(starts.size());
    return outcome;
  }

  ToolLog tools_;
  std::vector<std::size_t> toolsStarted_;  // per run
};

TEST_P(InProcessPackers, DoWhatTheStartedProgramsDo) {
  const Outcome started = RunCase(false);
  const Outcome inProcess = RunCase(true);
  EXPECT_EQ(inProcess, started);
  EXPECT_EQ(started.status, GetParam().status) << started.output;
  EXPECT_EQ(toolsStarted_[0], toolsStarted_[1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, InProcessPackers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PackerCase>& info) { return info.param.name; });

}  // namespace
