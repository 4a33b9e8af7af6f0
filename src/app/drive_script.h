#pragma once
// A script of steps the app plays between its frames (--drive FILE), so a
// test or a demo drives the real window from inside: presses go in as SDL
// events at the drawn centre of an object, the way a player's mouse does,
// and what was drawn is printed or written as PNG. One step a line:
//
//   wait-for PATH   frames until the object is drawn and, if it takes presses,
//                   a press at its drawn centre would reach it (input free,
//                   nothing over it); at most kMaxWaitFrames
//   click PATH      left button down at the object's drawn centre, a frame, up
//   frames N        N frames
//   print PATH      "PATH<TAB>x y width height<TAB>text" of a drawn text, on
//                   standard output (screen pixels)
//   shot FILE       the next frame, drawn in full, as PNG
//
// Blank lines and lines starting with # are skipped. The whole script is
// read and checked before the first frame; its end, or a failing step, ends
// the run through the quit path.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace app {

class App;

class DriveScript {
 public:
  // About a minute of frames at 60 a second.
  static constexpr int kMaxWaitFrames = 3600;

  struct Step {
    enum class Kind { WaitFor, Click, Frames, Print, Shot } kind = Kind::Frames;
    std::string argument;  // the path or file
    int frames = 0;        // for Frames
    int line = 0;
  };

  // std::invalid_argument naming the file and line for an unreadable file,
  // an unknown step or a bad argument.
  explicit DriveScript(const std::filesystem::path& file);

  enum class Status { Running, Done, Failed };
  // After a frame has been stepped and drawn, before it is presented: runs
  // the steps that are due and those that need no frame after them. Failed
  // with the message on `err`.
  Status AfterFrame(App& app, std::ostream& out, std::ostream& err);

  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::filesystem::path file_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int phase_ = 0;  // frames spent in the current step
  platform::Vec2 clickAt_;  // window units
};

}  // namespace app
