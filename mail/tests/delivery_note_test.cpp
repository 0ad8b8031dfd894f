// The note of deliveries a run began: a run cut short is finished by the next one, which
// marks done the messages of a packet put in place (when they are still the same messages)
// and throws away a packet that was not.
#include <gtest/gtest.h>

#include "mail/delivery_note.h"
#include "mail/hold_file.h"
#include "pc/testing/test_machine.h"

namespace pelk {
namespace {

constexpr char kNote[] = "C:\\PELK\\MAILNOTE.DAT";

// FNV-1a of the bytes, one at a time.
std::uint32_t PlainFnv1a(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash;
}

// Notes written earlier hold fingerprints: a fingerprint stays FNV-1a of the record's bytes
// with its done flag blank, whatever runs of blanks (or other bytes) the record holds.
TEST(DeliveryNoteTest, AFingerprintIsFnv1aOfTheRecordWithItsDoneFlagBlank) {
  struct Case {
    std::string text, subject;
  };
  const Case cases[] = {
      {"", ""},
      {"PELK=1.3:starwar:G1", "Move in game G1"},
      {std::string(1500, 'x'), std::string(56, '~')},
      {std::string(7, ' ') + "a" + std::string(8, ' ') + "b" + std::string(9, ' ') + "c", " "},
      {std::string(1499, ' ') + "z", std::string(55, ' ') + "\xFF"},
      {"tab\tand\x00zero" + std::string(300, '\xA0') + "  " + std::string(700, ' ') + "end", "s"},
  };
  for (const Case& c : cases) {
    for (const char* done : {"N", "Y", ""}) {
      HoldRecord held;
      held.Text = c.text;
      held.Subject = c.subject;
      held.SenderName = "MARY JONES";
      held.DoneFlag = done;
      std::string bytes = held.ToBytes();
      bytes[kHoldDoneFlagOffset] = ' ';
      EXPECT_EQ(HeldMessageFingerprint(held.ToBytes()), PlainFnv1a(bytes)) << c.text.size() << done;
    }
  }
}

TEST(DeliveryNoteTest, TheNextRunFinishesWhatANoteNames) {
  pc::testing::TestMachine tm;
  tm.MakeFolder("C:\\PELK\\UPLOAD");
  std::vector<AnsweredMessage> messages;
  for (int k = 1; k <= 5; ++k) {
    HoldRecord held;
    held.Text = "message " + std::to_string(k);
    held.DoneFlag = "N";
    WriteHeldMessage(tm.machine(), k, held);
    messages.push_back({k, HeldMessageFingerprint(held.ToBytes())});
  }
  // BBS A's new packet took the packet's place before the run ended; B's did not.
  tm.WriteFile("C:\\PELK\\UPLOAD\\A.REP", "new packet of A");
  tm.WriteFile("C:\\PELK\\UPLOAD\\B.REP", "old packet of B");
  tm.WriteFile("C:\\PELK\\UPLOAD\\B.$$$", "new packet of B");
  const std::vector<PendingDelivery> pending = {
      {"C:\\PELK\\UPLOAD\\A.REP", "C:\\PELK\\UPLOAD\\A.$$$", {messages[0], messages[2], messages[4]}},
      {"C:\\PELK\\UPLOAD\\B.REP", "C:\\PELK\\UPLOAD\\B.$$$", {messages[1]}}};
  WriteDeliveryNote(tm.machine(), pending);
  // Record 5 is another message by now (the hold file was written again since).
  HoldRecord other;
  other.Text = "a later message";
  other.DoneFlag = "N";
  WriteHeldMessage(tm.machine(), 5, other);
  const std::vector<PendingDelivery> read = ReadDeliveryNote(tm.machine());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].packet, pending[0].packet);
  EXPECT_EQ(read[0].staging, pending[0].staging);
  EXPECT_EQ(read[0].messages, pending[0].messages);
  EXPECT_EQ(read[1].messages, pending[1].messages);

  FinishPendingDeliveries(tm.machine());
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 1).DoneFlag, "Y");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 2).DoneFlag, "N");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 3).DoneFlag, "Y");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 4).DoneFlag, "N");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 5).DoneFlag, "N");
  EXPECT_FALSE(tm.Exists("C:\\PELK\\UPLOAD\\B.$$$"));
  EXPECT_EQ(tm.ReadFile("C:\\PELK\\UPLOAD\\B.REP"), "old packet of B");
  EXPECT_FALSE(tm.Exists(kNote));

  // Nothing pending: no note.
  WriteDeliveryNote(tm.machine(), {});
  EXPECT_FALSE(tm.Exists(kNote));
  FinishPendingDeliveries(tm.machine());
}

// A note left after its hold file was deleted (the run completed, then ended before the
// note went) has nothing to mark: it goes, a staging file it names goes, and no hold file
// is made.
TEST(DeliveryNoteTest, ANoteWithoutItsHoldFileIsDeletedAndMakesNoHoldFile) {
  pc::testing::TestMachine tm;
  tm.MakeFolder("C:\\PELK\\UPLOAD");
  tm.WriteFile("C:\\PELK\\UPLOAD\\B.$$$", "new packet of B");
  WriteDeliveryNote(tm.machine(), {{"C:\\PELK\\UPLOAD\\A.REP", "C:\\PELK\\UPLOAD\\A.$$$", {{1, 7}}},
                                   {"C:\\PELK\\UPLOAD\\B.REP", "C:\\PELK\\UPLOAD\\B.$$$", {{2, 8}}}});
  FinishPendingDeliveries(tm.machine());
  EXPECT_FALSE(tm.Exists(kNote));
  EXPECT_FALSE(tm.Exists("C:\\PELK\\UPLOAD\\B.$$$"));
  EXPECT_FALSE(tm.Exists("C:\\PELK\\PELK-HLD.DAT"));
}

}  // namespace
}  // namespace pelk
