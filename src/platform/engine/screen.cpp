/*
 * Getter and setter share one function-local static, which starts at 1080 × 1920.
 */
#include "platform/engine/screen.h"

namespace platform {
namespace {

Vec2& Stored() {
  static Vec2 size{1080, 1920};
  return size;
}

}  // namespace

Vec2 Screen::Size() { return Stored(); }
void Screen::SetSize(Vec2 pixels) { Stored() = pixels; }

}  // namespace platform
