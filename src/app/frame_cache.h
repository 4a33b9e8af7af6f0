#pragma once
// A cache of values by text key that forgets what no frame has asked for in a
// while. Keys are built into a reused buffer, so a frame that finds everything
// cached allocates nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace app {

template <class Value>
class FrameCache {
 public:
  // release: called for each value the cache drops.
  explicit FrameCache(std::function<void(Value&)> release = {}, std::uint64_t keepFrames = 300)
      : release_(std::move(release)), keepFrames_(keepFrames) {}
  ~FrameCache() { Clear(); }
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  // The buffer to build the next key in; Find and Insert read it.
  std::string& key() {
    key_.clear();
    return key_;
  }

  Value* Find() {
    auto found = entries_.find(key_);
    if (found == entries_.end()) {
      return nullptr;
    }
    found->second.lastUsed = frame_;
    return &found->second.value;
  }

  Value& Insert(Value value) {
    auto& entry = entries_[key_];
    if (entry.lastUsed != kNever && release_) {
      release_(entry.value);
    }
    entry = {std::move(value), frame_};
    return entry.value;
  }

  // Counts frames; now and then drops entries unused for keepFrames frames.
  void EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
      return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (frame_ - it->second.lastUsed > keepFrames_) {
        if (release_) {
          release_(it->second.value);
        }
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Clear() {
    if (release_) {
      for (auto& [key, entry] : entries_) {
        release_(entry.value);
      }
    }
    entries_.clear();
  }

  size_t size() const { return entries_.size(); }

 private:
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  struct Entry {
    Value value{};
    std::uint64_t lastUsed = kNever;
  };
  std::function<void(Value&)> release_;
  std::uint64_t keepFrames_;
  std::uint64_t frame_ = 0;
  std::string key_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace app
