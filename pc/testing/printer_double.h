// A printer for tests: it keeps what it was sent and answers each write with the next
// status from a queue (Ok once the queue is empty), so a test can make it fail on demand.
#pragma once

#include <deque>
#include <string>

#include "pc/printer.h"
#include "pc/testing/test_machine.h"

namespace pc::testing {

class PrinterDouble : public Printer {
 public:
  // The answers of the coming writes, in order; a failed write keeps nothing.
  void FailNextWrites(std::deque<PrinterStatus> answers) { answers_ = std::move(answers); }
  void FailEndJob(PrinterStatus answer) { endJobAnswer_ = answer; }

  PrinterStatus Write(std::string_view bytes) override;
  PrinterStatus EndJob() override;
  void AbandonJob() override {}  // every accepted write is in Output() already

  const std::string& Output() const { return output_; }  // every byte accepted so far
  int JobsEnded() const { return jobsEnded_; }
  int Writes() const { return writes_; }                  // writes tried, failed ones too

 private:
  std::deque<PrinterStatus> answers_;
  PrinterStatus endJobAnswer_ = PrinterStatus::Ok;
  std::string output_;
  int jobsEnded_ = 0;
  int writes_ = 0;
};

// A print command for PELK_PRINTER, written as a shell script onto the test machine's
// drive C: it logs each run, fails its first run (having read the job) and from then on
// appends each job to its output file.
class FlakyPrintCommand {
 public:
  explicit FlakyPrintCommand(const TestMachine& tm);
  std::string Setting() const;
  std::string Printed() const;  // every job taken so far
  int Runs() const;

 private:
  const TestMachine& tm_;
};

}  // namespace pc::testing
