#pragma once
// BaseBehaviour: a repeating timer on game time. One frame after it starts
// it raises `loopEvent`, then again every `repeatRate` seconds until it is
// destroyed. The due moments are counted from that first raise on the game
// clock, not from the frame that happened to reach the last one, so a
// second-long timer raises exactly once per game second however frames fall
// (several times in one frame when a frame spans several periods).

#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/event.h"

class BaseBehaviour : public platform::Component {
 public:
  explicit BaseBehaviour(double repeatRate);

  double repeatRate;
  platform::Event<> loopEvent;
  std::string id;  // the text of repeatRate unless set

 protected:
  void Start() override;
  void Update() override;

 private:
  bool waitedAFrame_ = false;
  std::optional<double> nextRaise_;
};
