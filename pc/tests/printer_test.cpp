// The print command: a job is kept until the command has taken it, can be sent again whole
// or dropped, and a command that does not answer in time is ended.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include "pc/printer.h"
#include "pc/settings.h"
#include "pc/testing/printer_double.h"
#include "pc/testing/test_machine.h"

namespace pc {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kTestTimeLimit = 10s;

TEST(PrintCommandTest, AFailedJobIsKeptAndSentAgainWhole) {
  testing::TestMachine tm;
  testing::FlakyPrintCommand command(tm);
  auto printer = MakePrinter(command.Setting(), kTestTimeLimit);
  EXPECT_EQ(printer->Write("page 1\r\n"), PrinterStatus::Ok);
  EXPECT_EQ(printer->Write("page 2\f"), PrinterStatus::Ok);
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Failure);
  EXPECT_EQ(command.Printed(), "");
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Ok);  // the retry
  EXPECT_EQ(command.Printed(), "page 1\r\npage 2\f");
  // A job the command has taken is gone: the next job holds only its own bytes.
  EXPECT_EQ(printer->Write("page 3\f"), PrinterStatus::Ok);
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Ok);
  EXPECT_EQ(command.Printed(), "page 1\r\npage 2\fpage 3\f");
  EXPECT_EQ(command.Runs(), 3);
}

TEST(PrintCommandTest, AnAbandonedJobRunsNothingAndIsGone) {
  testing::TestMachine tm;
  testing::FlakyPrintCommand command(tm);
  auto printer = MakePrinter(command.Setting(), kTestTimeLimit);
  EXPECT_EQ(printer->Write("lost\f"), PrinterStatus::Ok);
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Failure);
  printer->AbandonJob();
  EXPECT_EQ(command.Runs(), 1);
  EXPECT_EQ(printer->Write("kept\f"), PrinterStatus::Ok);
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Ok);
  EXPECT_EQ(command.Printed(), "kept\f");
  EXPECT_EQ(command.Runs(), 2);
}

// The command writes its process id and then sleeps far longer than the limit: it is ended
// (and reaped) when the limit passes, the job fails and is kept for a retry.
TEST(PrintCommandTest, ACommandThatDoesNotAnswerInTimeIsEnded) {
  testing::TestMachine tm;
  tm.WriteFile("C:\\HANG.SH", "echo $$ > \"$1\"\nexec sleep 30\n");
  auto printer = MakePrinter("sh " + tm.Host("C:\\HANG.SH").string() + " " + tm.Host("C:\\PID").string(), 300ms);
  EXPECT_EQ(printer->Write("job\f"), PrinterStatus::Ok);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->EndJob(), PrinterStatus::Failure);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);  // not the 30 s of the command
  const int pid = std::atoi(tm.ReadFile("C:\\PID").c_str());
  ASSERT_GT(pid, 0);
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

TEST(PrintCommandTest, TheTimeLimitComesFromTheEnvironment) {
  unsetenv("PELK_PRINTER_TIMEOUT");
  EXPECT_EQ(ReadSettings().printerTimeLimit, kDefaultPrintTimeLimit);
  setenv("PELK_PRINTER_TIMEOUT", "3", 1);
  EXPECT_EQ(ReadSettings().printerTimeLimit, 3s);
  for (const char* bad : {"0", "-1", "x", "2s", "1e9", ""}) {
    setenv("PELK_PRINTER_TIMEOUT", bad, 1);
    if (*bad == 0) EXPECT_EQ(ReadSettings().printerTimeLimit, kDefaultPrintTimeLimit);
    else EXPECT_THROW(ReadSettings(), std::invalid_argument) << bad;
  }
  unsetenv("PELK_PRINTER_TIMEOUT");
}

}  // namespace
}  // namespace pc
