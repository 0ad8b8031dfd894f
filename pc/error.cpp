/*
 * Gives the program's error codes their message texts and turns host errno values into those
 * codes. A failed host call goes through ThrowHostError, which picks the code with
 * ErrorCodeOfErrno and throws a DosError; its constructor joins the text from ErrorText with the
 * detail as made printable by ShownName.
 */
#include "pc/error.h"

#include <cerrno>

#include "pc/host_error.h"

namespace pc {

// A code without a case falls out of the switch and is shown by its number, as "Error " and the
// digits.
std::string ErrorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall: return "Illegal function call";
    case ErrorCode::DeviceTimeout: return "Device timeout";
    case ErrorCode::DeviceFault: return "Device fault";
    case ErrorCode::OutOfPaper: return "Out of paper";
    case ErrorCode::BadFileNumber: return "Bad file number";
    case ErrorCode::FileNotFound: return "File not found";
    case ErrorCode::BadFileMode: return "Bad file mode";
    case ErrorCode::FileAlreadyOpen: return "File already open";
    case ErrorCode::DeviceIoError: return "Device I/O error";
    case ErrorCode::FileAlreadyExists: return "File already exists";
    case ErrorCode::DiskFull: return "Disk full";
    case ErrorCode::InputPastEnd: return "Input past end of file";
    case ErrorCode::BadRecordNumber: return "Bad record number";
    case ErrorCode::BadFileName: return "Bad file name";
    case ErrorCode::TooManyFiles: return "Too many files";
    case ErrorCode::DeviceUnavailable: return "Device unavailable";
    case ErrorCode::PermissionDenied: return "Permission denied";
    case ErrorCode::DiskNotReady: return "Disk not ready";
    case ErrorCode::PathFileAccessError: return "Path/File access error";
    case ErrorCode::PathNotFound: return "Path not found";
  }
  return "Error " + std::to_string(static_cast<int>(code));
}

// Control characters become caret pairs: a carriage return, 13, plus '@', 64, is 77, so it shows
// as "^M". Going through unsigned char leaves bytes of 128 and above unchanged instead of taking
// them for control characters.
std::string ShownName(std::string_view name) {
  constexpr unsigned char kDelete = 127;
  std::string shown;
  for (char c : name) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code < ' ') {
      shown += '^';
      shown += static_cast<char>(code + '@');
    } else if (code == kDelete) {
      shown += "^?";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Only the message holds the printable form; detail_ keeps the text exactly as given.
DosError::DosError(ErrorCode code, const std::string& detail)
    : std::runtime_error(detail.empty() ? ErrorText(code)
                                        : ErrorText(code) + ": " + ShownName(detail)),
      code_(code),
      detail_(detail) {}

// Several host errors share one code, so the errno cannot be recovered from the result. A used-up
// quota (EDQUOT) and a file grown too large (EFBIG) both count as a full disk, and a value not
// listed becomes DeviceIoError.
ErrorCode ErrorCodeOfErrno(int error) {
  switch (error) {
    case ENOENT: return ErrorCode::FileNotFound;
    case ENOTDIR:
    case ELOOP: return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorCode::DiskFull;
    case EMFILE:
    case ENFILE: return ErrorCode::TooManyFiles;
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY: return ErrorCode::PathFileAccessError;
    case EEXIST: return ErrorCode::FileAlreadyExists;
    case ENAMETOOLONG:
    case EILSEQ: return ErrorCode::BadFileName;
    case EBADF: return ErrorCode::BadFileNumber;
    case ENXIO:
    case ENODEV: return ErrorCode::DeviceUnavailable;
    default: return ErrorCode::DeviceIoError;
  }
}

// Never returns. The error number is a parameter, so the code thrown does not depend on what errno
// holds by then.
void ThrowHostError(int error, const std::string& detail) {
  throw DosError(ErrorCodeOfErrno(error), detail);
}

}  // namespace pc
