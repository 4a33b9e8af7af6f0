#pragma once
// A save code: the whole saved state of the game as one line of text, so a
// player can move a game to another device or data folder. The code is the
// Base64 of a small header (the format's mark, its version, a 64-bit
// checksum of what follows) and the saved values as JSON.
//
// A code is untrusted input. Reading it checks, in order: its size, its
// Base64 (canonical only), the mark, the version (a newer one is refused, not
// guessed at), the checksum, the JSON and its bounds. Each failure is one
// plain message for the player; nothing is changed by a code that does not
// read. The values of a good code go into the store as they are and are read
// by the game as it reads its own save (every range checked then).
//
// The consent answer and a pending reset are this device's, not the game's:
// they are never written into a code and never taken from one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs.h"

struct SavedState {
  std::vector<platform::Prefs::Entry> entries;  // in key order
  std::string appVersion;                       // the version that wrote the code
};

struct SaveCodeRead {
  std::optional<SavedState> state;  // empty when refused
  std::string error;                // why, for the player
};

class SaveCode {
 public:
  SaveCode() = delete;

  static constexpr int kVersion = 1;
  // Bounds of a code: its text (blanks and line breaks included), its values,
  // a key, a text value. The game's own save is some 650 values and 45 KB.
  static constexpr std::size_t kMaxChars = 4u << 20;
  static constexpr std::size_t kMaxEntries = 20000;
  static constexpr std::size_t kMaxKeyBytes = 256;
  static constexpr std::size_t kMaxTextBytes = 256u << 10;

  // The code of the store's values as they are now.
  static std::string Make(const platform::Prefs& store, std::string_view appVersion);
  // The code of any payload, as Make wraps its JSON (tests and fuzzing
  // make codes of payloads the game would never write).
  static std::string Wrap(std::string_view json, int version = kVersion);
  static SaveCodeRead Read(std::string_view code);
  // Replaces every value of the store by the state's, keeping the consent
  // answer this device holds; the caller saves.
  static void Replace(platform::Prefs& store, const SavedState& state);
  // The store's code written to "save-backup-YYYYMMDD-HHMMSS.txt" (UTC; a
  // counter is added when the name is taken) in the folder; the file, or
  // nothing when it could not be written (logged).
  static std::optional<std::filesystem::path> WriteBackup(const platform::Prefs& store, std::string_view appVersion,
                                                          const std::filesystem::path& folder);
};
