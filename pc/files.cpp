#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "pc/error.h"
#include "pc/fault_injector.h"
#include "pc/host_error.h"

namespace pc {

namespace {

constexpr int kMaxRecordLength = 32767;
constexpr std::size_t kReadChunk = 64 * 1024;

// Opens the host file a DOS path names. Modes that may create a file resolve the path for
// creation (its folder must exist); the others need the file itself. The open has changed
// the file when it made it or emptied it.
OpenedHostFile OpenHost(FileSystem& fs, std::string_view dosPath, int flags) {
  CountFileOperation(dosPath);
  bool creates = (flags & O_CREAT) != 0;
  const HostLocation at = creates ? fs.LocateForCreate(dosPath) : fs.LocateExisting(dosPath);
  const char* host = at.host.c_str();
  // A FIFO would wait for its other end for ever: anything but a regular file is refused
  // before it is opened, and the open itself does not wait should one appear meanwhile.
  const bool existed = at.Reached();
  if (existed && !S_ISREG(at.target.st_mode))
    throw DosError(ErrorCode::PathFileAccessError, std::string(dosPath));
  int fd = open(host, flags | O_CLOEXEC | O_NONBLOCK, 0666);
  int error = errno;
  // A read-only file can still be read through a read/write open; when that fails too (the
  // file is missing and may not be made), the first refusal is the cause.
  if (fd < 0 && (error == EACCES || error == EROFS) && (flags & O_ACCMODE) == O_RDWR &&
      (flags & O_TRUNC) == 0)
    fd = open(host, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && (error == ENXIO || errno == ENXIO))  // a socket, or a FIFO nobody reads
    throw DosError(ErrorCode::PathFileAccessError, std::string(dosPath));
  if (fd < 0) ThrowHostError(error, std::string(dosPath));
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    throw DosError(ErrorCode::PathFileAccessError, std::string(dosPath));
  }
  // F_SETFL takes the status flags only: this drops the O_NONBLOCK of the open, nothing else.
  fcntl(fd, F_SETFL, flags);
  return {fd, (flags & O_TRUNC) != 0 || (creates && !existed)};
}

OpenedHostFile OpenRecords(FileSystem& fs, std::string_view dosPath, int recordLength) {
  if (recordLength < 1 || recordLength > kMaxRecordLength)
    throw DosError(ErrorCode::IllegalFunctionCall, std::string(dosPath));
  return OpenHost(fs, dosPath, O_RDWR | O_CREAT);
}

// ReadWrite keeps existing contents. The O_TRUNC of Create also rules out the read-only fallback
// in OpenHost.
int BinaryFlags(BinaryFile::Mode mode) {
  switch (mode) {
    case BinaryFile::Mode::Read: return O_RDONLY;
    case BinaryFile::Mode::ReadWrite: return O_RDWR | O_CREAT;
    case BinaryFile::Mode::Create: return O_RDWR | O_CREAT | O_TRUNC;
  }
  return O_RDONLY;
}

// A write refused because the file was opened for reading only is a permission failure.
[[noreturn]] void ThrowWriteError(int error, const std::string& dosPath) {
  ThrowHostError(error == EBADF ? EACCES : error, dosPath);
}

// pread may deliver less than asked, so the loop goes on until out is full or the file ends. A
// short count therefore means end of file.
std::size_t ReadAt(int fd, std::uint64_t pos, std::span<std::uint8_t> out, const std::string& dosPath) {
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t got = pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(pos + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowHostError(errno, dosPath);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void WriteAt(int fd, std::uint64_t pos, std::span<const std::uint8_t> data, const std::string& dosPath) {
  CountFileOperation(dosPath);
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t put = pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(pos + done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowWriteError(errno, dosPath);
    done += static_cast<std::size_t>(put);
  }
}

void WriteAll(int fd, std::string_view data, const std::string& dosPath) {
  CountFileOperation(dosPath);
  while (!data.empty()) {
    ssize_t put = write(fd, data.data(), data.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowWriteError(errno, dosPath);
    data.remove_prefix(static_cast<std::size_t>(put));
  }
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

int OpenRegularHostFile(FileSystem& fs, std::string_view dosPath, int flags) {
  return OpenHost(fs, dosPath, flags).fd;
}

// --- OpenFile ----------------------------------------------------------------------------

OpenFile::OpenFile(FileSystem& fs, OpenedHostFile opened, std::string dosPath)
    : fs_(fs), fd_(opened.fd), changed_(opened.changed), dosPath_(std::move(dosPath)) {
  fs_.Register(this);
}

OpenFile::~OpenFile() {
  // An exception must not leave a destructor. A caller that needs to know of a close failure calls
  // Close() first.
  try {
    Close();
  } catch (const DosError&) {
  }
}

void OpenFile::Close() {
  if (fd_ < 0) return;
  fs_.Unregister(this);
  // The object counts as closed before close() runs, so a failure cannot lead to a second close of
  // the same number.
  int fd = fd_;
  fd_ = -1;
  // Linux releases the descriptor even when close reports EINTR; trying again could hit a number
  // already reused.
  if (close(fd) != 0 && errno != EINTR) ThrowHostError(errno, dosPath_);
}

std::uint64_t OpenFile::Length() const {
  struct stat info;
  if (fstat(Fd(), &info) != 0) ThrowHostError(errno, dosPath_);
  return static_cast<std::uint64_t>(info.st_size);
}

int OpenFile::Fd() const {
  if (fd_ < 0) throw DosError(ErrorCode::BadFileNumber, dosPath_);
  return fd_;
}

int OpenFile::FdToWrite() {
  int fd = Fd();
  changed_ = true;
  return fd;
}

void OpenFile::Sync() {
  if (!changed_) return;  // nothing of it to write to disk
  CountFileOperation(dosPath_);
  if (fsync(Fd()) != 0 && errno != EINVAL && errno != EROFS) ThrowHostError(errno, dosPath_);
  changed_ = false;
}

// --- RecordFile --------------------------------------------------------------------------

RecordFile::RecordFile(FileSystem& fs, std::string_view dosPath, int recordLength)
    : OpenFile(fs, OpenRecords(fs, dosPath, recordLength), std::string(dosPath)),
      recordLength_(recordLength) {}

namespace {

// Gives the byte offset of a record: number 3 with length 128 starts at (3 - 1) * 128 = 256. A
// buffer longer than a record is refused because it would run into the next one; a shorter one is
// fine.
std::uint64_t RecordStart(std::int64_t recordNumber, int recordLength, std::size_t size,
                          const std::string& dosPath) {
  if (recordNumber < 1) throw DosError(ErrorCode::BadRecordNumber, dosPath);
  if (size > static_cast<std::size_t>(recordLength))
    throw DosError(ErrorCode::IllegalFunctionCall, dosPath);
  return static_cast<std::uint64_t>(recordNumber - 1) * static_cast<std::uint64_t>(recordLength);
}

}  // namespace

// A record wholly past the end comes back as zeros, and the file does not grow.
void RecordFile::Read(std::int64_t recordNumber, std::span<std::uint8_t> out) {
  std::uint64_t start = RecordStart(recordNumber, recordLength_, out.size(), dosPath_);
  std::size_t got = ReadAt(Fd(), start, out, dosPath_);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), 0);  // past the end
}

std::string RecordFile::ReadText(std::int64_t recordNumber) {
  std::string text(static_cast<std::size_t>(recordLength_), '\0');
  Read(recordNumber, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
  return text;
}

void RecordFile::Write(std::int64_t recordNumber, std::span<const std::uint8_t> data) {
  WriteWithin(recordNumber, 0, data);
}

void RecordFile::WriteWithin(std::int64_t recordNumber, int offset,
                             std::span<const std::uint8_t> data) {
  std::uint64_t start = RecordStart(recordNumber, recordLength_, data.size(), dosPath_);
  if (offset < 0 || data.size() > static_cast<std::size_t>(recordLength_ - offset))
    throw DosError(ErrorCode::IllegalFunctionCall, dosPath_);
  int fd = FdToWrite();
  WriteAt(fd, start + static_cast<std::uint64_t>(offset), data, dosPath_);
  // The file always ends on a whole record; a gap before it reads as zeros. A write that
  // reaches the record's end has made it so already.
  std::uint64_t end = start + static_cast<std::uint64_t>(recordLength_);
  if (static_cast<std::size_t>(offset) + data.size() < static_cast<std::size_t>(recordLength_) &&
      Length() < end && ftruncate(fd, static_cast<off_t>(end)) != 0)
    ThrowWriteError(errno, dosPath_);
}

void RecordFile::WriteText(std::int64_t recordNumber, std::string_view data) {
  std::string record(data.substr(0, static_cast<std::size_t>(recordLength_)));
  // Padding to full length overwrites what a longer earlier text left in the record.
  record.resize(static_cast<std::size_t>(recordLength_), ' ');
  Write(recordNumber, Bytes(record));
}

// --- BinaryFile --------------------------------------------------------------------------

BinaryFile::BinaryFile(FileSystem& fs, std::string_view dosPath, Mode mode)
    : OpenFile(fs, OpenHost(fs, dosPath, BinaryFlags(mode)), std::string(dosPath)) {}

// Unlike RecordFile::Read, this leaves the part of out past the returned count untouched.
std::size_t BinaryFile::Read(std::uint64_t pos, std::span<std::uint8_t> out) {
  return ReadAt(Fd(), pos, out, dosPath_);
}

void BinaryFile::Write(std::uint64_t pos, std::span<const std::uint8_t> data) {
  WriteAt(FdToWrite(), pos, data, dosPath_);
}

// --- TextInput ---------------------------------------------------------------------------

TextInput::TextInput(FileSystem& fs, std::string_view dosPath)
    : OpenFile(fs, OpenHost(fs, dosPath, O_RDONLY), std::string(dosPath)) {}

bool TextInput::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  // Read into a chunk of its own: growing the buffer first would clear the whole chunk
  // for every read, the last (empty) one included.
  char chunk[kReadChunk];
  ssize_t got;
  do {
    got = read(Fd(), chunk, kReadChunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowHostError(errno, dosPath_);
  buffer_.append(chunk, static_cast<std::size_t>(got));
  if (got == 0) eof_ = true;
  return got > 0;
}

bool TextInput::AtEnd() {
  // Called for its check alone: a closed file throws even if buffered text remains.
  Fd();
  while (pos_ >= buffer_.size())
    if (!Fill()) return true;
  return false;
}

std::string TextInput::ReadLine() {
  if (AtEnd()) throw DosError(ErrorCode::InputPastEnd, dosPath_);
  std::string line;
  for (;;) {
    std::size_t end = buffer_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
      // The line goes on in the next chunk; its first part is saved here because Fill drops it
      // from the buffer.
      line.append(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      if (!Fill()) return line;  // a last line without a line end
      continue;
    }
    line.append(buffer_, pos_, end - pos_);
    // Noted before Fill can shift the buffer. If a chunk ends in "AB\r", Fill drops those bytes,
    // pos_ becomes 0 and an LF found there is skipped.
    bool cr = buffer_[end] == '\r';
    pos_ = end + 1;
    // CR LF is one line end, also when the LF comes in the next chunk.
    if (cr && pos_ >= buffer_.size()) Fill();
    if (cr && pos_ < buffer_.size() && buffer_[pos_] == '\n') ++pos_;
    return line;
  }
}

// --- TextOutput --------------------------------------------------------------------------

TextOutput::TextOutput(FileSystem& fs, std::string_view dosPath, bool append)
    : OpenFile(fs, OpenHost(fs, dosPath, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC)),
               std::string(dosPath)) {}

void TextOutput::Write(std::string_view text) {
  WriteAll(FdToWrite(), text, dosPath_);
}

void TextOutput::WriteLine(std::string_view text) {
  // Text and line end are joined so that they go out in one Write.
  Write(std::string(text) + "\r\n");
}

}  // namespace pc
