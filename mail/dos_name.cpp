#include "mail/dos_name.h"

#include "pc/file_system.h"

namespace pelk {

// A short DOS name without an extension: the PC layer's own rule for 8.3 names.
bool IsDosFileName(std::string_view name) {
  return name.find('.') == std::string_view::npos && pc::IsValidShortName(name);
}

}  // namespace pelk
