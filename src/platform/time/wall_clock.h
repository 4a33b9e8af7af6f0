#pragma once
// The local date and time the player's device shows, and the same moment in
// UTC (no daylight-saving jumps, no zone changes). Tests set both.

#include "platform/time/date_time.h"

namespace platform {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual DateTime Now() const = 0;
  virtual DateTime UtcNow() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  DateTime Now() const override;
  DateTime UtcNow() const override;
};

class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(DateTime now = DateTime::FromParts(2024, 1, 1, 12, 0, 0)) : now_(now) {}
  DateTime Now() const override { return now_.AddSeconds(advanced_); }
  // Local time less the zone's offset (none unless set).
  DateTime UtcNow() const override { return Now().AddSeconds(-utcOffsetSeconds_); }
  void Set(DateTime now) {
    now_ = now;
    advanced_ = 0;
  }
  // Frames of a sixtieth of a second add up exactly, not rounded frame by frame.
  void Advance(double seconds) { advanced_ += seconds; }
  // The zone: local time = UTC + offset. A daylight-saving change moves it.
  void SetUtcOffset(double seconds) { utcOffsetSeconds_ = seconds; }

 private:
  DateTime now_;
  double advanced_ = 0;
  double utcOffsetSeconds_ = 0;
};

}  // namespace platform
