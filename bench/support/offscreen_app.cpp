#include "support/offscreen_app.h"

#include <unistd.h>

#include <cstdlib>

namespace benchsupport {

OffscreenApp::OffscreenApp(const std::string& name)
    : data_(std::filesystem::temp_directory_path() / ("quillory-bench-" + name + "-" + std::to_string(getpid()))) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app::AppOptions options;
  options.offscreen = true;
  options.software = true;
  options.width = 1080;
  options.height = 1920;
  options.fixedStep = true;
  options.dataDir = data_;
  options.contentDir = DefaultContentDir();
  app_ = std::make_unique<app::App>(options);
  app_->OwnEngine();
}

OffscreenApp::~OffscreenApp() {
  app_.reset();
  std::filesystem::remove_all(data_);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace benchsupport
