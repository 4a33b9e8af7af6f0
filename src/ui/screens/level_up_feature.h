#pragma once
// The gameplay screen's side of the level bar: the level system wired to the
// bar on screen, and the popup a full bar opens.
//
// The bar last started is the one the popup's claims start again; every
// claim is a core move (ClaimLevelReward, ClaimLevelRewardForAdvert), so a
// full bar pays once whichever button or advert answers it.

class LevelUpComponents;

// With the level bar switched off in the configuration, hides the bar and
// does nothing else. Otherwise the bar shows the level and fills, its look
// becomes the full one when the bar is full, and its button opens the popup.
void StartLevelUpMechanismIfEnableInConfig(LevelUpComponents& bar);

// The level-up popup with the rewards of this moment, kept while it stays
// open. The plain claim pays and closes it; the advert's button shows an
// advert whose reward pays the multiplied amount and closes it (also when the
// popup has gone meanwhile), or, with no advert, the no-advert notice while
// the popup stays open. Nothing opens unless the bar is on and full.
void DisplayLevelUpPopup();
