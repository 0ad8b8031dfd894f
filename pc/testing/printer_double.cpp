/*
 * Each write uses up one queued answer and keeps its bytes only on Ok; an answer set for EndJob
 * serves once, then Ok returns.
 */
#include "pc/testing/printer_double.h"

namespace pc::testing {

PrinterStatus PrinterDouble::Write(std::string_view bytes) {
  ++writes_;
  PrinterStatus answer = PrinterStatus::Ok;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (answer == PrinterStatus::Ok) output_.append(bytes);
  return answer;
}

PrinterStatus PrinterDouble::EndJob() {
  PrinterStatus answer = endJobAnswer_;
  endJobAnswer_ = PrinterStatus::Ok;
  if (answer == PrinterStatus::Ok) ++jobsEnded_;
  return answer;
}

}  // namespace pc::testing
