/*
 * Turns loosely typed progress data into a bar fill and a text. UpdateView reads the fraction
 * through NumberAt, rejects unusable values before touching the view, then sets the bar and the
 * text, each only if its Ref is set.
 */
#include "ui/framework/popup_with_progressbar.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/log/log.h"
#include "platform/ui/sprite.h"
#include "services/localization/localization_manager.h"

namespace {

constexpr const char* kModule = "POPUP";
// The comparison is strict, so a fill of exactly 0.9f still reads "90.00 %".
constexpr float kAlmostDone = 0.9f;

// The number under `key` as a float, or none when absent or not a number.
std::optional<float> NumberAt(const DataBundle& table, std::string_view key) {
  if (const auto* f = table.Find<float>(key)) return *f;
  if (const auto* d = table.Find<double>(key)) return static_cast<float>(*d);
  if (const auto* i = table.Find<int>(key)) return static_cast<float>(*i);
  return std::nullopt;
}

}  // namespace

std::string PopupWithProgressbar::PercentText(float fraction) {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, fraction * 100, std::chars_format::fixed, 2);
  std::string text(digits, written.ptr);
  const std::size_t point = text.find('.');
  // Pads to two integer digits: "5.00" has its point at 1 and gains one zero, while "50.00" and
  // "100.00" stay as they are.
  if (point < 2) text.insert(0, 2 - point, '0');
  return text + " %";
}

void PopupWithProgressbar::SetData(const DataBundle& table) {
  const auto* sprite = table.Find<platform::Sprite>("icon");
  if (sprite != nullptr && characterIconImage) characterIconImage->sprite = *sprite;
}

void PopupWithProgressbar::UpdateView(const DataBundle& table) {
  const std::optional<float> fill = NumberAt(table, "fillAmount");
  // The empty case is tested first, so the later dereferences are valid.
  if (!fill || !std::isfinite(*fill) || *fill < 0 || *fill > 1) {
    if (!badFillLogged_) {
      badFillLogged_ = true;
      platform::Log::Warning(kModule, "download progress: fillAmount is not a fraction from 0 to 1 (" +
                                          (fill ? std::to_string(*fill) : std::string("absent or not a number")) +
                                          "); the bar keeps its last value");
    }
    return;
  }
  if (progressbar) progressbar->fillAmount = *fill;
  if (downloadProgressText)
    downloadProgressText->text = *fill > kAlmostDone ? LocalizationManager::Live().GetText("popup_t17") : PercentText(*fill);
}
