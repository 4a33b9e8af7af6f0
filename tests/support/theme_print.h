#pragma once
// Themes as test parameters: printed by name, and named so in test names.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/framework/ui_look.h"

namespace ui {
inline void PrintTo(const Theme& theme, std::ostream* os) { *os << theme.name; }
}  // namespace ui

namespace testsupport {

inline std::string ThemeName(const testing::TestParamInfo<ui::Theme>& info) { return info.param.name; }

}  // namespace testsupport
