// Open files: random-access record files, binary files and sequential text files.
// Every open file registers with the FileSystem so that CloseAllFiles can close it; a file
// closed that way refuses further use with BadFileNumber. A name that is not a regular file
// on the host (a folder, FIFO or socket) is refused with PathFileAccessError before it is
// opened; a create the host refuses says why (PermissionDenied for a read-only folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/file_system.h"

namespace pc {

// Opens the host file a DOS path names with the open(2) flags given, close-on-exec; flags
// that may create the file resolve the path for creation (its folder must exist). Anything
// but a regular file is refused (PathFileAccessError) without waiting on it.
int OpenRegularHostFile(FileSystem& fs, std::string_view dosPath, int flags);

// A host file just opened, and whether the open itself changed it (made or emptied it).
struct OpenedHostFile {
  int fd;
  bool changed;
};

class OpenFile {
 public:
  virtual ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  void Close();           // writes buffers and closes; harmless when closed already
  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Length() const;  // LOF

 protected:
  OpenFile(FileSystem& fs, OpenedHostFile opened, std::string dosPath);
  int Fd() const;         // throws BadFileNumber when closed
  int FdToWrite();        // Fd, the file marked changed (once it is known to be open)
  friend class FileSystem;
  void Sync();            // fsync, of a file changed since it was opened or last synced
  FileSystem& fs_;
  int fd_;
  bool changed_;          // written (or made, or emptied) since the open or the last sync
  std::string dosPath_;
};

// OPEN ... FOR RANDOM ... LEN = recordLength. Opening creates a missing file. Records are
// numbered from 1; bytes past the end read as 0; a write past the end extends the file,
// zero-filling any gap.
class RecordFile : public OpenFile {
 public:
  RecordFile(FileSystem& fs, std::string_view dosPath, int recordLength);
  int RecordLength() const { return recordLength_; }
  void Read(std::int64_t recordNumber, std::span<std::uint8_t> out);  // out.size() <= length
  std::string ReadText(std::int64_t recordNumber);                     // whole record as text
  void Write(std::int64_t recordNumber, std::span<const std::uint8_t> data);
  // Writes data at offset within the record, leaving its other bytes as the file holds
  // them (a record past the end is zero-filled first, as Write does).
  void WriteWithin(std::int64_t recordNumber, int offset, std::span<const std::uint8_t> data);
  // Writes text as one whole record: cut to, or padded with blanks to, the record length.
  void WriteText(std::int64_t recordNumber, std::string_view data);

 private:
  int recordLength_;
};

// OPEN ... FOR BINARY, with byte positions from 0.
class BinaryFile : public OpenFile {
 public:
  enum class Mode {
    Read,        // the file must exist (FileNotFound)
    ReadWrite,   // created when missing
    Create,      // created, or emptied when it exists
  };
  BinaryFile(FileSystem& fs, std::string_view dosPath, Mode mode);
  // Reads up to out.size() bytes at pos; returns how many came (fewer at the end).
  std::size_t Read(std::uint64_t pos, std::span<std::uint8_t> out);
  void Write(std::uint64_t pos, std::span<const std::uint8_t> data);
};

// OPEN ... FOR INPUT: sequential lines. CR, CR LF and LF end a line; a last line without a
// line end is still a line. The file must exist (FileNotFound).
class TextInput : public OpenFile {
 public:
  TextInput(FileSystem& fs, std::string_view dosPath);
  bool AtEnd();                 // EOF
  std::string ReadLine();       // LINE INPUT; InputPastEnd at the end

 private:
  bool Fill();
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
};

// OPEN ... FOR OUTPUT / APPEND: lines written with CR LF.
class TextOutput : public OpenFile {
 public:
  TextOutput(FileSystem& fs, std::string_view dosPath, bool append = false);
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
};

}  // namespace pc
