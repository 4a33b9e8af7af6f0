#include "platform/prefs/write_ahead_log.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

// The layout SQLite documents for its log: a 32-byte header (magic, format,
// page size, checkpoint count, two salts, a checksum of the first 24 bytes),
// then frames of a 24-byte header (page, database size after a commit or 0,
// the salts, a checksum running on from the frame before) and one page.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // the low bit says the checksum's word order
constexpr std::uint32_t kFormat = 3007000;

std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint32_t LittleEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[0];
}

struct Checksum {
  bool bigEndian = false;
  std::uint32_t s0 = 0;
  std::uint32_t s1 = 0;

  // Over pairs of 32-bit words; every size SQLite sums is a multiple of 8.
  void Add(const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      s0 += (bigEndian ? BigEndian(bytes + i) : LittleEndian(bytes + i)) + s1;
      s1 += (bigEndian ? BigEndian(bytes + i + 4) : LittleEndian(bytes + i + 4)) + s0;
    }
  }
  bool Matches(const unsigned char* stored) const { return BigEndian(stored) == s0 && BigEndian(stored + 4) == s1; }
};

bool IsPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

WriteAheadLogReport InspectWriteAheadLog(const std::filesystem::path& log) {
  using State = WriteAheadLogReport::State;
  WriteAheadLogReport report;
  std::ifstream in(log, std::ios::binary);
  if (!in) return report;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) return report;
  // SQLite writes the header in one piece with the first frame: a shorter log
  // is a write that never got going.
  if (bytes.size() < kHeaderSize) {
    report.state = State::UnfinishedWrite;
    return report;
  }

  const unsigned char* header = bytes.data();
  const std::uint32_t magic = BigEndian(header);
  const std::uint32_t pageSize = BigEndian(header + 8);
  Checksum sum{.bigEndian = (magic & 1) != 0};
  sum.Add(header, 24);
  report.state = State::Damaged;
  if ((magic & ~1U) != kMagic || BigEndian(header + 4) != kFormat || !IsPageSize(pageSize) ||
      !sum.Matches(header + 24)) {
    return report;
  }

  const std::size_t frameSize = kFrameHeaderSize + pageSize;
  const std::uint32_t salt1 = BigEndian(header + 16);
  const std::uint32_t salt2 = BigEndian(header + 20);
  bool failed = false;
  bool unfinished = (bytes.size() - kHeaderSize) % frameSize != 0;
  for (std::size_t at = kHeaderSize; at + frameSize <= bytes.size(); at += frameSize) {
    const unsigned char* frame = bytes.data() + at;
    // Other salts: frames left from before the log last started over.
    if (BigEndian(frame + 8) != salt1 || BigEndian(frame + 12) != salt2) break;
    if (failed) {
      report.commitsLost += BigEndian(frame + 4) != 0 ? 1 : 0;
      continue;
    }
    sum.Add(frame, 8);
    sum.Add(frame + kFrameHeaderSize, pageSize);
    if (sum.Matches(frame + 16)) {
      ++report.framesRead;
    } else {
      failed = true;
    }
  }
  // A frame that fails with no committed save after it is where a killed or
  // cut-off write stopped: nothing that was saved is lost.
  if (report.commitsLost == 0) report.state = failed || unfinished ? State::UnfinishedWrite : State::Whole;
  return report;
}

}  // namespace platform
