/*
 * Writes the new lines to a staging file in the target's own folder and swaps it in only after all
 * files are closed, so the old text stays until then.
 */
#include "mail/text_file_replacement.h"

#include "config/close_all_files.h"
#include "pc/files.h"
#include "pc/folder_files.h"

namespace pelk {

std::string StagingNameOf(std::string_view path) {
  // A dot counts only behind the last backslash or colon: \A.B\LIST has no extension and becomes
  // \A.B\LIST.$$$.
  const std::size_t folderEnd = path.find_last_of("\\:");
  const std::size_t dot = path.rfind('.');
  const bool hasExtension =
      dot != std::string_view::npos && (folderEnd == std::string_view::npos || dot > folderEnd);
  return std::string(hasExtension ? path.substr(0, dot) : path) + ".$$$";
}

void ReplaceTextFile(pc::Machine& machine, std::string_view path,
                     const std::vector<std::string>& lines) {
  const std::string staging = StagingNameOf(path);
  RunThenCloseAllFiles(machine, [&] {
    pc::TextOutput file(machine.files, staging);
    for (const std::string& line : lines) file.WriteLine(line);
  });
  pc::ReplaceFile(machine.files, staging, path);
}

void DeleteIfPresent(pc::Machine& machine, std::string_view path) {
  if (machine.files.FileExists(path)) machine.files.DeleteFiles(path);
}

}  // namespace pelk
