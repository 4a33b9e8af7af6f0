/*
 * Hands out QUILLORY_VERSION, which the build supplies, as a view.
 */
#include "platform/device/app_version.h"

namespace platform {

std::string_view AppVersion() { return QUILLORY_VERSION; }

}  // namespace platform
