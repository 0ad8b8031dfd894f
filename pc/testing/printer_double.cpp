/*
 * Two printers that fail on demand: PrinterDouble answers in memory, while FlakyPrintCommand runs
 * as a real shell script whose files are read back afterwards.
 */
#include "pc/testing/printer_double.h"

#include <fstream>

#include "pc/testing/host_file.h"

namespace pc::testing {

PrinterStatus PrinterDouble::Write(std::string_view bytes) {
  ++writes_;
  PrinterStatus answer = PrinterStatus::Ok;
  if (!answers_.empty()) {
    // With DeviceIo-style failures queued ahead of Ok, each write uses up one answer, and refused
    // bytes are not kept.
    answer = answers_.front();
    answers_.pop_front();
  }
  if (answer == PrinterStatus::Ok) output_.append(bytes);
  return answer;
}

PrinterStatus PrinterDouble::EndJob() {
  PrinterStatus answer = endJobAnswer_;
  // A set failure answers one EndJob only; the next one succeeds.
  endJobAnswer_ = PrinterStatus::Ok;
  if (answer == PrinterStatus::Ok) ++jobsEnded_;
  return answer;
}

namespace {

constexpr const char* kScript = "C:\\FLAKY.SH";
constexpr const char* kOutput = "C:\\PRINTED";
constexpr const char* kRunLog = "C:\\RUNS";

}  // namespace

FlakyPrintCommand::FlakyPrintCommand(const TestMachine& tm) : tm_(tm) {
  // $1 is the output file and $2 the run log. The first run leaves the marker "$1.failed", by
  // which later runs know to succeed. The temporary stream closes at the end of the statement, so
  // the script is complete on disk.
  std::ofstream(tm.Host(kScript), std::ios::binary)
      << "echo run >> \"$2\"\n"
         "if [ -e \"$1.failed\" ]; then cat >> \"$1\"; exit 0; fi\n"
         "cat > /dev/null; : > \"$1.failed\"; exit 1\n";
}

std::string FlakyPrintCommand::Setting() const {
  return "sh " + tm_.Host(kScript).string() + " " + tm_.Host(kOutput).string() + " " + tm_.Host(kRunLog).string();
}

std::string FlakyPrintCommand::Printed() const { return ReadHostFile(tm_.Host(kOutput)); }

int FlakyPrintCommand::Runs() const {
  const std::string log = ReadHostFile(tm_.Host(kRunLog));
  int runs = 0;
  // Each run logs one line "run", so three lines count as 3.
  for (std::size_t at = log.find("run"); at != std::string::npos; at = log.find("run", at + 1)) ++runs;
  return runs;
}

}  // namespace pc::testing
