/*
 * Splits marked-up text into runs of one colour and size in a single pass. Run gathers plain
 * characters in pending_ and offers each possible tag to Apply, which changes the colour or size
 * stack; the tops of the two stacks are the style in force. Flush turns pending text into a run
 * and must come before a stack change, or text ahead of a tag would take the tag's style.
 */
#include "platform/ui/rich_text.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace platform {
namespace {

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<float> ParseSize(std::string_view value, float enclosing) {
  value = Unquote(value);
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value has to be a number, so 12px is refused; 150% inside size 40 gives 60.
  if (error != std::errc() || end != value.data() + value.size() || value.empty() || number < 0) {
    return std::nullopt;
  }
  return percent ? enclosing * number / 100.0f : number;
}

class Parser {
 public:
  Parser(Color baseColor, float baseSize) : colors_{baseColor}, sizes_{baseSize} {}

  std::vector<TextRun> Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const std::size_t close = text.find('>', i);
        if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // A refused tag gives up only its opening bracket; scanning resumes at the next character,
      // so a real tag inside the refused stretch is still found.
      pending_ += text[i];
      ++i;
    }
    Flush();
    return std::move(runs_);
  }

 private:
  // True when the tag's body was markup and has been applied.
  bool Apply(std::string_view tag) {
    // Colour and size have separate stacks, so their closing tags may come in either order.
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    const std::size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = tag.substr(equals + 1);
    if (name == "color") {
      const std::optional<Color> color = ParseColor(Unquote(value));
      if (!color) return false;
      Flush();
      colors_.push_back(*color);
      return true;
    }
    if (name == "size") {
      const std::optional<float> size = ParseSize(value, sizes_.back());
      if (!size) return false;
      Flush();
      sizes_.push_back(*size);
      return true;
    }
    return false;
  }

  template <class T>
  bool Pop(std::vector<T>& stack) {
    if (stack.size() <= 1) return false;  // the base value is never closed
    Flush();
    stack.pop_back();
    return true;
  }

  void Flush() {
    if (pending_.empty()) return;
    // Joins text of an unchanged style, as when a tag pair encloses nothing: the text on both
    // sides stays in one run.
    if (!runs_.empty() && runs_.back().color == colors_.back() && runs_.back().size == sizes_.back()) {
      runs_.back().text += pending_;
    } else {
      runs_.push_back({std::move(pending_), colors_.back(), sizes_.back()});
    }
    // A moved-from string has unspecified content, so it is emptied explicitly.
    pending_.clear();
  }

  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<TextRun> runs_;
  std::string pending_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
  return Parser(baseColor, baseSize).Run(text);
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text, Color::White(), 1)) plain += run.text;
  return plain;
}

std::ostream& operator<<(std::ostream& os, const TextRun& run) {
  return os << '"' << run.text << "\" " << run.color << " size " << run.size;
}

}  // namespace platform
