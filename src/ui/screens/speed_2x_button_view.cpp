/*
 * Shows the live 2x timer on the button: Init() builds the offer text from the config, and
 * LoopPerSec() puts it back whenever the timer is not running.
 */
#include "ui/screens/speed_2x_button_view.h"

#include <cmath>

#include "core/game/game_manager.h"

std::string Speed2xButtonView::OfferText(int boostSeconds) {
  if (boostSeconds % 60 == 0) return "FOR " + std::to_string(boostSeconds / 60) + " MIN";
  return "FOR " + std::to_string(boostSeconds) + " SEC";
}

std::string Speed2xButtonView::RemainingText(float seconds) {
  const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  // The second modulo drops the hours: 3725 seconds make 62 minutes, kept as 2, with 5 seconds
  // over, so the text is "2 m:5 s".
  const long long minutes = whole / 60 % 60;
  const long long rest = whole % 60;
  if (minutes > 0) return std::to_string(minutes) + " m:" + std::to_string(rest) + " s";
  return std::to_string(rest) + " sec";
}

void Speed2xButtonView::Init() {
  if (title) title->text = "2X";
  defaultText = OfferText(GameManager::Live().Config().speed2XConfig.increase_timer_value_by_for_2x);
}

void Speed2xButtonView::LoopPerSec() {
  const float timer = GameManager::Live().Database().gameData.timerFor2xValue;
  const bool running = timer > 0;
  if (button) button->interactable = !running;
  if (adImage) adImage->SetActive(!running);
  if (desciption) desciption->text = running ? RemainingText(timer) : defaultText;
}
