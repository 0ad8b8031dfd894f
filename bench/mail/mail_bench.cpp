// Benchmark of the mail run: one BBS with 1, 100 and 1,000 held messages answered by
// ProcessOutstandingMail (through the package's qunpack and qpack, run in-process as
// pelkmain runs them) against the raw work of the same bytes: unzip the packet, append the
// replies the run wrote, zip it again.
// Usage: mail_bench FOLDER BINFOLDER [HELD...] (the drives are laid out under FOLDER; the
// sizes default to 1, 100 and 1,000; MAIL_BENCH_REPEATS sets the runs per size, 9 unless set,
// for a profile of one run).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/pelkmain_state.h"
#include "mail/hold_file.h"
#include "mail/packer_commands/archive_tool.h"
#include "mail/packer_commands/in_process_packers.h"
#include "mail/outstanding_mail.h"
#include "mail/qwk_reply.h"
#include "pc/machine.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kDefaultRepeats = 9;
constexpr const char* kBbs = "MYBBS";
constexpr const char* kPlayer = "JOHN SMITH";
// A move back to its sender and a copy to a player who asked for one: two replies each.
constexpr const char* kMoveText =
    "PELK=1.3:starwar:G1:X:7:M:MESS=3:JOHN SMITH:MARY JONES:Your move:JOHN SMITH:ALL:"
    "hello all:JOHN SMITH:PAUL BROWN:Copy:PLAY:JOHN SMITH:N:MARY JONES:N:PAUL BROWN:Y";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs zip or unzip (quiet, so nothing reaches the output) and stops the benchmark when it fails.
void RunQuietly(const std::vector<std::string>& words) {
  if (pelk::packer::RunArchiveTool(words) != 0) {
    std::fprintf(stderr, "%s failed\n", words.front().c_str());
    std::exit(1);
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One drive with the configuration, n held messages for the player, the mail-run list and
// a packet that already holds an earlier reply.
struct BenchDrive {
  fs::path root;
  fs::path pelk;
  std::string hold, mailRun, packet, earlierMsg;

  // The reply packet on the drive, which every run rewrites.
  fs::path PacketPath() const { return pelk / "UPLOAD" / (std::string(kBbs) + ".REP"); }

  std::unique_ptr<pc::Machine> MakeMachine(const std::string& binFolder) const {
    pc::Settings settings;
    settings.driveRoots['C' - 'A'] = root.string();
    settings.workingDirectory = pelk.string();
    settings.fixedClock = "2026-12-21 14:30:00";
    settings.programFolders = {binFolder};
    auto machine = std::make_unique<pc::Machine>(settings);
    pelk::packer::UseInProcessPackers(*machine);  // as pelkmain does at its start
    return machine;
  }

  // Puts the work files and the packet back as they were before a run.
  void Restore() const {
    WriteAll(pelk / "PELK-HLD.DAT", hold);
    WriteAll(pelk / "MAILRUN.DAT", mailRun);
    WriteAll(PacketPath(), packet);
    for (const fs::directory_entry& entry : fs::directory_iterator(pelk / "PELKWORK"))
      fs::remove_all(entry.path());
  }
};

BenchDrive LayOut(const fs::path& folder, int held, const std::string& binFolder) {
  BenchDrive drive;
  drive.root = folder / ("drive-" + std::to_string(held));
  drive.pelk = drive.root / "PELK";
  fs::remove_all(drive.root);
  fs::create_directories(drive.pelk / "PELKWORK");
  fs::create_directories(drive.pelk / "UPLOAD");
  fs::create_directories(drive.pelk / "SEED");

  std::string config;
  config += pelk::ConfigRecord::Make(pelk::kind::kLocalBbs,
                                     "N" + Fit(kBbs, 8) + Fit("QWK", 10) + Fit("5", 3) +
                                         Fit("QPACK", 8) + Fit("QUNPACK", 8))
                .ToBytes();
  config += pelk::ConfigRecord::Make(pelk::kind::kUnpacker, "NQUNPACK -E").ToBytes();
  config += pelk::ConfigRecord::Make(pelk::kind::kPacker, "NQPACK -A").ToBytes();
  config += pelk::ConfigRecord::Make(pelk::kind::kUploadDir, "C:\\PELK\\UPLOAD\\").ToBytes();
  WriteAll(drive.pelk / "PELK-CFG.DAT", config);

  pelk::HoldRecord record;
  record.PacketName = std::string(kBbs) + ".QWK";
  record.GameId = "G1";
  record.Addressee = kPlayer;
  record.Subject = "Move in game G1";
  record.Text = kMoveText;
  record.SenderName = "MARY JONES";
  record.TypeLetter = "M";
  record.Conference = "5";
  record.DoneFlag = "N";
  for (int n = 0; n < held; ++n) drive.hold += record.ToBytes();
  drive.mailRun = std::string(kBbs) + "\r\n";

  std::unique_ptr<pc::Machine> machine = drive.MakeMachine(binFolder);
  pelk::PelkMainState state(*machine);
  const std::string seed = "C:\\PELK\\SEED\\" + std::string(kBbs) + ".MSG";
  pelk::WriteRepIdBlock(*machine, seed, kBbs);
  pelk::AppendReplyMessage(state, "005", kPlayer, "MARY JONES", "Earlier",
                           "PELK=1.3:STARWAR:G1:X:6:M:MESS=1:JOHN SMITH:MARY JONES:Earlier", seed);
  machine.reset();
  const fs::path seedHost = drive.pelk / "SEED" / (std::string(kBbs) + ".MSG");
  drive.earlierMsg = ReadAll(seedHost);
  RunQuietly({"zip", "-j", "-q", drive.PacketPath().string(), seedHost.string()});
  drive.packet = ReadAll(drive.PacketPath());
  return drive;
}

double TimeMailRun(const BenchDrive& drive, const std::string& binFolder) {
  drive.Restore();
  std::unique_ptr<pc::Machine> machine = drive.MakeMachine(binFolder);
  pelk::PelkMainState state(*machine);
  state.SettingValue = Fit(kPlayer, 25);
  const auto start = Clock::now();
  const pelk::MailRunResult result = pelk::ProcessOutstandingMail(state);
  const double seconds = Seconds(Clock::now() - start);
  if (result != pelk::MailRunResult::Completed) {
    std::fprintf(stderr, "the mail run did not complete\n");
    std::exit(1);
  }
  return seconds;
}

// The raw work on the same bytes: unzip, append what the run appended, zip.
double TimeRawWork(const BenchDrive& drive, const fs::path& work, const std::string& appended) {
  drive.Restore();
  const fs::path packet = drive.PacketPath();
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path msg = work / (std::string(kBbs) + ".MSG");
  const auto start = Clock::now();
  RunQuietly({"unzip", "-o", "-j", "-qq", packet.string(), "-d", work.string()});
  {
    std::ofstream out(msg, std::ios::binary | std::ios::app);
    out << appended;
  }
  RunQuietly({"zip", "-j", "-q", packet.string(), msg.string()});
  fs::remove(msg);
  return Seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mail_bench FOLDER BINFOLDER [HELD...]\n");
    return 2;
  }
  // The drives sit three host folders deep (/tmp/mail-bench/drive-N), as a drive kept
  // in a home folder does.
  const fs::path folder = fs::absolute(argv[1]);
  const std::string binFolder = fs::absolute(argv[2]).string();
  std::vector<int> sizes = {1, 100, 1000};
  if (argc > 3) sizes.clear();
  for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  const char* repeatsText = std::getenv("MAIL_BENCH_REPEATS");
  const int repeats = repeatsText ? std::max(1, std::atoi(repeatsText)) : kDefaultRepeats;
  for (int held : sizes) {
    const BenchDrive drive = LayOut(folder, held, binFolder);
    std::vector<double> runs, raws;
    runs.push_back(TimeMailRun(drive, binFolder));
    // What the run appended, taken from the packet it wrote.
    const fs::path check = folder / "check";
    fs::remove_all(check);
    fs::create_directories(check);
    RunQuietly({"unzip", "-o", "-j", "-qq", drive.PacketPath().string(), "-d", check.string()});
    const std::string msg = ReadAll(check / (std::string(kBbs) + ".MSG"));
    if (msg.compare(0, drive.earlierMsg.size(), drive.earlierMsg) != 0) {
      std::fprintf(stderr, "the packet lost its earlier reply\n");
      return 1;
    }
    const std::string appended = msg.substr(drive.earlierMsg.size());
    // Taken in turns, so that both see the same load of the machine.
    for (int i = 0; i < repeats; ++i) {
      raws.push_back(TimeRawWork(drive, folder / "raw", appended));
      if (i > 0) runs.push_back(TimeMailRun(drive, binFolder));
    }
    const double run = Median(runs), raw = Median(raws);
    std::printf("%d held messages: pelkmain %.3f s, unzip+zip %.3f s, ratio %.1fx\n", held, run,
                raw, run / raw);
    std::fflush(stdout);
  }
  return 0;
}
