/*
 * Parses a script of steps and plays it against the running app. The constructor reads the whole
 * file, so a malformed line is refused before any step has run. AfterFrame then works through the
 * steps, with next_ as the current one and phase_ as its progress: it goes straight on while steps
 * complete, and returns Running when one needs another frame. Clicks travel through SDL's event
 * queue, the way real mouse input does.
 */
#include "app/drive_script.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/app.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace app {

namespace {

std::optional<DriveScript::Step::Kind> KindOf(const std::string& word) {
  using Kind = DriveScript::Step::Kind;
  if (word == "wait-for") return Kind::WaitFor;
  if (word == "click") return Kind::Click;
  if (word == "frames") return Kind::Frames;
  if (word == "print") return Kind::Print;
  if (word == "shot") return Kind::Shot;
  return std::nullopt;
}

void PushButton(Uint32 type, platform::Vec2 at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  // SDL's button events carry whole window coordinates, so the point is rounded to the nearest.
  event.button.x = static_cast<Sint32>(std::lround(at.x));
  event.button.y = static_cast<Sint32>(std::lround(at.y));
  SDL_PushEvent(&event);
}

// A press at the drawn centre would reach the object's own press handler
// (nothing over it takes the press, no one holds input); an object that
// takes no presses only needs to be drawn.
bool Reachable(const platform::GameObject& object, const platform::Rect& drawn) {
  const platform::PointerHandler* own = platform::EventSystem::PressHandlerOf(object);
  if (own == nullptr) return true;
  platform::EventSystem* events = platform::EventSystem::current();
  return events != nullptr && events->PressTargetAt(drawn.center()) == own;
}

}  // namespace

DriveScript::DriveScript(const std::filesystem::path& file) : file_(file) {
  std::ifstream in(file);
  if (!in) throw std::invalid_argument("--drive: cannot read " + file.string());
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line);
    std::string word;
    // Blank lines and lines starting with # are skipped but still counted, so an error names the
    // line as an editor shows it.
    if (!(words >> word) || word.starts_with('#')) continue;
    const auto fail = [&](const std::string& why) {
      throw std::invalid_argument("--drive: " + file.string() + ":" + std::to_string(number) + ": " + why);
    };
    const std::optional<Step::Kind> kind = KindOf(word);
    if (!kind) fail("unknown step '" + word + "' (wait-for, click, frames, print, shot)");
    Step step{.kind = *kind, .argument = {}, .frames = 0, .line = number};
    // The rest of the line is one argument, so names may contain spaces: "click New Game" looks
    // for "New Game". Trailing spaces count as part of it.
    std::getline(words >> std::ws, step.argument);
    if (step.argument.empty()) fail(word + " needs an argument");
    if (step.kind == Step::Kind::Frames) {
      const char* end = step.argument.data() + step.argument.size();
      const auto [at, error] = std::from_chars(step.argument.data(), end, step.frames);
      // The number must take up the whole argument: "12x" stops before the end and is refused, as
      // is "0".
      if (error != std::errc() || at != end || step.frames < 1 || step.frames > kMaxWaitFrames) {
        fail("frames takes a whole number from 1 to " + std::to_string(kMaxWaitFrames));
      }
    }
    steps_.push_back(std::move(step));
  }
}

DriveScript::Status DriveScript::AfterFrame(App& app, std::ostream& out, std::ostream& err) {
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    const auto failed = [&](const std::string& why) {
      err << "quillory: --drive " << file_.string() << ":" << step.line << ": " << why << "\n";
      return Status::Failed;
    };
    // Each step expects to begin with phase_ at 0, so it is reset whenever next_ moves on.
    const auto done = [&] {
      ++next_;
      phase_ = 0;
    };
    // For frames and shot the argument is a number or a file, not an object's name, so no lookup
    // is made. The others look it up on each call, as the object may appear or go between frames.
    platform::GameObject* object = step.kind == Step::Kind::Frames || step.kind == Step::Kind::Shot
                                       ? nullptr
                                       : platform::GameObject::FindInScene(step.argument);
    const std::optional<platform::Rect> drawn =
        object != nullptr ? app.renderer().DrawnRect(*object) : std::optional<platform::Rect>();
    switch (step.kind) {
      case Step::Kind::WaitFor:
        if (drawn && Reachable(*object, *drawn)) {
          done();
          continue;
        }
        // phase_ counts the frames waited in vain; the step fails on the first one past
        // kMaxWaitFrames.
        if (++phase_ > kMaxWaitFrames) {
          return failed("'" + step.argument + "' was not drawn in " + std::to_string(kMaxWaitFrames) + " frames");
        }
        return Status::Running;
      case Step::Kind::Click:
        if (phase_ == 0) {
          if (!drawn) return failed("'" + step.argument + "' is not drawn; nothing to click");
          const float scale = app.display().pixelsPerWindowUnit();
          // The drawn rectangle is in drawable pixels but mouse events use window units: at a
          // scale of 2, a centre at pixel 400 is pressed at 200. The point is kept so that the
          // release lands where the press did, even if the object has moved.
          clickAt_ = {drawn->center().x / scale, drawn->center().y / scale};
          PushButton(SDL_MOUSEBUTTONDOWN, clickAt_);
          phase_ = 1;
        } else {
          // Press and release fall in different frames. Returning Running after the release also
          // gives the engine a frame to act on the click before the next step looks at the scene.
          PushButton(SDL_MOUSEBUTTONUP, clickAt_);
          done();
        }
        return Status::Running;
      case Step::Kind::Frames:
        // "frames 3" returns Running three times; the fourth call finishes it and starts the next
        // step at once.
        if (phase_ < step.frames) {
          ++phase_;
          return Status::Running;
        }
        done();
        continue;
      case Step::Kind::Print: {
        const platform::Text* text = object != nullptr ? object->GetComponent<platform::Text>() : nullptr;
        if (text == nullptr || !drawn) return failed("'" + step.argument + "' is no drawn text");
        out << step.argument << "\t" << drawn->x << " " << drawn->y << " " << drawn->width << " " << drawn->height
            << "\t" << text->text << std::endl;
        done();
        continue;
      }
      case Step::Kind::Shot:
        // An idle frame may not be drawn at all, so the first pass forces a full redraw and the
        // picture is saved one frame later.
        if (phase_ == 0) {
          app.renderer().Invalidate();  // the frame after is drawn in full
          phase_ = 1;
          return Status::Running;
        }
        if (!app.display().SavePng(step.argument)) return failed("cannot write " + step.argument);
        done();
        continue;
    }
  }
  return Status::Done;
}

}  // namespace app
