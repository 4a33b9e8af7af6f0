/*
 * Translates SDL events into engine calls along two paths. Handle passes pointer, wheel and
 * back-key events straight to the engine's Input, while text, backspace and return wait in queue_
 * until the engine runs the registered service, which calls Deliver. Lifecycle and quit events are
 * posted to the engine, with flags that keep repeats from being posted again. Mouse and finger
 * positions are both turned into screen pixels before they leave here.
 */
#include "app/sdl_input.h"

#include <algorithm>

#include "app/display.h"

namespace app {

using platform::PointerPhase;
using platform::Vec2;

namespace {

// Escape on a keyboard, the back button on a phone.
bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

// The service's lambda captures this, and both arguments are kept as references, so the engine and
// the display must outlive this object.
SdlInput::SdlInput(platform::Engine& engine, const Display& display) : engine_(engine), display_(display) {
  service_ = engine_.AddService("input", [this](const platform::Time&) { Deliver(); });
}

// Without this the engine would go on calling Deliver on a destroyed object.
SdlInput::~SdlInput() { engine_.RemoveService(service_); }

// SDL gives mouse positions in window units; at a scale of 2 the point (400, 300) becomes (800,
// 600).
Vec2 SdlInput::WindowToPixels(float x, float y) const {
  const float scale = display_.pixelsPerWindowUnit();
  return {x * scale, y * scale};
}

void SdlInput::Pointer(int id, Vec2 position, PointerPhase phase) {
  platform::Input& input = engine_.input();
  switch (phase) {
    case PointerPhase::Began: input.PointerDown(id, position); break;
    case PointerPhase::Ended: input.PointerUp(id, position); break;
    default: input.PointerMove(id, position); break;
  }
}

// A finger's pointer id is its slot in fingers_. With fingers in slots 0 and 1, lifting the first
// frees slot 0 for the next finger while the second keeps id 1. An unknown finger gives -1 unless
// allocate is set.
int SdlInput::FingerId(SDL_FingerID finger, bool allocate) {
  // Finger ids are stored plus one, so zero marks a free slot.
  const SDL_FingerID stored = finger + 1;
  auto found = std::find(fingers_.begin(), fingers_.end(), stored);
  if (found != fingers_.end()) {
    return static_cast<int>(found - fingers_.begin());
  }
  if (!allocate) {
    return -1;
  }
  // Freed slots are reused before the list grows, so it is never longer than the most fingers held
  // at once.
  auto free = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID{0});
  if (free == fingers_.end()) {
    free = fingers_.insert(fingers_.end(), SDL_FingerID{0});
  }
  *free = stored;
  return static_cast<int>(free - fingers_.begin());
}

void SdlInput::SetBackground(bool background) {
  // Minimising can bring a focus loss as well; only the first of the two changes the state and is
  // posted.
  if (background == background_) {
    return;
  }
  background_ = background;
  engine_.Post(background ? platform::AppEvent::Background : platform::AppEvent::Foreground);
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL makes up from touches are skipped, or one finger would act as two
      // pointers.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
        break;
      }
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A second press, or a release with no press seen, is dropped, so the mouse's downs and ups
      // strictly alternate.
      if (down == mouseDown_) {
        break;
      }
      mouseDown_ = down;
      Pointer(0, WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
              down ? PointerPhase::Began : PointerPhase::Ended);
      break;
    }
    case SDL_MOUSEMOTION:
      // Motion counts only while the button is held; hovering is not reported.
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        Pointer(0, WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                PointerPhase::Moved);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a slot, so a stray motion or lift cannot start a
      // pointer.
      const int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) {
        break;  // a finger that went down before the window saw it
      }
      // Finger positions are fractions of the window.
      const Vec2 position{event.tfinger.x * static_cast<float>(display_.width()),
                          event.tfinger.y * static_cast<float>(display_.height())};
      const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Began
                                 : event.type == SDL_FINGERUP ? PointerPhase::Ended
                                                              : PointerPhase::Moved;
      Pointer(id, position, phase);
      // The slot is freed after the Ended call, which still needs the id.
      if (event.type == SDL_FINGERUP) {
        fingers_[static_cast<size_t>(id)] = 0;
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL negates the amounts when scrolling is flipped; multiplying by -1 restores them, so
      // -1.5 becomes 1.5.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      engine_.input().Wheel(
          WindowToPixels(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
          {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      break;
    }
    case SDL_TEXTINPUT:
      queue_.push_back({.kind = Queued::Kind::Text, .text = event.text.text});
      break;
    case SDL_KEYDOWN:
      if (IsBackKey(event.key.keysym.sym)) {
        // Holding the key sends repeats; they are ignored here, whereas backspace repeats below
        // are queued and go on deleting.
        if (event.key.repeat == 0) engine_.input().KeyDown(platform::Key::Back);
      } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
        queue_.push_back({.kind = Queued::Kind::Backspace});
      } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        queue_.push_back({.kind = Queued::Kind::Submit});
      } else if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
        // A paste types the clipboard's text into the focused field.
        if (char* text = SDL_GetClipboardText(); text != nullptr) {
          queue_.push_back({.kind = Queued::Kind::Text, .text = text});
          SDL_free(text);
        }
      }
      break;
    case SDL_KEYUP:
      if (IsBackKey(event.key.keysym.sym)) engine_.input().KeyUp(platform::Key::Back);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetBackground(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetBackground(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetBackground(false);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      if (!quitPosted_) {
        quitPosted_ = true;
        engine_.Post(platform::AppEvent::Quit);
      }
      break;
    default:
      break;
  }
}

void SdlInput::Deliver() {
  // Swapping empties queue_ before any handler runs, so input queued during delivery waits for the
  // next run and cannot disturb the loop.
  delivering_.swap(queue_);
  platform::EventSystem* events = platform::EventSystem::current();
  for (const Queued& input : delivering_) {
    // With no event system there is nobody to type to, and the rest of the batch is dropped by the
    // clear below.
    if (events == nullptr) {
      break;
    }
    switch (input.kind) {
      case Queued::Kind::Text:
        events->TypeText(input.text);
        break;
      case Queued::Kind::Backspace:
        events->Backspace();
        break;
      case Queued::Kind::Submit:
        events->Submit();
        break;
    }
    // Handling an input may change which event system is current, so it is looked up again for the
    // next one.
    events = platform::EventSystem::current();
  }
  // The next swap turns this vector into queue_, so entries left here would be delivered twice.
  delivering_.clear();
}

}  // namespace app
