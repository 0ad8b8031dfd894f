// Clock, chance, speaker log and printer.
#include <gtest/gtest.h>

#include "pc/testing/host_file.h"
#include "pc/testing/printer_double.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

TEST(ClockTest, AFixedClockGivesItsDateAndTime) {
  Clock clock("2026-02-03 04:05:06");
  EXPECT_EQ(clock.Date(), "02-03-2026");
  EXPECT_EQ(clock.Time(), "04:05:06");
  // A fixed clock does not run on, so the exact value can be checked: 14400 + 300 + 6 = 14706.
  EXPECT_EQ(clock.SecondsSinceMidnight(), 4 * 3600 + 5 * 60 + 6);
  // Each text breaks the format in one way: a day February lacks, missing leading zeros, hour 24,
  // a trailing character, no date at all.
  for (const char* bad : {"2026-02-30 00:00:00", "2026-2-3 04:05:06", "2026-02-03 24:00:00",
                          "2026-02-03 04:05:06x", "now"})
    EXPECT_THROW(Clock{bad}, std::invalid_argument) << bad;
}

TEST(RandomTest, ASeedGivesTheSameNumbersInTheUnitInterval) {
  Random a, b;
  a.Seed(52200);
  b.Seed(52200);
  for (int i = 0; i < 100; ++i) {
    double x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
  // Only b starts over: its first number for seed 1 is compared with the 101st that a draws for
  // 52200.
  b.Seed(1);
  EXPECT_NE(a.Next(), b.Next());
}

TEST(SpeakerTest, LogsBeepsAndTonesInTheirShortestForm) {
  testing::TestMachine tm;
  std::filesystem::path log = tm.Root() / "sound.log";
  Speaker speaker(*tm->backend, log.string());
  speaker.Beep();
  speaker.Tone(900, 0.1);
  speaker.Tone(523.25, 2);
  // The speaker still exists here, so each call must have put its line in the file by the time it
  // returns. Whole numbers carry no decimal point.
  EXPECT_EQ(testing::ReadHostFile(log), "beep\ntone 900 0.1\ntone 523.25 2\n");
  EXPECT_EQ(speaker.Log().size(), 3u);
  EXPECT_THROW(speaker.Tone(-1, 1), DosError);
}

TEST(PrinterTest, TheFilePrinterAppendsEveryJob) {
  testing::TestMachine tm;
  Printer& printer = *tm->printer;
  EXPECT_EQ(printer.Write("one\r\n"), PrinterStatus::Ok);
  EXPECT_EQ(printer.EndJob(), PrinterStatus::Ok);
  EXPECT_EQ(printer.Write("two\f"), PrinterStatus::Ok);
  EXPECT_EQ(printer.EndJob(), PrinterStatus::Ok);
  // Nothing is added between jobs; the form feed is the second job's own.
  EXPECT_EQ(tm.PrinterOutput(), "one\r\ntwo\f");
}

TEST(PrinterTest, APrintCommandGetsTheJobOnItsInputAndItsStatusCounts) {
  testing::TestMachine tm;
  std::filesystem::path out = tm.Root() / "printed";
  auto printer = MakePrinter("tee -a " + out.string());
  EXPECT_EQ(printer->Write("page 1\r\n"), PrinterStatus::Ok);
  EXPECT_EQ(printer->Write("page 2\f"), PrinterStatus::Ok);
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Ok);
  EXPECT_EQ(testing::ReadHostFile(out), "page 1\r\npage 2\f");
  // Nothing was written, so the failure comes from the command's exit status alone.
  EXPECT_EQ(MakePrinter("false")->EndJob(), PrinterStatus::Failure);
  EXPECT_EQ(MakePrinter("no-such-print-command-here")->EndJob(), PrinterStatus::Failure);
}

TEST(PrinterTest, TheDoubleFailsOnDemandAndKeepsNothingOfAFailedWrite) {
  testing::PrinterDouble printer;
  // Each write takes one status from the front of the list; once it is used up, the third write
  // succeeds.
  printer.FailNextWrites({PrinterStatus::OutOfPaper, PrinterStatus::NotReady});
  EXPECT_EQ(printer.Write("a"), PrinterStatus::OutOfPaper);
  EXPECT_EQ(printer.Write("a"), PrinterStatus::NotReady);
  EXPECT_EQ(printer.Write("a"), PrinterStatus::Ok);
  printer.FailEndJob(PrinterStatus::Failure);
  EXPECT_EQ(printer.EndJob(), PrinterStatus::Failure);
  EXPECT_EQ(printer.EndJob(), PrinterStatus::Ok);
  EXPECT_EQ(printer.Output(), "a");
  // Failed writes count here, while the output holds only the third "a".
  EXPECT_EQ(printer.Writes(), 3);
  // EndJob was called twice, but the failed call does not count as a job ended.
  EXPECT_EQ(printer.JobsEnded(), 1);
}

}  // namespace
}  // namespace pc
