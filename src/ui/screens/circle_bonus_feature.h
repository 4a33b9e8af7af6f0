#pragma once
// The gameplay screen's side of the bonus bubbles: the bonus system wired to
// the bubble on screen, the bubble's appearance and tap, and the speed bonus
// popup a tapped bubble opens.
//
// The bubble last started is the one the popup's answers start again. While
// the bubble shows no wait runs; while the popup is open nothing runs at
// all: its answer (declined, or an advert watched) starts the next, longer
// wait. The offer is answered once: an advert's reward after a decline pays
// nothing.

class CircleBonusComponents;

// With the bubbles switched off in the configuration, hides the bubble and
// does nothing else. Otherwise the bubble is hidden, its button taps the
// bonus system, and the wait for the next bubble starts from now.
void StartCircleBonusSystemIfEnableInConfig(CircleBonusComponents& bubble);

// The speed bonus popup: button 1 declines, button 2 shows an advert whose
// reward gives the speed bonus and tells the player so in a message box; with
// no advert, the no-advert notice while the popup stays open.
void DisplayCircleBonusPopupForSpeed();
