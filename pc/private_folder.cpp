#include "pc/private_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace pc {

PrivateFolder::PrivateFolder(const std::filesystem::path& inside, std::string_view prefix) {
  std::string pattern = ((inside.empty() ? std::filesystem::path(".") : inside) /
                         (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

// Mostly the folder is empty by now (its files moved out or renamed into place): one rmdir
// does, and only a folder with leftovers is read and emptied.
PrivateFolder::~PrivateFolder() {
  std::error_code error;
  if (!path_.empty() && rmdir(path_.c_str()) != 0) std::filesystem::remove_all(path_, error);
}

}  // namespace pc
