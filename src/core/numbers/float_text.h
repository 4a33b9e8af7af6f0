#pragma once
// The shortest text of a float that reads back as the same float, in the
// form the game's texts show: plain digits ("1.1", "3", "0.0001"), and an
// exponent only for values from 1e15 on or below 1e-4 ("1E+15", "1.5E-05").

#include <string>

namespace MyCurrency {

std::string ShortestFloatText(float value);

}  // namespace MyCurrency
