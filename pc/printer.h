// The printer on the first parallel port: a stream whose writes answer ok, not ready, out
// of paper or another failure.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "pc/settings.h"

namespace pc {

enum class PrinterStatus { Ok, NotReady, OutOfPaper, Failure };

class Printer {
 public:
  virtual ~Printer() = default;
  // Writes bytes of the current job. A write that fails has written nothing, so a retry
  // repeats exactly that write.
  virtual PrinterStatus Write(std::string_view bytes) = 0;
  // Ends the job (hands it to the print command). A job that fails to end is kept whole,
  // so that a retry sends all of it again.
  virtual PrinterStatus EndJob() = 0;
  // Drops what of the current job has not been handed over, without sending anything.
  virtual void AbandonJob() = 0;
};

// From PELK_PRINTER: "lp" or another print command (run with an argument list, no shell,
// the job on its standard input, ended when it runs longer than timeLimit), or "file:PATH"
// (appended to a host file).
std::unique_ptr<Printer> MakePrinter(const std::string& setting,
                                     std::chrono::milliseconds timeLimit = kDefaultPrintTimeLimit);

}  // namespace pc
