#pragma once
// CRC-32 as zip and PNG use it (reflected polynomial 0xEDB88320): the
// checksum an archive request may name for the downloaded file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
// The file's CRC-32; nothing when it cannot be read.
std::optional<std::uint32_t> FileCrc32(const std::filesystem::path& file);

}  // namespace platform
