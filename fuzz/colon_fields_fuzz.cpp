// The text of a held game message, as a player's packet may bring it: split into its colon
// fields, its count field and triples read as the mail run reads them, joined again, and
// answered through the reply writer.
#include "fuzz/fuzz_drive.h"
#include "mail/message_fields.h"
#include "mail/qwk_reply.h"
#include "mail/tests/reply_as_defined.h"

#include <cstdlib>

using namespace pelk;

namespace {
// The keys the mail handler splits with: the new game's player, and keys no text holds.
constexpr std::string_view kKeys[] = {"PLAY=", "ZZZZZZZZZ", "MESS", ""};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc::Machine& machine = fuzz::FreshDrive();
  const std::string text = fuzz::AsText(data, size);
  PelkMainState state(machine);
  for (std::string_view key : kKeys) {
    SplitColonFields(state, text, key);
    // The views of a split hold what the store does.
    FieldViews views;
    SplitColonFieldViews(text, key, views);
    if (views.count != state.FieldCount || views.found != state.FoundField) std::abort();
    for (int n = 1; n <= views.count; ++n)
      if (views.field[n] != state.MessageFields[n]) std::abort();
    (void)FoundFieldText(state);
    (void)JoinMessageFields(state);
    (void)JoinMessageFields(state, true);
  }
  SplitColonFields(state, text, "ZZZZZZZZZ");
  for (std::string_view prefix : {"MESS", "MESS="}) {
    const int countField = FindCountField(state, prefix);
    (void)TripleCount(MessageField(state, countField));
    const int triples = TriplesHeld(state, countField);
    for (int k = 0; k < triples; ++k) {
      (void)MessageField(state, countField + 1 + 3 * k);
      (void)RecipientFlag(state, MessageField(state, countField + 2 + 3 * k));
    }
  }
  // The reply and the store it leaves are those of the reply writer's steps.
  for (std::string_view to : {"JONES", "ALL"}) {
    PelkMainState defined(machine);
    const auto wanted = testing::ReplyAsDefined(defined, "005", "SMITH", to, "SUBJECT", text);
    if (BuildReplyMessage(state, "005", "SMITH", to, "SUBJECT", text) != wanted) std::abort();
    if (!testing::SameFields(state, defined)) std::abort();
  }
  (void)MessageField(state, -1);
  (void)MessageField(state, kMaxMessageFields + 1);
  fuzz::RunReader([&] {
    const std::string file = ReplyMessageFilePath("FUZZ");
    WriteRepIdBlock(machine, file, "FUZZ");
    AppendReplyMessage(state, "005", "SMITH", "JONES", "SUBJECT", text, file);
  });
  return 0;
}
