// Errors of the machine: file, directory, device and call failures, each with the
// code and the text a user of the original PC saw.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pc {

enum class ErrorCode : int {
  IllegalFunctionCall = 5,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  BadRecordNumber = 63,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// The user-visible text of an error code ("File not found", "Path not found", ...).
std::string ErrorText(ErrorCode code);

// A name as messages show it: each control byte (codes 0-31 and 127) as "^" and the letter
// that types it ("^Z" for code 26, "^?" for 127), so that a name never sends control codes
// to the screen or terminal the message goes to.
std::string ShownName(std::string_view name);

// A failed operation of the machine. what() is "<text>" or "<text>: <detail>", the detail
// shown by ShownName; Detail() keeps it as given.
class DosError : public std::runtime_error {
 public:
  DosError(ErrorCode code, const std::string& detail = {});
  ErrorCode Code() const { return code_; }
  const std::string& Detail() const { return detail_; }

 private:
  ErrorCode code_;
  std::string detail_;
};

// Thrown to end the running program with an exit status (the key script ran out, the
// window was closed, a program chose to end). RunProgram catches it.
class ProgramEnd {
 public:
  explicit ProgramEnd(int status, std::string message = {})
      : status_(status), message_(std::move(message)) {}
  int Status() const { return status_; }
  const std::string& Message() const { return message_; }

 private:
  int status_;
  std::string message_;
};

}  // namespace pc
