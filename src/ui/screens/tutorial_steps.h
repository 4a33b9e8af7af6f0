#pragma once
// The tutorial's seven steps in play order, each with the state it stands
// for and the state that follows it:
//   TutorialForCellGeneration    the leg bones' add button, until they hold 2 cells
//   TutorialForFreeCells         the free-cell button, one tap
//   TutorialForDNAUpgradePanel   the DNA button, which opens the DNA upgrade screen
//   TutorialForDNAUpgradeButton  the regeneration track's first upgrade there
//   TutorialForTimeTravelPanel   the time-travel button, which opens its popup
//   TutorialForTimeTravelButton  the popup's free jump
//   TutorialEnd                  done at once

#include <memory>
#include <vector>

#include "ui/screens/tutorial_manager.h"

std::vector<std::unique_ptr<TutorialBase>> MakeTutorialSteps(TutorialManager& manager);
