// A change of the current player whose mail run meets a failing file operation at every
// point it can: whatever fails, no reply is lost, none is marked done without being in a
// complete packet, a packet not delivered stays exactly as it was, the player who was
// current stays current, and the work folder is empty. Repeating the change once the fault
// is gone delivers every reply exactly once.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "config/config_file.h"
#include "config/pelkmain_state.h"
#include "editors/editors.h"
#include "editors/tests/editor_fixture.h"
#include "frame/backdrop.h"
#include "frame/extended_keys.h"
#include "mail/delivery_note.h"
#include "mail/hold_file.h"
#include "mail/mail_run_file.h"
#include "editors/tests/packet_members.h"
#include "mail/sample_mail_run.h"
#include "mail/tests/mail_test_support.h"
#include "pc/fault_injector.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

constexpr char kHold[] = "C:\\PELK\\PELK-HLD.DAT";
constexpr char kMailRun[] = "C:\\PELK\\MAILRUN.DAT";
constexpr char kNote[] = "C:\\PELK\\MAILNOTE.DAT";
constexpr char kPrevious[] = "JOHN SMITH";
constexpr char kNew[] = "MARY JONES";
// Down to the second home player, Enter; x for the key a failed run waits for.
constexpr char kChangeKeys[] = "{DOWN}{ENTER}x";
constexpr int kKilledStatus = 128 + 9;

struct SampleBbsCase {
  std::string id;
  std::string conference;
  std::set<int> records;  // the held messages of the previous player on it
};
const std::vector<SampleBbsCase> kBbses = {{"LOCALBBS", "5", {1, 5}}, {"NATBBS", "12", {3}}};

using Members = std::map<std::string, std::string>;
using testing::BbsRecord;
using testing::PacketMembers;
using testing::Record;

// One drive with the sample mail run of the previous player, and the configuration
// program's state, as a user has it before the change.
class Drive {
 public:
  // A drive laid out as the template's is.
  explicit Drive(const Drive& layout) : original(layout.original) {
    fs::copy(layout.tm.DriveFolder('C'), tm.DriveFolder('C'),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    SetUpState();
  }
  Drive() {
    std::string config;
    for (const std::string& record :
         {Record('B', "N" + std::string(kPrevious)), Record('B', "N" + std::string(kNew)),
          Record('A', kPrevious), BbsRecord('E', "LOCALBBS", "5").ToBytes(),
          BbsRecord('T', "NATBBS", "12").ToBytes(),
          Record('N', "NQPACK -A"), Record('S', "NQUNPACK -E"), Record('M', "C:\\PELK\\UPLOAD\\")})
      config += record;
    tm.WriteFile("C:\\PELK\\PELK-CFG.DAT", config);
    std::vector<SampleBbs> bbses;
    for (const SampleBbsCase& bbs : kBbses) bbses.push_back({bbs.id, bbs.conference});
    WriteSampleMailRun(tm.machine(), {kPrevious, bbses});
    // A member a reader put into the packet beside the messages file.
    tm.WriteFile("C:\\README.TXT", "kept as it is");
    EXPECT_EQ(std::system(("cd '" + tm.DriveFolder('C').string() + "' && zip -q -j '" +
                           Packet("LOCALBBS").string() + "' README.TXT")
                              .c_str()),
              0);
    for (const SampleBbsCase& bbs : kBbses) original[bbs.id] = tm.ReadFile(PacketDos(bbs.id));
    SetUpState();
  }
  void SetUpState() {
    FillExtendedKeyCodes(state);
    state.RingPosition = {40, 480};
    tm->screen.SetMode(pc::ScreenMode::Graphics640x350);
    tm->screen.CopyPage(0, kCleanBackdropPage);
  }

  static std::string PacketDos(const std::string& id) { return "C:\\PELK\\UPLOAD\\" + id + ".REP"; }
  fs::path Packet(const std::string& id) const { return tm.Host(PacketDos(id)); }

  // Runs the current-player screen under the change keys until the keys end or the program
  // ends on a failure; true when it ended on a failure.
  bool ChangePlayer() {
    tm.SetKeys(kChangeKeys);
    try {
      SelectCurrentPlayer(state);
    } catch (const pc::ProgramEnd&) {
    } catch (const pc::DosError&) {
      return true;
    }
    return false;
  }

  std::string CurrentPlayerRecord() {
    return tm.ReadFile("C:\\PELK\\PELK-CFG.DAT").substr(2 * kConfigRecordLength, kConfigRecordLength);
  }
  // The held messages are there (the run deletes them when it completes; the start test of
  // a later run leaves an empty file).
  bool HoldsMessages() const { return tm.Exists(kHold) && !tm.ReadFile(kHold).empty(); }
  char DoneFlag(int record) {
    return tm.ReadFile(kHold).at((record - 1) * kHoldRecordLength + kHoldDoneFlagOffset);
  }
  std::vector<std::string> WorkFolderEntries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(tm.Host("C:\\PELK\\PELKWORK")))
      names.push_back(entry.path().filename().string());
    return names;
  }

  pc::testing::TestMachine tm;
  PelkMainState state{tm.machine()};
  std::map<std::string, std::string> original;  // packet bytes before the run
};

// The invariant after a run, whatever stopped it. A program killed may leave files in the
// work folder and a new packet under its own name, which the next run clears away.
void ExpectNothingLost(Drive& drive, const std::map<std::string, Members>& delivered,
                       bool killed) {
  const bool completed = !drive.HoldsMessages();
  if (!completed) {
    EXPECT_EQ(drive.CurrentPlayerRecord(), Record('A', kPrevious));
  }
  if (!killed) {
    EXPECT_EQ(drive.WorkFolderEntries(), std::vector<std::string>{});
  }
  std::set<std::string> allowed;
  if (killed) {
    for (const SampleBbsCase& bbs : kBbses) allowed.insert(bbs.id + ".$$$");
  }
  for (const PendingDelivery& pending : ReadDeliveryNote(drive.tm.machine()))
    allowed.insert(drive.tm.Host(pending.staging).filename().string());
  for (const SampleBbsCase& bbs : kBbses) {
    SCOPED_TRACE(bbs.id);
    allowed.insert(bbs.id + ".REP");
    const bool replaced = drive.tm.ReadFile(Drive::PacketDos(bbs.id)) != drive.original[bbs.id];
    if (replaced) {
      EXPECT_EQ(PacketMembers(drive.Packet(bbs.id)), delivered.at(bbs.id));
    }
    if (completed) continue;
    for (int record : bbs.records) {
      if (drive.DoneFlag(record) == 'Y') {
        EXPECT_TRUE(replaced) << "record " << record;
      }
    }
    if (!replaced) {
      ASSERT_TRUE(drive.tm.Exists(kMailRun));
      EXPECT_TRUE(MailRunListNames(ReadMailRunList(drive.tm.machine()), bbs.id));
    }
  }
  if (!completed) {
    for (int other : {2, 4}) EXPECT_EQ(drive.DoneFlag(other), 'N');
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(drive.tm.Host("C:\\PELK\\UPLOAD")))
    EXPECT_TRUE(allowed.count(entry.path().filename().string())) << entry.path();
}

// The fault: an error, or (no error) the program ending at that operation as if killed.
using Fault = std::optional<pc::ErrorCode>;

class MailRunFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(MailRunFaults, EveryFailingFileOperationLosesNothingAndARepeatDeliversOnce) {
  const Fault fault = GetParam();
  const std::string faultName = fault ? pc::ErrorText(*fault) : "The program killed";
  // The run without faults: how many file operations it makes, and the packets it leaves.
  std::int64_t operations = 0;
  std::map<std::string, Members> delivered;
  const Drive layout;
  {
    Drive drive(layout);
    pc::FaultInjector counter(0, pc::ErrorCode::DiskFull);
    EXPECT_FALSE(drive.ChangePlayer());
    operations = counter.Operations();
    EXPECT_EQ(drive.CurrentPlayerRecord(), Record('A', kNew));
    for (const SampleBbsCase& bbs : kBbses) delivered[bbs.id] = PacketMembers(drive.Packet(bbs.id));
    // Both members stay, and replies were added to the messages file.
    Members before = PacketMembers(layout.Packet("LOCALBBS"));
    ASSERT_EQ(delivered["LOCALBBS"].size(), 2u);
    EXPECT_EQ(delivered["LOCALBBS"]["README.TXT"], "kept as it is");
    EXPECT_GT(delivered["LOCALBBS"]["LOCALBBS.MSG"].size(), before["LOCALBBS.MSG"].size());
  }
  ASSERT_GT(operations, 20);

  for (std::int64_t k = 1; k <= operations; ++k) {
    {
      SCOPED_TRACE(faultName + " at file operation " + std::to_string(k));
      Drive drive(layout);
      {
        std::optional<pc::FaultInjector> injector;
        if (fault) injector.emplace(k, *fault);
        else injector.emplace(k, pc::ProgramEnd(kKilledStatus));
        drive.ChangePlayer();
        EXPECT_TRUE(injector->Fired());
      }
      ExpectNothingLost(drive, delivered, !fault);
      // The fault is gone: the change again delivers every reply, once.
      EXPECT_FALSE(drive.ChangePlayer());
      EXPECT_EQ(drive.CurrentPlayerRecord(), Record('A', kNew));
      // A run that ended after its last delivery leaves the work files with nothing to do.
      if (drive.HoldsMessages()) {
        for (const SampleBbsCase& bbs : kBbses)
          for (int record : bbs.records) EXPECT_EQ(drive.DoneFlag(record), 'Y') << record;
      }
      if (drive.tm.Exists(kMailRun)) {
        EXPECT_EQ(drive.tm.ReadFile(kMailRun), "");
      }
      EXPECT_FALSE(drive.tm.Exists(kNote));
      EXPECT_EQ(drive.WorkFolderEntries(), std::vector<std::string>{});
      for (const SampleBbsCase& bbs : kBbses)
        EXPECT_EQ(PacketMembers(drive.Packet(bbs.id)), delivered[bbs.id]) << bbs.id;
      if (::testing::Test::HasFailure()) return;  // one failing step tells enough
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Errors, MailRunFaults,
                         ::testing::Values(Fault(pc::ErrorCode::DiskFull),
                                           Fault(pc::ErrorCode::PermissionDenied),
                                           Fault(pc::ErrorCode::BadFileName), Fault()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           std::string name;
                           for (char c : info.param ? pc::ErrorText(*info.param) : "Killed")
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace pelk
