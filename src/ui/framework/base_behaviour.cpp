#include "ui/framework/base_behaviour.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/engine.h"

namespace {

// A period is due once this close to it: frames of 1/60 s add up to whole
// seconds only within rounding.
constexpr double kDueTolerance = 1e-9;
// A period shorter than this would raise without end within one frame.
constexpr double kShortestPeriod = 1e-3;

// The shortest text that reads back as the value ("1", "0.1").
std::string ShortestText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, end};
}

}  // namespace

BaseBehaviour::BaseBehaviour(double rate) : repeatRate(rate), id(ShortestText(rate)) {}

void BaseBehaviour::Start() { waitedAFrame_ = false; }

void BaseBehaviour::Update() {
  if (!waitedAFrame_) {
    waitedAFrame_ = true;
    return;
  }
  const double now = platform::Engine::Current().time().time;
  if (!nextRaise_) nextRaise_ = now;
  const double period = std::max(repeatRate, kShortestPeriod);
  while (now + kDueTolerance >= *nextRaise_) {
    *nextRaise_ += period;
    loopEvent.Invoke();
  }
}
