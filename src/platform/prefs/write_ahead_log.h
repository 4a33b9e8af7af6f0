#pragma once
// What SQLite will make of a database's write-ahead log when it opens it. It
// replays the frames whose checksums chain from the log's header and stops,
// without a word, at the first that does not: one damaged frame drops every
// save written after it. Reading the log first lets the store say so.

#include <cstdint>
#include <filesystem>

namespace platform {

struct WriteAheadLogReport {
  enum class State {
    Absent,          // no log, or one with nothing in it
    Whole,           // every frame of the log's current generation reads
    UnfinishedWrite,  // only the frames of a write that never committed fail
    Damaged,         // the header, or a frame with committed saves after it, fails
  };
  State state = State::Absent;
  std::uint32_t framesRead = 0;   // frames SQLite will replay
  std::uint32_t commitsLost = 0;  // committed saves past the first frame that fails
};

// A log that cannot be read at all counts as absent: SQLite reports that itself.
WriteAheadLogReport InspectWriteAheadLog(const std::filesystem::path& log);

}  // namespace platform
