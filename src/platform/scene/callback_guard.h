#pragma once
// One authoring error never takes the game down: every callback the engine
// makes (component callbacks, routines, tweens, services, events) runs through
// Guarded, which writes an escaping exception to the engine log with the
// object's path and lets the frame go on.

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

class GameObject;
class Object;

// "Update of Canvas/Popup/Ok (ButtonView) failed: <what>" under module ENGINE.
void LogCallbackError(std::string_view callback, const Object* where, std::exception_ptr error);

// The readable name of a type ("platform::Transform").
std::string TypeName(const std::type_info& type);

// Where an object sits, for messages: a game object's path, a component's
// path and type.
std::string Describe(const Object& object);

template <class F>
bool Guarded(std::string_view callback, const Object* where, F&& f) noexcept {
  try {
    f();
    return true;
  } catch (...) {
    LogCallbackError(callback, where, std::current_exception());
    return false;
  }
}

}  // namespace platform
