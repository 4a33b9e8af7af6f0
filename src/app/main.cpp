#include <cstdio>

#include "platform/device/app_version.h"

int main() {
  std::printf("Quillory %.*s\n", static_cast<int>(platform::AppVersion().size()), platform::AppVersion().data());
  return 0;
}
