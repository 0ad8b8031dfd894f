// Printing: the exact bytes sent, the questions, and every printer fault with its retry.
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>

#include "viewer/page_display.h"
#include "viewer/print_document.h"
#include "viewer/screen_pieces.h"
#include "viewer/tests/viewer_test_support.h"

namespace pelk::viewer::testing {
namespace {

using pc::testing::TestMachine;
using pc::PrinterStatus;

const std::string kRule(80, '-');

// Builds the whole expected printout. The caller passes path and size already padded, to 12 and 8
// characters, and lines with their own line ends; the closing form feed belongs to the expected
// bytes.
std::string Printout(const std::string& path, const std::string& size, const std::string& lines) {
  return std::string(kTitle) + "\r\n" + "Filename  : " + path + "\r\n" + "File Size! : " + size + "\r\n" +
         "\r\n" + kRule + "\r\n\r\n" + lines + "\r\n" + kRule + "\r\n" + "<EOF> End of file.\r\n" + "\f";
}

TEST(Printing, SendsHeaderEveryLineAndTrailer) {
  TestMachine tm(TextOptions("{F1}PY"));
  pc::testing::PrinterDouble& printer = InstallPrinter(tm);
  // One file mixes all three line ends and leaves the last line without any. Its size is 5 + 4 + 6
  // + 4 = 19 bytes, and that is the size in the header, although the printout is longer because
  // every line goes out with CR LF.
  tm.WriteFile("C:\\PELK\\P.TXT", "one\r\ntwo\nthree\rfour");
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(printer.Output(), Printout("P.TXT       ", "      19", "one\r\ntwo\r\nthree\r\nfour\r\n"));
  EXPECT_EQ(printer.JobsEnded(), 1);
  EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine);
}

TEST(Printing, ShowsThePathWithItsBlanksAndTheCappedSize) {
  // The second file is there to make two matches, so that the chooser opens and Enter has a name
  // to pick. The lowercase y shows that the answer may be given in either case.
  TestMachine tm(TextOptions("{ENTER}{F1}Py"));
  pc::testing::PrinterDouble& printer = InstallPrinter(tm);
  // With its line end the file has 1,234,567 bytes, so the header shows the cap of 999,999. The
  // line itself must be printed whole, unlike on the page, where it is cut at column 80.
  const std::string big = std::string(1234565, 'x') + "\r\n";
  tm.WriteFile("C:\\PELK\\BIG.TXT", big);
  tm.WriteFile("C:\\PELK\\SMALL.TXT", "s");
  ViewerTuning tuning;
  tuning.readBlockBytes = 100000;  // the long line spans many blocks
  EXPECT_EQ(RunViewer(tm, "*.TXT", tuning), kScriptEnded);
  EXPECT_EQ(printer.Output(), Printout("BIG.TXT     ", " 999,999", big));
}

TEST(Printing, ReachesTheLastLineOfALongFile) {
  ViewerTuning small;  // small reads and index blocks of a few lines
  small.readBlockBytes = 7;
  small.index = {3, 20, 5};
  for (const ViewerTuning& tuning : {ViewerTuning{}, small}) {
    TestMachine tm(TextOptions("{F1}PY"));
    pc::testing::PrinterDouble& printer = InstallPrinter(tm);
    const std::string lines = NumberedLines(16400);  // past the 16,382 lines of a short index
    tm.WriteFile("C:\\PELK\\LONG.TXT", lines);
    EXPECT_EQ(RunViewer(tm, "LONG.TXT", tuning), kScriptEnded);
    EXPECT_EQ(printer.Output(), Printout("LONG.TXT    ", " 185,694", lines)) << tuning.readBlockBytes;
  }
}

TEST(Printing, IsAskedFirstAndEnterOrNPrintsNothing) {
  for (std::string answer : {"{ENTER}", "n", "{ESC}", "qn"}) {
    TestMachine tm(TextOptions("{F1}P"));
    pc::testing::PrinterDouble& printer = InstallPrinter(tm);
    tm.WriteFile("C:\\PELK\\P.TXT", "one\r\n");
    // The first run has no answer in its script, so it stops at the question and leaves it on the
    // screen to be read. The second run repeats the keys with the answer added.
    EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
    EXPECT_EQ(tm.Row(23).substr(1, 49), "Do you wish to print file : P.TXT       , (y/N) ?");
    EXPECT_TRUE(tm.CellAt(11, 25).blink);
    tm.SetKeys("{F1}P" + answer);
    EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
    // The same double serves both runs, so this also proves that nothing was written before the
    // question was answered.
    EXPECT_EQ(printer.Writes(), 0) << answer;
  }
}

struct FaultCase {
  PrinterStatus status;
  std::string message;
};

class PrinterFault : public ::testing::TestWithParam<FaultCase> {};

// The answers of the first writes: the header and line one go through, then line two fails
// as often as given.
std::deque<PrinterStatus> FailLineTwo(PrinterStatus status, int times) {
  // Six answers are for the header writes and the seventh is for line one.
  std::deque<PrinterStatus> answers(7, PrinterStatus::Ok);
  answers.insert(answers.end(), times, status);
  return answers;
}

TEST_P(PrinterFault, AsksAndRetriesTheFailedWriteOnly) {
  const std::string whole = Printout("P.TXT       ", "      17", "one\r\ntwo\r\nthree\r\n");
  TestMachine tm(TextOptions("{F1}PY"));
  tm.WriteFile("C:\\PELK\\P.TXT", "one\r\ntwo\r\nthree\r\n");
  // A pointer is needed because InstallPrinter puts a new double in the machine for every part of
  // this test. It must be set again each time, or the checks would look at a replaced printer.
  pc::testing::PrinterDouble* printer = &InstallPrinter(tm);
  printer->FailNextWrites(FailLineTwo(GetParam().status, 1));
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(23).substr(1, GetParam().message.size()), GetParam().message);
  EXPECT_EQ(tm.CellAt(23, 2).fg, 12);
  // The script ends at the question, so the trailer was never sent. The expected text is therefore
  // cut to the length of what arrived.
  EXPECT_EQ(printer->Output(), Printout("P.TXT       ", "      17", "one\r\n").substr(0, printer->Output().size()));

  // Yes, the write fails again, yes again: the same write is repeated and printing goes on.
  tm.SetKeys("{F1}PYyy");
  printer = &InstallPrinter(tm);
  // Both failures meet the same write: it fails, y repeats it, it fails again, and the second y
  // gets it through. Output equal to the whole printout shows that nothing was lost or sent twice.
  printer->FailNextWrites(FailLineTwo(GetParam().status, 2));
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(printer->Output(), whole);
  // The 13 are six header writes, three lines and four for the trailer.
  EXPECT_EQ(printer->Writes(), 13 + 2);  // 13 writes and the two that failed
  EXPECT_EQ(printer->JobsEnded(), 1);

  // No: printing stops with what was printed; a later print works.
  tm.SetKeys("{F1}PYn{F1}PY");
  printer = &InstallPrinter(tm);
  // The title goes through and the next write fails. After n, the second print in the same run
  // starts from the top, so the double holds one title line followed by a whole printout.
  printer->FailNextWrites({PrinterStatus::Ok, GetParam().status});
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(printer->Output(), std::string(kTitle) + "\r\n" + whole);
  EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine);

  // The end of the job fails, and is retried on yes.
  tm.SetKeys("{F1}PYy");
  printer = &InstallPrinter(tm);
  // The writes all succeed here and the end of the job alone fails. The y must repeat just that
  // step, so the output stays a single printout.
  printer->FailEndJob(GetParam().status);
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(printer->Output(), whole);
  EXPECT_EQ(printer->JobsEnded(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterFault,
    ::testing::Values(FaultCase{PrinterStatus::NotReady, "Your printer is off-line or switched off. Continue (N/y) ?"},
                      FaultCase{PrinterStatus::OutOfPaper, "Your printer is off-line or without paper. Continue (N/y) ?"},
                      FaultCase{PrinterStatus::Failure, "An unmonitored error has occured. Continue (N/y) ?"}));

TEST(Printing, RetryShowsItsMessage) {
  TestMachine tm(TextOptions("{F1}PYy"));
  pc::testing::PrinterDouble& printer = InstallPrinter(tm);
  // The second failure meets the repeated write, so the question must come up again. The script
  // ends there with nothing printed.
  printer.FailNextWrites({PrinterStatus::OutOfPaper, PrinterStatus::OutOfPaper});
  tm.WriteFile("C:\\PELK\\P.TXT", "one\r\n");
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(23).substr(1, 59), "Your printer is off-line or without paper. Continue (N/y) ?");
  EXPECT_EQ(printer.Output(), "");
}

TEST(Printing, ADocumentThatCannotBeReadIsAskedAboutAndAbandoned) {
  TestMachine tm(TextOptions("yn"));
  pc::testing::PrinterDouble& printer = InstallPrinter(tm);
  tm.WriteFile("C:\\PELK\\P.TXT", "one\r\n");
  ViewerState v(tm.machine());
  v.ViewedPath = "P.TXT       ";
  v.ViewedSize = 5;
  IndexLines(v);
  // The file is removed after its lines were indexed, so the print knows that there is a line but
  // cannot read it.
  std::filesystem::remove(tm.Host("C:\\PELK\\P.TXT"));
  PrintDocument(v);
  EXPECT_EQ(tm.Row(23).substr(1, 50), "An unmonitored error has occured. Continue (N/y) ?");
  EXPECT_EQ(printer.Output(), Printout("P.TXT       ", "       5", "").substr(0, printer.Output().size()));
  // The output must stop right after the header, where the trailer would begin. The header has a
  // rule of its own, so the search text includes <EOF> to find the second one.
  EXPECT_EQ(printer.Output().size(), Printout("P.TXT       ", "       5", "").find("\r\n" + kRule + "\r\n<EOF>"));
  EXPECT_EQ(printer.JobsEnded(), 1);
}

// The machine's own print command, failing its first run: yes sends the whole printout
// again, no gives the job up without running the command once more.
TEST(Printing, AFailedPrintCommandGetsTheWholeJobAgainOnYesAndNothingOnNo) {
  const std::string whole = Printout("P.TXT       ", "       5", "one\r\n");
  {
    TestMachine tm(TextOptions("{F1}PYy"));
    pc::testing::FlakyPrintCommand command(tm);
    tm->printer = pc::MakePrinter(command.Setting());
    tm.WriteFile("C:\\PELK\\P.TXT", "one\r\n");
    EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
    EXPECT_EQ(command.Printed(), whole);
    EXPECT_EQ(command.Runs(), 2);
    EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine);
  }
  for (std::string no : {"n", "{ESC}", "{ENTER}"}) {
    TestMachine tm(TextOptions("{F1}PY" + no));
    pc::testing::FlakyPrintCommand command(tm);
    tm->printer = pc::MakePrinter(command.Setting());
    tm.WriteFile("C:\\PELK\\P.TXT", "one\r\n");
    EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
    EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine) << no;
    EXPECT_EQ(command.Runs(), 1) << no;
    EXPECT_EQ(command.Printed(), "") << no;
    // The next printing sends its own job alone.
    tm.SetKeys("{F1}PY");
    EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
    EXPECT_EQ(command.Printed(), whole) << no;
    EXPECT_EQ(command.Runs(), 2) << no;
  }
}

// A print command that never answers is ended at the time limit; the viewer then asks and
// answers keys again.
TEST(Printing, APrintCommandThatDoesNotAnswerInTimeIsReportedAndTheViewerGoesOn) {
  TestMachine tm(TextOptions("{F1}PY"));
  tm->printer = pc::MakePrinter("sleep 30", std::chrono::milliseconds(300));
  tm.WriteFile("C:\\PELK\\P.TXT", "one\r\n");
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(23).substr(1, 50), "An unmonitored error has occured. Continue (N/y) ?");
  tm.SetKeys("{F1}PYn");
  EXPECT_EQ(RunViewer(tm, "P.TXT"), kScriptEnded);
  EXPECT_EQ(tm.Row(23).substr(1, kKeysLine.size()), kKeysLine);
}

}  // namespace
}  // namespace pelk::viewer::testing
