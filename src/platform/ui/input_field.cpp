/*
 * Keeps the text and focus of a one-line input field. Typed, deleted and assigned text all pass
 * through Set, which applies the limit, stores the result, updates what is shown and only then
 * raises the change event. Typing and deleting work only while the field is focused, and losing
 * focus raises the end-edit event.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text cut to `limit` code points (0: uncut).
std::string Limit(std::string text, int limit) {
  if (limit <= 0) return text;
  int points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // The first byte of the code point after the last allowed one marks the cut, so no character
    // is split: with limit 2, "aéb" is cut at byte 3.
    if (points++ == limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

void InputField::SetText(std::string_view text) { Set(std::string(text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(std::string(text), false); }

void InputField::Set(std::string text, bool notify) {
  text = Limit(std::move(text), characterLimit);
  // Compared after the limit is applied, so typing into a full field raises no event.
  const bool changed = text != text_;
  text_ = std::move(text);
  Refresh();
  if (changed && notify) onValueChanged.InvokeIsolated("input field change", text_);
}

void InputField::Refresh() {
  if (Text* shown = textComponent.get()) shown->text = text_;
  if (Text* hint = placeholder.get()) hint->gameObject().SetActive(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection changes, so a call back into this method returns at once.
  focused_ = false;
  if (EventSystem* events = EventSystem::current(); events != nullptr && events->selected() == this) {
    events->SetSelected(nullptr);
  }
  onEndEdit.InvokeIsolated("input field end edit", text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::Type(std::string_view utf8) {
  if (!focused_) return;
  std::string typed;
  for (const char c : utf8) {
    if (c == '\n' || c == '\r') {
      // Stored before the edit ends, so onEndEdit carries the characters ahead of the break; those
      // after it are dropped.
      if (!typed.empty()) Set(text_ + typed, true);
      DeactivateInputField();
      return;
    }
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
  }
  if (!typed.empty()) Set(text_ + typed, true);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  std::size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(text_[end])) --end;
  Set(text_.substr(0, end), true);
}

}  // namespace platform
