// The printer on the first parallel port: a stream whose writes answer ok, not ready, out
// of paper or another failure.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pc {

enum class PrinterStatus { Ok, NotReady, OutOfPaper, Failure };

class Printer {
 public:
  virtual ~Printer() = default;
  // Writes bytes of the current job. A write that fails has written nothing, so a retry
  // repeats exactly that write.
  virtual PrinterStatus Write(std::string_view bytes) = 0;
  // Ends the job (hands it to the print command).
  virtual PrinterStatus EndJob() = 0;
};

// From PELK_PRINTER: "lp" or another print command (run with an argument list, no shell,
// the job on its standard input), or "file:PATH" (appended to a host file).
std::unique_ptr<Printer> MakePrinter(const std::string& setting);

}  // namespace pc
