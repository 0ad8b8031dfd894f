// Which records a reader takes: PELKMAIN's live rule and the keep rule of the gallery and
// the checker.
#include <string_view>

#include "config/config_file.h"

namespace pelk {

namespace {
constexpr char kLiveFlag = 'N';
constexpr char kDeletedFlag = 'Y';
// The kinds whose deleted records the gallery and the checker drop.
constexpr std::string_view kDroppedWhenDeleted = "BCEIR";
}  // namespace

bool IsLiveEntry(const ConfigRecord& record, char kind) {
  return record.Kind == kind && record.Flag() == kLiveFlag;
}

bool IsKeptRecord(const ConfigRecord& record) {
  const bool droppable = kDroppedWhenDeleted.find(record.Kind) != std::string_view::npos;
  return !(droppable && record.Flag() == kDeletedFlag);
}

}  // namespace pelk
