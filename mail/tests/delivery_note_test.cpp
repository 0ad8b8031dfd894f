// The note of deliveries a run began: a run cut short is finished by the next one, which
// marks done the messages of a packet put in place and throws away a packet that was not.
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
  HoldRecord held;
  held.DoneFlag = "N";
  for (int k = 1; k <= 4; ++k) WriteHeldMessage(tm.machine(), k, held);
  // BBS A's new packet took the packet's place before the run ended; B's did not.
  tm.WriteFile("C:\\PELK\\UPLOAD\\A.REP", "new packet of A");
  tm.WriteFile("C:\\PELK\\UPLOAD\\B.REP", "old packet of B");
  tm.WriteFile("C:\\PELK\\UPLOAD\\B.$$$", "new packet of B");
  const std::vector<PendingDelivery> pending = {
      {"C:\\PELK\\UPLOAD\\A.REP", "C:\\PELK\\UPLOAD\\A.$$$", {1, 3}},
      {"C:\\PELK\\UPLOAD\\B.REP", "C:\\PELK\\UPLOAD\\B.$$$", {2}}};
  WriteDeliveryNote(tm.machine(), pending);
  const std::vector<PendingDelivery> read = ReadDeliveryNote(tm.machine());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].packet, pending[0].packet);
  EXPECT_EQ(read[0].staging, pending[0].staging);
  EXPECT_EQ(read[0].records, pending[0].records);
  EXPECT_EQ(read[1].records, pending[1].records);

  FinishPendingDeliveries(tm.machine());
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 1).DoneFlag, "Y");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 2).DoneFlag, "N");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 3).DoneFlag, "Y");
  EXPECT_EQ(ReadHeldMessage(tm.machine(), 4).DoneFlag, "N");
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
