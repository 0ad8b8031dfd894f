// A printer for tests: it keeps what it was sent and answers each write with the next
// status from a queue (Ok once the queue is empty), so a test can make it fail on demand.
#pragma once

#include <deque>
#include <string>

#include "pc/printer.h"

namespace pc::testing {

class PrinterDouble : public Printer {
 public:
  // The answers of the coming writes, in order; a failed write keeps nothing.
  void FailNextWrites(std::deque<PrinterStatus> answers) { answers_ = std::move(answers); }
  void FailEndJob(PrinterStatus answer) { endJobAnswer_ = answer; }

  PrinterStatus Write(std::string_view bytes) override;
  PrinterStatus EndJob() override;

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

}  // namespace pc::testing
