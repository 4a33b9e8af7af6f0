#pragma once
// PopupCallback: one notification of a popup (onDisplay, onDisplayed,
// onClose, onClosed) that a caller sets. Assigning replaces what was there;
// Append (or +=) adds a call after it. Raising calls the parts in order, from
// a copy, so a part that assigns the callback anew or destroys the popup
// never pulls the running call away.
//
//   popup->onClosed = [] { ... };        // replaces
//   popup->onClosed += [] { ... };       // appends

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class PopupCallback {
 public:
  using Call = std::function<void()>;

  PopupCallback() = default;
  PopupCallback(Call call) { *this = std::move(call); }  // NOLINT: a lambda reads as a callback
  PopupCallback(std::nullptr_t) {}                       // NOLINT: so does null

  PopupCallback& operator=(Call call) {
    parts_.clear();
    return Append(std::move(call));
  }
  PopupCallback& operator=(std::nullptr_t) {
    parts_.clear();
    return *this;
  }
  PopupCallback& Append(Call call) {
    if (call) parts_.push_back(std::move(call));
    return *this;
  }
  PopupCallback& operator+=(Call call) { return Append(std::move(call)); }

  explicit operator bool() const { return !parts_.empty(); }
  void reset() { parts_.clear(); }

  // Nothing when unset.
  void operator()() const {
    if (parts_.empty()) return;
    const std::vector<Call> parts = parts_;
    for (const Call& part : parts) part();
  }

 private:
  std::vector<Call> parts_;
};
