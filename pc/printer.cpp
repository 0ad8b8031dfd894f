#include "pc/printer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pc/host_process.h"

namespace pc {

namespace {

constexpr std::string_view kFilePrefix = "file:";

// Each job goes to a print command on its standard input. The job is gathered first and
// handed over whole at its end, from a memory file, so that a command that stops reading
// can neither block nor break the program. The job is kept until a run of the command has
// taken it (ended with status 0): a failed or timed-out run can be repeated with all of it.
class CommandPrinter : public Printer {
 public:
  CommandPrinter(std::vector<std::string> command, std::chrono::milliseconds timeLimit)
      : command_(std::move(command)), timeLimit_(timeLimit) {}

  PrinterStatus Write(std::string_view bytes) override {
    job_.append(bytes);
    return PrinterStatus::Ok;
  }

  PrinterStatus EndJob() override {
    int input = memfd_create("pelk-print-job", MFD_CLOEXEC);
    if (input < 0) return PrinterStatus::Failure;
    bool ready = WriteWhole(input, job_) && lseek(input, 0, SEEK_SET) == 0;
    int status = -1;
    if (ready) {
      HostCommand run;
      run.program = command_.front();
      run.arguments = command_;
      run.input = input;  // the command's own messages go nowhere: the screen is the program's
      run.timeLimit = timeLimit_;
      status = RunHostCommand(run);
    }
    close(input);
    if (status != 0) return PrinterStatus::Failure;
    job_.clear();
    return PrinterStatus::Ok;
  }

  void AbandonJob() override { job_.clear(); }

 private:
  std::vector<std::string> command_;
  std::chrono::milliseconds timeLimit_;
  std::string job_;
};

// Appends every job to a host file.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override {
    if (fd_ >= 0) close(fd_);
  }

  PrinterStatus Write(std::string_view bytes) override {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return PrinterStatus::NotReady;
    struct stat before;
    if (fstat(fd_, &before) != 0) return PrinterStatus::Failure;
    if (WriteWhole(fd_, bytes)) return PrinterStatus::Ok;
    // A failed write leaves nothing behind, so that a retry repeats exactly this write.
    if (ftruncate(fd_, before.st_size) != 0) {
    }
    return PrinterStatus::Failure;
  }

  PrinterStatus EndJob() override {
    if (fd_ < 0) return PrinterStatus::Ok;
    bool ok = fsync(fd_) == 0 || errno == EINVAL;
    ok = close(fd_) == 0 && ok;
    fd_ = -1;
    return ok ? PrinterStatus::Ok : PrinterStatus::Failure;
  }

  // Every write has reached the file already: what is there stays.
  void AbandonJob() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while ((start = text.find_first_not_of(" \t", start)) != std::string_view::npos) {
    std::size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

}  // namespace

std::unique_ptr<Printer> MakePrinter(const std::string& setting, std::chrono::milliseconds timeLimit) {
  if (setting.starts_with(kFilePrefix))
    return std::make_unique<FilePrinter>(setting.substr(kFilePrefix.size()));
  std::vector<std::string> command = SplitAtBlanks(setting);
  if (command.empty()) command.push_back("lp");
  return std::make_unique<CommandPrinter>(std::move(command), timeLimit);
}

}  // namespace pc
