/*
 * Computes the CRC-32 of bytes in memory or of a file, one table lookup per byte, the file going
 * through in chunks.
 */
#include "platform/archive/crc32.h"

#include <array>
#include <fstream>

namespace platform {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    table[i] = value;
  }
  return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  // Inverting at both ends lets a result start the next call: "ab" gives the same value whole or
  // as "a" then "b".
  crc = ~crc;
  for (unsigned char byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::optional<std::uint32_t> FileCrc32(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::uint32_t crc = 0;
  std::array<char, 64 * 1024> buffer;
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually falls short and fails the stream, yet its gcount bytes still count.
    crc = Crc32(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())), crc);
  }
  if (in.bad()) return std::nullopt;
  return crc;
}

}  // namespace platform
