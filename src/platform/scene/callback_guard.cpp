/*
 * Turns an exception caught from game code into one error line made of the callback's name, a
 * description of the object when there is one, and the exception's text.
 */
#include "platform/scene/callback_guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log/log.h"
#include "platform/scene/event.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

std::string ErrorText(std::exception_ptr error) {
  try {
    // Rethrowing is the standard way to look inside an exception_ptr; it must not be null.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled text is allocated with malloc, so free has to release it. On failure the raw
  // name is used instead.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string Describe(const Object& object) {
  if (const auto* go = dynamic_cast<const GameObject*>(&object)) return go->path();
  if (const auto* component = dynamic_cast<const Component*>(&object)) {
    // typeid on the dereferenced component yields its most derived class, not Component.
    return component->gameObject().path() + " (" + TypeName(typeid(*component)) + ")";
  }
  return TypeName(typeid(object));
}

void LogCallbackError(std::string_view callback, const Object* where, std::exception_ptr error) {
  std::string message(callback);
  // Describe reads the object, so callers pass null once it is destroyed.
  if (where != nullptr) message += " of " + Describe(*where);
  message += " failed: " + ErrorText(error);
  Log::Error("ENGINE", message);
}

namespace detail {

void LogEventHandlerError(std::string_view what, std::exception_ptr error) {
  LogCallbackError(what, nullptr, error);
}

}  // namespace detail
}  // namespace platform
