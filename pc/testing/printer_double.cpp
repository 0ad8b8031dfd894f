#include "pc/testing/printer_double.h"

#include <fstream>
#include <sstream>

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

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

FlakyPrintCommand::FlakyPrintCommand(const std::filesystem::path& folder)
    : script_(folder / "flaky-print.sh"), output_(folder / "printed"), runs_(folder / "print-runs") {
  std::ofstream(script_, std::ios::binary)
      << "echo run >> \"$2\"\n"
         "if [ -e \"$1.failed\" ]; then cat >> \"$1\"; exit 0; fi\n"
         "cat > /dev/null; : > \"$1.failed\"; exit 1\n";
}

std::string FlakyPrintCommand::Setting() const {
  return "sh " + script_.string() + " " + output_.string() + " " + runs_.string();
}

std::string FlakyPrintCommand::Printed() const { return Slurp(output_); }

int FlakyPrintCommand::Runs() const {
  const std::string log = Slurp(runs_);
  int runs = 0;
  for (std::size_t at = log.find("run"); at != std::string::npos; at = log.find("run", at + 1)) ++runs;
  return runs;
}

}  // namespace pc::testing
