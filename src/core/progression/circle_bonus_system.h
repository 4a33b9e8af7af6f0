#pragma once
// Bonus bubbles: from time to time a bubble appears for 10 seconds; tapped,
// it offers a speed bonus for an advert (production doubled for
// bonuses_speed_time seconds, counted down by the production tick). Every
// bubble, taken or not, makes the wait before the next one longer. The wait
// and the bonus time still to run are saved values, read and written on
// every access, so both survive restarts.
//
// The gameplay screen wires the callbacks to its bubble and popup.

#include <functional>
#include <string_view>

#include "platform/tween/tween.h"

#include "core/progression/progression_host.h"

class CircleBonusSystem {
 public:
  // The saved waits and bonus times read within 0 … this (a year of
  // seconds); NaN, negative or larger values read as 0 (logged, kept aside).
  static constexpr float kMaxSavedSeconds = 365.0F * 86400.0F;

  enum class BonusType { speed = 0, free_upgrade = 1 };

  explicit CircleBonusSystem(ProgressionHost host) : host_(host) {}
  CircleBonusSystem(const CircleBonusSystem&) = delete;
  CircleBonusSystem& operator=(const CircleBonusSystem&) = delete;
  ~CircleBonusSystem();

  BonusType bonusType = BonusType::speed;
  // Game time at which the next bubble appears. Double, so that a long run
  // keeps its resolution.
  double nextDisplayTime = 0;
  std::function<void()> onBonusReadyToAnimate;
  std::function<void()> onBonusClickedByPlayer;
  std::function<void(float)> onBonusActiveUpdate;
  std::function<void(bool)> onDisplay;

  // "bonuses_additional_frequency": the current wait between bubbles, seconds.
  float bonusesAdditionalFrequency() const;
  void bonusesAdditionalFrequency(float seconds);
  // "bonuses_speed_time": seconds of speed bonus still to run.
  float m_bonusTime() const;
  void m_bonusTime(float seconds);

  // A wait below one second (none saved yet) becomes bonuses_frequency.
  void StartSystem();
  // The next bubble is due the stored wait from now; registers the wait
  // step with the game manager's end-of-frame list (once).
  void StartBonusTimer();
  void StopBonusTimer();
  // Once the due time is reached, onBonusReadyToAnimate (every frame until
  // the timer is stopped, which the appearance step does).
  void CustomLateUpdate();
  void ChooseRandomBonus() { bonusType = BonusType::speed; }
  // true: the ring empties from 1 to 0 over kRingSeconds, telling
  // onBonusActiveUpdate each step; empty, the bubble has timed out
  // (StopSystem). false: the ring stops where it is.
  void StartAnimation(bool start);
  // The bubble was tapped: the ring stops, then onBonusClickedByPlayer.
  void OnClicked();
  // The bubble timed out: longer wait, bubble hidden, next wait started.
  void StopSystem();
  void IncreaseTimeForDisplay();
  void Display(bool show);
  void GiveSpeedBonusToUser();

  // "speed", "free_upgrade".
  static std::string_view ToString(BonusType type);

  static constexpr double kRingSeconds = 10;

 private:
  ProgressionHost host_;
  platform::TweenId ringTween_;
};
