// Reading and writing the mail-run list.
#include "mail/mail_run_file.h"

#include "config/close_all_files.h"
#include "config/name_text.h"
#include "mail/text_file_replacement.h"
#include "pc/files.h"

namespace pelk {

namespace {

// Keeps the list of BBS ids waiting for a mail run as one line of text. ReadMailRunList consumes
// the list, since it deletes the file, so ids that are still to be run must be put back with
// WriteMailRunList.
std::string FirstInputItem(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line = line.substr(start);
  if (line.front() == '"') {
    line = line.substr(1);
    // Without a closing quote, find gives npos and the rest of the line is taken.
    return std::string(line.substr(0, line.find('"')));
  }
  return TrimTrailingBlanks(line.substr(0, line.find(',')));
}

}  // namespace

std::string ReadMailRunList(pc::Machine& machine) {
  const std::string item = RunThenCloseAllFiles(machine, [&] {
    pc::TextInput file(machine.files, kMailRunFilePath);
    return file.AtEnd() ? std::string() : FirstInputItem(file.ReadLine());
  });
  return item;
}

bool MailRunListNames(std::string_view item, std::string_view id) {
  const std::string wanted = UpperCaseLetters(TrimBlanks(id));
  // An empty id would be found in any text, so it is refused first.
  return !wanted.empty() && item.find(wanted) != std::string_view::npos;
}

void WriteMailRunList(pc::Machine& machine, const std::vector<std::string>& ids) {
  if (ids.empty()) {
    DeleteIfPresent(machine, kMailRunFilePath);
    return;
  }
  std::string line;
  for (const std::string& id : ids) line += (line.empty() ? "" : " ") + id;
  ReplaceTextFile(machine, kMailRunFilePath, {line});
}

}  // namespace pelk
