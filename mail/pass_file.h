// A file of one pass over records: found and opened at its first use and kept open across
// the records of the pass, so that its DOS path is resolved once rather than for every
// record; opened again only when something closed all files in between. Every read and
// write still goes to the file as it is then.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace pelk {

template <typename File>
class PassFile {
 public:
  explicit PassFile(std::function<std::unique_ptr<File>()> open) : open_(std::move(open)) {}

  File& Get() {
    if (!file_ || !file_->IsOpen()) {
      file_.reset();
      file_ = open_();
      ++opens_;
    }
    return *file_;
  }
  // How many times Get has opened the file: what was read before a new open may be stale.
  int Opens() const { return opens_; }
  // Closes the file (its own close, not the closing of all files); harmless when closed.
  void Close() { file_.reset(); }
  bool Used() const { return file_ != nullptr; }

 private:
  std::function<std::unique_ptr<File>()> open_;
  std::unique_ptr<File> file_;
  int opens_ = 0;
};

}  // namespace pelk
