/*
 * Breaks styled runs into lines and places them in a rectangle. Breaker first gathers parts into
 * words and words into lines, measuring each part with the given metrics. LayoutText then adds up
 * the extent, which alignment needs before the first line can be placed, and walks the lines
 * downwards, copying their parts into pieces. The installed metrics are shared by the process and
 * serve as the default.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ui/utf8.h"

namespace platform {
namespace {

std::shared_ptr<const TextMetrics>& Installed() {
  static std::shared_ptr<const TextMetrics> metrics = std::make_shared<TextMetrics>();
  return metrics;
}

// Views the run's text and points at the run, so the runs must outlive the lines; LayoutText
// copies the text into its result.
struct Part {
  std::string_view text;
  const TextRun* run = nullptr;
  float width = 0;
};

struct Line {
  std::vector<Part> parts;
  float width = 0;
  float height = 0;   // with the line spacing
  float natural = 0;  // the metrics' line height of its largest size
  float ascent = 0;   // the largest ascent on it
};

// Serves a single Run, which moves the finished lines out. Spaces and the current word wait in
// their own lists until EndWord knows which line takes them.
class Breaker {
 public:
  Breaker(const TextFlow& flow, const TextMetrics& metrics)
      : maxWidth_(flow.wrap ? flow.rect.width : std::numeric_limits<float>::infinity()),
        spacing_(flow.lineSpacing),
        metrics_(metrics) {}

  std::vector<Line> Run(std::span<const TextRun> runs) {
    for (const TextRun& run : runs) {
      std::size_t i = 0;
      const std::string_view text = run.text;
      while (i < text.size()) {
        const char c = text[i];
        std::size_t j = i + 1;
        if (c == '\n') {
          EndWord();
          EndLine(run.size);
        } else if (c == ' ') {
          EndWord();
          while (j < text.size() && text[j] == ' ') ++j;
          // Held back until a word follows: spaces at the end of a line or text thus add no width.
          spaces_.push_back(Measure(text.substr(i, j - i), run));
        } else {
          // A word runs to a space, a line break or a character of a script
          // written without spaces, which is a word of its own.
          std::size_t k = i;
          if (BreaksAnywhere(NextCodePoint(text, k))) {
            EndWord();
            word_.push_back(Measure(text.substr(i, k - i), run));
            EndWord();
            j = k;
          } else {
            j = k;
            while (j < text.size() && text[j] != ' ' && text[j] != '\n') {
              std::size_t next = j;
              if (BreaksAnywhere(NextCodePoint(text, next))) break;
              j = next;
            }
            // The word stays open at the end of a run, so markup inside a word gives no place to
            // break: its parts from several runs move to the next line together.
            word_.push_back(Measure(text.substr(i, j - i), run));
          }
        }
        i = j;
      }
    }
    EndWord();
    // Empty text still yields one line, with the last run's size. A final '\n' adds no further
    // line: "a\n" gives one, "\n\n" gives two.
    if (!line_.parts.empty() || lines_.empty()) EndLine(runs.empty() ? 0 : runs.back().size);
    return std::move(lines_);
  }

 private:
  Part Measure(std::string_view text, const TextRun& run) const {
    return {text, &run, metrics_.Width(text, run.size)};
  }

  static float Sum(const std::vector<Part>& parts) {
    float w = 0;
    for (const Part& p : parts) w += p.width;
    return w;
  }

  // Places the word collected so far, with the spaces before it, on this
  // line or, when it does not fit, on the next one without those spaces.
  void EndWord() {
    if (word_.empty()) return;
    const float spaceWidth = Sum(spaces_);
    const float wordWidth = Sum(word_);
    // A word wider than the limit is not split: on an empty line it is placed anyway and runs
    // over.
    if (!line_.parts.empty() && line_.width + spaceWidth + wordWidth > maxWidth_) {
      EndLine(0);  // the spaces at a break are dropped
    } else {
      Append(spaces_);
    }
    Append(word_);
    spaces_.clear();
    word_.clear();
  }

  void Append(const std::vector<Part>& parts) {
    for (const Part& p : parts) {
      line_.parts.push_back(p);
      line_.width += p.width;
    }
  }

  void EndLine(float emptyLineSize) {
    // The size passed in is a minimum: a '\n' counts with its run's size even on a line that has
    // parts, and it gives a blank line its height.
    float size = emptyLineSize;
    for (const Part& p : line_.parts) size = std::max(size, p.run->size);
    line_.natural = metrics_.LineHeight(size);
    line_.height = line_.natural * spacing_;
    line_.ascent = metrics_.Ascent(size);
    lines_.push_back(std::move(line_));
    line_ = {};
    spaces_.clear();
  }

  float maxWidth_;
  float spacing_;
  const TextMetrics& metrics_;
  std::vector<Line> lines_;
  Line line_;
  std::vector<Part> spaces_;
  std::vector<Part> word_;
};

}  // namespace

float TextMetrics::Width(std::string_view utf8, float fontSize) const {
  std::size_t codePoints = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
  // counts once.
  for (const char c : utf8) codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return static_cast<float>(codePoints) * fontSize * 0.5f;
}

float TextMetrics::LineHeight(float fontSize) const { return fontSize * 1.2f; }

float TextMetrics::Ascent(float fontSize) const { return fontSize * 0.95f; }

void TextMetrics::Install(std::shared_ptr<const TextMetrics> metrics) {
  Installed() = metrics ? std::move(metrics) : std::make_shared<TextMetrics>();
}

const TextMetrics& TextMetrics::Current() { return *Installed(); }

TextLines LayoutText(std::span<const TextRun> runs, const TextFlow& flow, const TextMetrics& metrics) {
  const std::vector<Line> lines = Breaker(flow, metrics).Run(runs);
  TextLines out;
  for (const Line& line : lines) {
    out.extent.x = std::max(out.extent.x, line.width);
    out.extent.y += line.height;
  }
  const Vec2 align = AnchorFraction(flow.alignment);
  const Rect& r = flow.rect;
  // The fraction shares out the spare height: 60 of lines in a rectangle 100 high start 20 below
  // its top at 0.5. Lines taller than the rectangle make the spare height negative and stick out.
  float top = r.max().y - (r.height - out.extent.y) * align.y;
  for (const Line& line : lines) {
    // With the estimated metrics, size 40 and spacing 1.5, the line is 72 high with 48 natural, so
    // the baseline lies 12 + 38 = 50 below the top.
    const float bottom = top - line.height;
    // Extra room from the line spacing is shared above and below the glyphs.
    const float baseline = top - (line.height - line.natural) / 2 - line.ascent;
    float x = r.x + (r.width - line.width) * align.x;
    for (const Part& part : line.parts) {
      TextPiece* last = out.pieces.empty() ? nullptr : &out.pieces.back();
      // Joins neighbouring words and spaces of one style into a single piece. The positions are
      // compared exactly; a rounding difference merely starts another piece at the same place.
      const bool sameStyle = last != nullptr && last->rect.y == bottom && last->color == part.run->color &&
                             last->size == part.run->size && last->rect.max().x == x;
      if (sameStyle) {
        last->text += part.text;
        last->rect.width += part.width;
      } else {
        out.pieces.push_back(
            {std::string(part.text), part.run->color, part.run->size, {x, bottom, part.width, line.height}, baseline});
      }
      x += part.width;
    }
    top = bottom;
  }
  return out;
}

}  // namespace platform
