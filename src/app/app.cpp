/*
 * Opens the display, joins fonts, pictures, sound and input to an engine, and drives the frames.
 * The constructor installs the shared text metrics and sprite source, which the destructor takes
 * out again. An engine comes from OwnEngine() or from outside through Attach(), and must be there
 * before Frame() or Run(). Each frame hands SDL's events to the input, steps the engine and draws
 * its world. Run() repeats this until the engine's onQuit clears running_, and turns the
 * screenshot's and the drive script's outcome into the exit status.
 */
#include "app/app.h"

#include <SDL.h>

#include <iostream>
#include <stdexcept>
#include <string>

#include "app/mixer_audio.h"
#include "app/sdl_device_seams.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"

namespace app {

namespace {

std::unique_ptr<Display> OpenDisplay(const AppOptions& options, const SdlSystem& sdl) {
  if (sdl.hasDisplay()) {
    auto window = Display::OpenWindow(
        {.width = options.width, .height = options.height, .fullscreen = options.fullscreen}, !options.software);
    platform::Log::Info("APP", "a window of " + std::to_string(window->width()) + " x " +
                                   std::to_string(window->height()) + " on the " + SDL_GetCurrentVideoDriver() +
                                   " display");
    return window;
  }
  // A window nobody can see would run until killed.
  if (!options.offscreen && !options.frames && !options.screenshot && !options.drive) {
    throw std::runtime_error(
        "no display to show the window on; play without a window with --headless, or draw offscreen with "
        "--screenshot FILE, --frames N or --drive FILE");
  }
  return Display::OpenOffscreen(options.width, options.height, !options.software);
}

// The given folder wins, then SDL's per-user one; if SDL has none, a folder relative to the
// working directory is used and the log says so.
std::filesystem::path DataFolder(const AppOptions& options) {
  if (!options.dataDir.empty()) {
    return options.dataDir;
  }
  char* folder = SDL_GetPrefPath("Quillory", "Quillory");
  if (folder == nullptr) {
    platform::Log::Error("APP", std::string("no per-user folder (") + SDL_GetError() +
                                    "); saving in ./quillory-data, set another with --data-dir");
    return "quillory-data";
  }
  // SDL hands over ownership of the string, so it is copied into the path before it is freed.
  std::filesystem::path path(folder);
  SDL_free(folder);
  return path;
}

// The window's contents may be gone: it was uncovered, resized or restored,
// or the renderer lost its textures.
bool LosesScreen(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    return true;
  }
  // SDL_Event is a union: event.window may be read only once the type is known to be a window
  // event.
  if (event.type != SDL_WINDOWEVENT) {
    return false;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: return true;
    default: return false;
  }
}

}  // namespace

// Members are built in the order the header declares them. Later ones use sdl_, display_, fonts_
// and sprites_, so these must be declared ahead of their users.
App::App(const AppOptions& options)
    : options_(options),
      sdl_(options.offscreen),
      display_(OpenDisplay(options, sdl_)),
      fonts_({options.latinFont, options.cjkFont}),
      metrics_(std::make_shared<FontMetrics>(fonts_)),
      sprites_(std::make_shared<SpriteCache>(display_->pictures(), options.contentDir / "art")),
      renderer_(*display_, fonts_, *sprites_),
      audio_(MakeAudio(options.contentDir)) {
  // A screenshot without a frame count is taken on frame 1. Run() relies on frames being set
  // whenever a screenshot is asked for.
  if (!options_.frames && options_.screenshot) {
    options_.frames = 1;
  }
  if (options_.drive) {
    drive_ = std::make_unique<DriveScript>(*options_.drive);
  }
  platform::TextMetrics::Install(metrics_);
  platform::SpriteSource::Install(sprites_);
  platform::Canvas::SetScreenSize({static_cast<float>(display_->width()), static_cast<float>(display_->height())});
}

App::~App() {
  // Input and services were made on the engine, so they go before it.
  input_.reset();
  ownServices_.reset();
  ownEngine_.reset();
  platform::SpriteSource::Install(nullptr);
  platform::TextMetrics::Install(nullptr);
}

std::unique_ptr<platform::FrameClock> App::MakeClock() {
  if (!options_.fixedStep) return std::make_unique<platform::RealClock>();
  auto clock = std::make_unique<platform::ManualClock>();
  // A borrowed pointer: the clock belongs to whoever takes the return value, and Frame() advances
  // it through this. It stays null with the real clock.
  fixedClock_ = clock.get();
  return clock;
}

void App::Attach(platform::Engine& engine) {
  // The former engine must lose its handler, or its quit would still stop this app.
  if (engine_ != nullptr) engine_->onQuit.Remove(this);
  engine_ = &engine;
  input_ = std::make_unique<SdlInput>(engine, *display_);
  engine.onQuit.Add(this, [this] { running_ = false; });
}

void App::Detach() {
  if (engine_ == nullptr) return;
  input_.reset();
  engine_->onQuit.Remove(this);
  engine_ = nullptr;
}

platform::Engine& App::OwnEngine() {
  ownEngine_ = std::make_unique<platform::Engine>(MakeClock(), std::make_unique<platform::SystemWallClock>());
  ownServices_ = std::make_unique<platform::AppServices>(*ownEngine_, platform::AppServiceSet{.audio = audio_.get()});
  Attach(*ownEngine_);
  return *ownEngine_;
}

platform::Engine& App::engine() {
  if (engine_ == nullptr) throw std::logic_error("the app has no engine attached");
  return *engine_;
}

const std::filesystem::path& App::dataFolder() {
  // Found at the first request only, since SDL_GetPrefPath also creates the folder.
  if (dataFolder_.empty()) dataFolder_ = DataFolder(options_);
  return dataFolder_;
}

platform::DeviceSeams App::deviceSeams() const { return MakeSdlDeviceSeams(display_->window()); }

bool App::Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (LosesScreen(event)) {
      renderer_.Invalidate();
    }
    input_->Handle(event);
  }
  // Set after the events and before the step, so the game lays itself out for a size that has just
  // changed.
  platform::Canvas::SetScreenSize({static_cast<float>(display_->width()), static_cast<float>(display_->height())});
  if (fixedClock_ != nullptr) {
    // Game time moves by one frame's length however long the frame really took, which makes
    // fixed-step runs repeatable.
    fixedClock_->Advance(1.0 / kFramesPerSecond);
  }
  engine_->Step();
  // Runs before drawing, so what it changes in the world can show in the same frame.
  if (afterStep) afterStep();
  // A minimised window shows nothing: the game goes on undrawn.
  const bool hidden =
      display_->window() != nullptr && (SDL_GetWindowFlags(display_->window()) & SDL_WINDOW_MINIMIZED) != 0;
  drawn_ = !hidden && renderer_.DrawWorld(engine_->world());
  return running_;
}

// Frames count from 1. With frames at 3, the quit is posted after the third, and the loop goes on
// until a later Frame() returns false.
int App::Run() {
  int status = 0;
  bool shot = false;
  for (int frame = 1;; ++frame) {
    const bool shotFrame = options_.frames && frame == *options_.frames;
    if (shotFrame) {
      renderer_.Invalidate();  // a window's last frame is gone once presented
    }
    const bool going = Frame();
    if (going && shotFrame) {
      if (options_.screenshot) {
        shot = true;
        status = display_->SavePng(*options_.screenshot) ? 0 : 1;
      }
      // Counted runs end through the same quit path as a closed window.
      engine_->Post(platform::AppEvent::Quit);
    }
    if (going && drive_) {
      const DriveScript::Status driven = drive_->AfterFrame(*this, std::cout, std::cerr);
      if (driven != DriveScript::Status::Running) {
        if (driven == DriveScript::Status::Failed) status = 1;
        // Dropping the finished script keeps it from being asked again while the quit is on its
        // way.
        drive_.reset();
        engine_->Post(platform::AppEvent::Quit);
      }
    }
    // Comes after the screenshot, which needs the picture still in place.
    Present();
    if (!going) {
      break;
    }
    pacer_.Wait();
  }
  // Closing the window at frame 120 of a run set to 300 ends here: the picture was never taken, so
  // the status is 1.
  if (options_.screenshot && !shot) {
    platform::Log::Error("APP", "quit before frame " + std::to_string(*options_.frames) + "; no screenshot written");
    status = 1;
  }
  return status;
}

}  // namespace app
