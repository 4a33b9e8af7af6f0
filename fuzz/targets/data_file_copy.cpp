// A data file's stored copy: Base64 on one line.
#include "config/data_file_encoding.h"
#include "fuzz_targets.h"

namespace fuzz {

void DataFileCopy(Input input) {
  BeginInput();
  const std::string_view text = Text(input);
  if (const auto bytes = FromBase64(text)) {
    if (FromBase64(ToBase64(*bytes)) != bytes) __builtin_trap();
  }
  (void)HexFileName(text);
}

}  // namespace fuzz
