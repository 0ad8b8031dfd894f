/*
 * Trims FieldValue in place and closes it with a backslash unless it already has one.
 */
#include "editors/normalise_directory.h"

#include "config/name_text.h"

namespace pelk {

void NormaliseDirectory(PelkMainState& state) {
  std::string value = TrimBlanks(state.FieldValue);
  // The empty test has to come first, because back() on an empty string is undefined.
  if (value.empty() || value.back() != '\\') value += '\\';
  state.FieldValue = value;
}

}  // namespace pelk
