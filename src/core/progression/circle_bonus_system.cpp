/*
 * Runs a repeating bonus offer: a wait, a ring that drains while the offer is open, then a longer
 * wait. The wait length is kept in saved data, while the deadline lives only in this object.
 * StartSystem must come before StartBonusTimer, because the timer reads the wait that StartSystem
 * makes sure is usable. A ring that runs out restarts the cycle through StopSystem; a click only
 * cancels the ring and notifies the listener.
 */
#include "core/progression/circle_bonus_system.h"

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_runner.h"

namespace {

const BonusSystemConfig& Config(const ProgressionHost& host) { return host.gameConfig.bonusSystemConfig; }
double GameTime() { return platform::Engine::Current().time().time; }

}  // namespace

CircleBonusSystem::~CircleBonusSystem() {
  // The late-update callback captures this object as well, so host_ must still be alive here.
  StopBonusTimer();
  // The ring's steps reach this object: it must not outlive it.
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) engine->tweens().Cancel(ringTween_);
}

float CircleBonusSystem::bonusesAdditionalFrequency() const {
  return DataManager::Get(SavedKeys::bonusesAdditionalFrequency, 0.0F, kMaxSavedSeconds);
}
void CircleBonusSystem::bonusesAdditionalFrequency(float seconds) {
  DataManager::Set(SavedKeys::bonusesAdditionalFrequency, seconds);
}
float CircleBonusSystem::m_bonusTime() const {
  return DataManager::Get(SavedKeys::bonusesSpeedTime, 0.0F, kMaxSavedSeconds);
}
void CircleBonusSystem::m_bonusTime(float seconds) { DataManager::Set(SavedKeys::bonusesSpeedTime, seconds); }

void CircleBonusSystem::StartSystem() {
  // A saved wait under one second, zero included, is replaced by the configured one; a longer wait
  // is kept.
  if (bonusesAdditionalFrequency() < 1.0F) bonusesAdditionalFrequency(Config(host_).bonuses_frequency);
}

void CircleBonusSystem::StartBonusTimer() {
  nextDisplayTime = GameTime() + bonusesAdditionalFrequency();
  // Removing first keeps a repeated start from registering this object twice.
  host_.customLateUpdate.Remove(this);
  host_.customLateUpdate.Add(this, [this] { CustomLateUpdate(); });
}

void CircleBonusSystem::StopBonusTimer() { host_.customLateUpdate.Remove(this); }

void CircleBonusSystem::CustomLateUpdate() {
  // Nothing here marks the deadline as handled: once due, the callback fires on every update until
  // the timer is stopped or restarted.
  if (GameTime() >= nextDisplayTime && onBonusReadyToAnimate) onBonusReadyToAnimate();
}

void CircleBonusSystem::StartAnimation(bool start) {
  platform::TweenRunner& tweens = platform::Engine::Current().tweens();
  // Any running ring is cancelled first, so two never drive the fill together.
  tweens.Cancel(ringTween_);
  ringTween_ = {};
  if (!start) return;
  ringTween_ = tweens.Value(&host_.owner, 1.0F, 0.0F, kRingSeconds)
                   .OnUpdate([this](float fill) {
                     if (onBonusActiveUpdate) onBonusActiveUpdate(fill);
                   })
                   .OnComplete([this] {
                     StartAnimation(false);
                     StopSystem();
                   })
                   .id();
}

void CircleBonusSystem::OnClicked() {
  StartAnimation(false);
  if (onBonusClickedByPlayer) onBonusClickedByPlayer();
}

void CircleBonusSystem::StopSystem() {
  // The wait is lengthened before StartBonusTimer reads it: a saved 60 with a configured addition
  // of 30 makes the next deadline 90 seconds away.
  IncreaseTimeForDisplay();
  Display(false);
  StartSystem();
  StartBonusTimer();
}

void CircleBonusSystem::IncreaseTimeForDisplay() {
  bonusesAdditionalFrequency(bonusesAdditionalFrequency() + Config(host_).bonuses_additional_frequency);
}

void CircleBonusSystem::Display(bool show) {
  if (onDisplay) onDisplay(show);
}

void CircleBonusSystem::GiveSpeedBonusToUser() { m_bonusTime(m_bonusTime() + Config(host_).bonuses_speed_time); }

std::string_view CircleBonusSystem::ToString(BonusType type) {
  switch (type) {
    case BonusType::speed: return "speed";
    case BonusType::free_upgrade: return "free_upgrade";
  }
  // Reached only by a value outside the listed enumerators.
  return "speed";
}
