#pragma once
// PopupWithoutInteraction: a popup with no buttons of its own (the download
// progress); the base of such popups.

#include "ui/framework/abstract_popup.h"

class PopupWithoutInteraction : public AbstractPopup {};
