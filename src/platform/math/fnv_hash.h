#pragma once
// A running 64-bit FNV-1a hash of plain values: how a renderer tells that a
// frame would look exactly as the last one did, without keeping a copy of it.
// Values are hashed by their bytes, so only types without padding belong
// here (floats, ints, the math types, pointers).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class FnvHash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof(value));
  }
  // The text and its length, so "ab" + "c" and "a" + "bc" differ.
  void Text(std::string_view text) {
    Bytes(text.data(), text.size());
    Value(text.size());
  }

  // Never 0, so 0 can stand for "nothing drawn yet".
  std::uint64_t value() const { return hash_ == 0 ? 1 : hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace platform
