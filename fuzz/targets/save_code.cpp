// A save code the player pastes: read as text, and its payload read as JSON
// whatever it holds (the input wrapped with a good checksum), then the values
// put into a store as an import does.
#include "core/game/save_code.h"
#include "fuzz_targets.h"
#include "platform/prefs/prefs.h"

namespace fuzz {

namespace {

void Take(const SaveCodeRead& read) {
  if (!read.state) return;
  platform::Prefs store(ScratchFolder() / "prefs.sqlite");
  SaveCode::Replace(store, *read.state);
  (void)store.Save();
  (void)SaveCode::Read(SaveCode::Make(store, read.state->appVersion));
}

}  // namespace

void SaveCodeText(Input input) {
  BeginInput();
  Take(SaveCode::Read(Text(input)));
  Take(SaveCode::Read(SaveCode::Wrap(Text(input))));
}

}  // namespace fuzz
