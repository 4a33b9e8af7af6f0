#pragma once
// Text replacement for localized texts: every occurrence, left to right,
// never rescanning what was put in. An empty `from` replaces nothing.

#include <string>
#include <string_view>

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
