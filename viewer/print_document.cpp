#include "viewer/print_document.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "viewer/byte_scan.h"
#include "viewer/page_display.h"
#include "viewer/prompts.h"
#include "viewer/screen_pieces.h"

namespace pelk::viewer {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = 12;
constexpr int kPrintedSizeWidth = 8;           // "#######,"
constexpr std::size_t kLongestWrite = 65536;   // a longer line goes out in pieces of this size
constexpr int kMarkerRow = 11;
constexpr std::int64_t kLinesPerStep = 4096;   // line starts looked up at a time

enum class Fault { None, NotReady, OutOfPaper, Other };

Fault FaultOf(pc::PrinterStatus status) {
  switch (status) {
    case pc::PrinterStatus::Ok: return Fault::None;
    case pc::PrinterStatus::NotReady: return Fault::NotReady;
    case pc::PrinterStatus::OutOfPaper: return Fault::OutOfPaper;
    case pc::PrinterStatus::Failure: return Fault::Other;
  }
  return Fault::Other;
}

Fault FaultOf(const pc::DosError& error) {
  switch (error.Code()) {
    case pc::ErrorCode::DiskNotReady: return Fault::NotReady;
    case pc::ErrorCode::OutOfPaper: return Fault::OutOfPaper;
    default: return Fault::Other;
  }
}

std::string_view FaultMessage(Fault fault) {
  switch (fault) {
    case Fault::NotReady: return "Your printer is off-line or switched off. Continue (N/y) ?";
    case Fault::OutOfPaper: return "Your printer is off-line or without paper. Continue (N/y) ?";
    default: return "An unmonitored error has occured. Continue (N/y) ?";
  }
}

// One printing run: every operation goes through Perform, which repeats a failed operation
// as often as the user asks and reports false once the user gives up.
class PrintRun {
 public:
  explicit PrintRun(ViewerState& v) : v_(v), block_(v.tuning.readBlockBytes) {}

  bool Send(std::string_view bytes) {
    return Perform([&] {
      return v_.machine.printer ? FaultOf(v_.machine.printer->Write(bytes)) : Fault::Other;
    });
  }
  bool SendLine(std::string_view text) { return Send(std::string(text) + std::string(kLineEnd)); }
  // Hands the job over; after a failure yes sends the whole job again and no drops it.
  void EndJob() {
    if (!Perform([&] { return v_.machine.printer ? FaultOf(v_.machine.printer->EndJob()) : Fault::Other; }) &&
        v_.machine.printer)
      v_.machine.printer->AbandonJob();
  }
  // Every indexed line of the file, each ended by CR LF.
  bool SendFileLines();
  // Printing given up after a failed write or reading: what was printed stays printed.
  void Abandon() {
    if (file_) file_->Close();
    pc::Printer* printer = v_.machine.printer.get();
    if (printer && printer->EndJob() != pc::PrinterStatus::Ok) printer->AbandonJob();
  }

 private:
  bool Perform(const std::function<Fault()>& operation);
  bool Guarded(const std::function<void()>& fileOperation) {
    return Perform([&] {
      try {
        fileOperation();
        return Fault::None;
      } catch (const pc::DosError& error) {
        return FaultOf(error);
      }
    });
  }
  // Makes the block hold byte pos (unless the file ends before it).
  bool Fetch(std::uint64_t pos);
  // The line index's reading of the file, through the block; throws Abandoned when the
  // user gives up after a failed reading.
  struct Abandoned {};
  std::size_t ReadAt(std::uint64_t pos, std::span<std::uint8_t> into);
  bool SendFileLine(std::uint64_t start, std::uint64_t end);

  ViewerState& v_;
  std::optional<pc::BinaryFile> file_;
  std::vector<std::uint8_t> block_;
  std::uint64_t blockStart_ = 0;
  std::size_t blockLength_ = 0;
};

// After a yes the operation runs again from its start, so it must be one that can be repeated
// whole. Enter counts as no.
bool PrintRun::Perform(const std::function<Fault()>& operation) {
  pc::Machine& machine = v_.machine;
  for (;;) {
    const Fault fault = operation();
    if (fault == Fault::None) return true;
    machine.speaker.Beep();
    ShowPrompt(machine.screen, FaultMessage(fault), colour::kLightRed);
    if (!WaitAnswer(machine.keyboard, false)) return false;
    machine.speaker.Beep();
    ShowPrompt(machine.screen, "Trying to print document : " + v_.ViewedPath);
  }
}

// A new block begins at pos itself, not at a round offset. blockStart_ moves only after a read
// that did not throw. True with an empty block is possible when the file has ended before pos; the
// caller has to check for it.
bool PrintRun::Fetch(std::uint64_t pos) {
  if (pos >= blockStart_ && pos < blockStart_ + blockLength_) return true;
  return Guarded([&] {
    blockLength_ = file_->Read(pos, block_);
    blockStart_ = pos;
  });
}

std::size_t PrintRun::ReadAt(std::uint64_t pos, std::span<std::uint8_t> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    if (!Fetch(pos + done)) throw Abandoned{};
    const std::uint64_t from = pos + done - blockStart_;
    if (from >= blockLength_) break;  // the end of the file
    const std::size_t n = std::min<std::size_t>(into.size() - done, std::size_t(blockLength_ - from));
    std::copy_n(block_.begin() + std::ptrdiff_t(from), n, into.begin() + std::ptrdiff_t(done));
    done += n;
  }
  return done;
}

bool PrintRun::SendFileLines() {
  const std::string name = OpenableName(v_.ViewedPath);
  if (!Guarded([&] { file_.emplace(v_.machine.files, name, pc::BinaryFile::Mode::Read); })) return false;
  const LineIndex& index = v_.LineStarts;
  const LineIndex::ReadAt read = [this](std::uint64_t pos, std::span<std::uint8_t> into) { return ReadAt(pos, into); };
  std::vector<std::uint64_t> starts;
  try {
    for (std::int64_t line = 1; line <= index.TotalLines();) {
      starts = index.Starts(line, kLinesPerStep, read);
      if (starts.size() < 2) break;
      for (std::size_t k = 1; k < starts.size(); ++k)
        if (!SendFileLine(starts[k - 1], starts[k])) return false;
      line += std::int64_t(starts.size()) - 1;
    }
  } catch (const Abandoned&) {
    return false;
  }
  file_->Close();
  file_.reset();
  return true;
}

// The text of the line from start up to its line end (before end), in pieces of at most
// kLongestWrite bytes, and then CR LF.
bool PrintRun::SendFileLine(std::uint64_t start, std::uint64_t end) {
  std::string text;
  for (std::uint64_t pos = start; pos < end;) {
    if (!Fetch(pos)) return false;
    const std::size_t from = std::size_t(pos - blockStart_);
    const std::size_t upto = std::size_t(std::min<std::uint64_t>(end - blockStart_, blockLength_));
    if (upto <= from) break;  // the file has become shorter
    const std::size_t cut = from + TextBeforeLineEnd(block_.data() + from, upto - from);
    text.append(block_.begin() + std::ptrdiff_t(from), block_.begin() + std::ptrdiff_t(cut));
    if (text.size() >= kLongestWrite) {
      if (!Send(text)) return false;
      text.clear();
    }
    if (cut < upto) break;  // the line end
    pos = blockStart_ + upto;
  }
  return SendLine(text);
}

}  // namespace

void ConfirmPrint(ViewerState& v) {
  pc::Machine& machine = v.machine;
  Put(machine.screen, kMarkerRow, 25, "P) Print Current Document     ", colour::kYellow + kBlink,
      colour::kRed);
  machine.speaker.Beep();
  ShowPrompt(machine.screen, "Do you wish to print file : " + v.ViewedPath + ", (y/N) ?");
  if (WaitAnswer(machine.keyboard, false)) PrintDocument(v);
  machine.speaker.Beep();
  RestoreKeysRow(machine.screen);
}

void PrintDocument(ViewerState& v) {
  ShowPrompt(v.machine.screen, "Printing document : " + v.ViewedPath);
  const std::string rule(pc::kTextColumns, '-');
  const std::vector<std::string> header = {
      std::string(kTitle), "Filename  : " + v.ViewedPath,
      "File Size! : " + FormatGrouped(v.ViewedSize, kPrintedSizeWidth), "", rule, ""};
  const std::vector<std::string> trailer = {"", rule, "<EOF> End of file."};
  PrintRun run(v);
  const auto sendLines = [&](const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return run.SendLine(l); });
  };
  // Each part runs only if the one before it succeeded. The form feed goes last so that the final
  // page, trailer included, is pushed out.
  const bool done = sendLines(header) && run.SendFileLines() && sendLines(trailer) &&
                    run.Send(std::string(1, kFormFeed));
  if (done) run.EndJob();
  else run.Abandon();
}

}  // namespace pelk::viewer
