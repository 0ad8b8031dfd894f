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

TEST(DeliveryNoteTest, TheNextRunFinishesWhatANoteNames) {
  pc::testing::TestMachine tm;
  tm.MakeFolder("C:\\PELK\\UPLOAD");
  std::vector<AnsweredMessage> messages;
  for (int k = 1; k <= 5; ++k) {
    HoldRecord held;
    held.Text = "message " + std::to_string(k);
    held.DoneFlag = "N";
    WriteHeldMessage(tm.machine(), k, held);
    messages.push_back({k, HeldMessageFingerprint(held)});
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

}  // namespace
}  // namespace pelk
