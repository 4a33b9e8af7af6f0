/*
 * Turns a finished SimResult into text: a CSV of the samples, an SVG chart, a summary of the
 * models and the figure lines. Each function only reads the result and returns a string, so they
 * can be called in any order and writing the text is left to the caller. The chart maps game
 * seconds and production to pixels through one Frame, whose ranges must be set before anything is
 * placed. The chart and the summary both walk the events and rely on their being in time order.
 */
#include "sim/sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// Six significant digits, with an exponent once the number needs it: 1234567 becomes 1.23457e+06
// and 0.5 stays 0.5. The buffer has room for the longest result, exponent and sign included.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The chart's frame: plot area and the value ranges it maps.
struct Frame {
  static constexpr double kWidth = 1000;
  static constexpr double kHeight = 560;
  static constexpr double kLeft = 70;
  static constexpr double kRight = 20;
  static constexpr double kTop = 66;
  static constexpr double kBottom = 50;
  double hours = 1;
  double lowLog = 0;
  double highLog = 1;

  // Maps 0 to the left edge of the plot and the whole run to its right edge. With 12 hours, second
  // 21600 falls halfway: 70 + 910 * 0.5 = 525.
  double X(long long second) const { return kLeft + (kWidth - kLeft - kRight) * (second / 3600.0) / hours; }
  double Y(double production) const {
    // Production below 1 is raised to 1, since the logarithm of 0 has no finite value; such points
    // lie on the bottom line.
    const double log = std::log10(std::max(production, 1.0));
    // SVG counts y downwards, hence the "1.0 -". With highLog at 4, a production of 100 has the
    // logarithm 2 and lands at 66 + 444 * 0.5 = 288.
    return kTop + (kHeight - kTop - kBottom) * (1.0 - (log - lowLog) / (highLog - lowLog));
  }
};

// Above the plot: the title and the legend in one row, then the rows of
// model names.
constexpr double kTitleY = 22;
// The two rows stand at 44 and 58, both above the plot's top at 66. Another row or a greater
// height needs a larger kTop.
constexpr double kFirstLabelY = 44;
constexpr double kLabelRowHeight = 14;
constexpr std::size_t kLabelRows = 2;
constexpr double kCharWidth = 7;  // a generous width of a 12 px character
constexpr const char* kLineColour = "#3a6fd8";
constexpr const char* kElementColour = "#e07a2e";
constexpr const char* kModelColour = "#2e9e4f";

// What the line, the dots and the dashed lines mean, at the right of the title row.
void Legend(std::ostringstream& svg) {
  const double y = kTitleY - 4;
  // The three entries start at 560, 710 and 850. The steps are fixed widths that leave room for
  // each text, so a longer label needs a wider step after it.
  double x = 560;
  svg << "<g class=\"legend\">\n"
      << "<line x1=\"" << x << "\" x2=\"" << x + 20 << "\" y1=\"" << y << "\" y2=\"" << y << "\" stroke=\""
      << kLineColour << "\" stroke-width=\"2\"/>\n"
      << "<text x=\"" << x + 26 << "\" y=\"" << y + 4 << "\">cells per second</text>\n";
  x += 150;
  svg << "<circle cx=\"" << x + 10 << "\" cy=\"" << y << "\" r=\"3\" fill=\"" << kElementColour << "\"/>\n"
      << "<text x=\"" << x + 20 << "\" y=\"" << y + 4 << "\">element complete</text>\n";
  x += 140;
  svg << "<line x1=\"" << x + 10 << "\" x2=\"" << x + 10 << "\" y1=\"" << y - 7 << "\" y2=\"" << y + 7
      << "\" stroke=\"" << kModelColour << "\" stroke-dasharray=\"4 3\"/>\n"
      << "<text x=\"" << x + 18 << "\" y=\"" << y + 4 << "\">model complete</text>\n"
      << "</g>\n";
}

}  // namespace

std::string SamplesCsv(const SimResult& result) {
  std::ostringstream out;
  // The column names must keep the order of the values written in the loop below.
  out << "minute,cells,production,dna,dna_cap,elements_completed,models_completed\n";
  for (const SimSample& s : result.samples) {
    // Whole division turns the sample's second into its minute: 3600 becomes 60.
    out << s.second / 60 << ',' << Number(s.cells) << ',' << Number(s.production) << ',' << Number(s.dna) << ','
        << Number(s.dnaCap) << ',' << s.elementsCompleted << ',' << s.modelsCompleted << '\n';
  }
  return out.str();
}

std::string ChartSvg(const SimResult& result, const std::string& title) {
  Frame frame;
  // At least one minute, so X never divides by zero even for a run without seconds.
  frame.hours = std::max(result.seconds / 3600.0, 1.0 / 60);
  double highest = 1;
  for (const SimSample& s : result.samples) highest = std::max(highest, s.production);
  // Rounded up to a whole power of ten so that the top grid line meets the top of the plot: a peak
  // of 2500 has the logarithm 3.4 and gives 4. The minimum of 1 keeps the range in Y from being
  // zero when production never rises above 1.
  frame.highLog = std::max(1.0, std::ceil(std::log10(highest)));

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Frame::kWidth << "\" height=\"" << Frame::kHeight
      << "\" font-family=\"DejaVu Sans\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << Frame::kLeft << "\" y=\"" << kTitleY << "\" font-size=\"16\">" << title << "</text>\n";
  Legend(svg);
  // Axes: a line per power of ten, a tick per hour (or per tenth of the run).
  const int logStep = std::max(1, static_cast<int>(frame.highLog / 10));
  for (int exponent = 0; exponent <= frame.highLog; exponent += logStep) {
    const double y = frame.Y(std::pow(10.0, exponent));
    svg << "<line x1=\"" << Frame::kLeft << "\" x2=\"" << Frame::kWidth - Frame::kRight << "\" y1=\"" << y
        << "\" y2=\"" << y << "\" stroke=\"#e4e4e4\"/>\n"
        << "<text x=\"" << Frame::kLeft - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">1e" << exponent
        << "</text>\n";
  }
  // Whole hours between labels, chosen so that there are at most 13: a run of 12 hours gets one
  // per hour, a run of 30 hours one every 3 hours.
  const double hourStep = std::max(1.0, std::ceil(frame.hours / 12));
  for (double hour = 0; hour <= frame.hours; hour += hourStep) {
    const double x = frame.X(static_cast<long long>(hour * 3600));
    svg << "<text x=\"" << x << "\" y=\"" << Frame::kHeight - Frame::kBottom + 18 << "\" text-anchor=\"middle\">"
        << hour << " h</text>\n";
  }
  svg << "<text x=\"" << Frame::kWidth / 2 << "\" y=\"" << Frame::kHeight - 10
      << "\" text-anchor=\"middle\">game time</text>\n"
      << "<text x=\"16\" y=\"" << Frame::kHeight / 2 << "\" transform=\"rotate(-90 16 " << Frame::kHeight / 2
      << ")\" text-anchor=\"middle\">cells per second</text>\n";

  svg << "<polyline fill=\"none\" stroke=\"" << kLineColour << "\" stroke-width=\"2\" points=\"";
  for (const SimSample& s : result.samples) svg << frame.X(s.second) << ',' << frame.Y(s.production) << ' ';
  svg << "\"/>\n";
  // Model names stand in rows above the plot, where the line never runs; a
  // name that would touch the one before in its row takes the other row.
  std::vector<double> rowEnds(kLabelRows, -1e9);
  // Unlocked models match neither branch and leave no mark; they appear only in ModelSummary.
  for (const SimEvent& event : result.events) {
    const double x = frame.X(event.second);
    const double y = frame.Y(event.production);
    if (event.kind == SimEvent::Kind::ElementCompleted) {
      // The title element inside the circle is what a viewer shows as a tooltip, so elements are
      // named without text on the plot.
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"2.5\" fill=\"" << kElementColour << "\"><title>"
          << ToString(event.element) << "</title></circle>\n";
    } else if (event.kind == SimEvent::Kind::ModelCompleted) {
      const std::string name(ToString(event.model));
      const double half = kCharWidth * static_cast<double>(name.size()) / 2;
      // Keeps a name near either edge inside the picture. Only the text is shifted; the dashed
      // line stays at the true time.
      const double centre = std::clamp(x, half, Frame::kWidth - half);
      // Takes the first row whose last name ends left of this one's start. After "Male" centred at
      // 100, that row is taken up to 121, so a name starting at 116 goes to the second row.
      std::size_t row = 0;
      while (row < rowEnds.size() && rowEnds[row] >= centre - half) ++row;
      if (row == rowEnds.size()) {
        // With no row free, the name goes where the last one ends furthest left, which overlaps
        // least.
        row = static_cast<std::size_t>(std::min_element(rowEnds.begin(), rowEnds.end()) - rowEnds.begin());
      }
      // One more character width is the gap kept before the next name in this row.
      rowEnds[row] = centre + half + kCharWidth;
      svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << Frame::kTop << "\" y2=\""
          << Frame::kHeight - Frame::kBottom << "\" stroke=\"" << kModelColour << "\" stroke-dasharray=\"4 3\"/>\n"
          << "<text class=\"model\" x=\"" << centre << "\" y=\"" << kFirstLabelY + kLabelRowHeight * static_cast<double>(row)
          << "\" text-anchor=\"middle\" fill=\"" << kModelColour << "\">" << name << "</text>\n";
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

std::string ModelSummary(const SimResult& result) {
  std::ostringstream out;
  // Starts at 0, so the first completed model is measured from the start of the run. Completions
  // at 7200 and 18000 seconds read as 2 h and 3 h after the one before. Unlocking a model does not
  // move this mark.
  long long previous = 0;
  for (const SimEvent& event : result.events) {
    if (event.kind == SimEvent::Kind::ModelUnlocked) {
      out << ToString(event.model) << " unlocked at " << Number(event.second / 3600.0) << " h\n";
    } else if (event.kind == SimEvent::Kind::ModelCompleted) {
      out << ToString(event.model) << " complete at " << Number(event.second / 3600.0) << " h, "
          << Number((event.second - previous) / 3600.0) << " h after the one before\n";
      previous = event.second;
    }
  }
  return out.str();
}

std::string FigureLines(const SimResult& result, double gameSecondsPerWallSecond) {
  struct Pacing {
    const char* name;
    // A reference into the result, which outlives this local table.
    const std::optional<long long>& seconds;
    const char* missing;  // what did not happen
  };
  const Pacing pacing[] = {
      {"sim_first_element_s", result.firstElementCompleted, "no element was completed"},
      {"sim_four_open_s", result.fourElementsOpen, "fewer than four elements were open"},
      {"sim_male_complete_s", result.maleCompleted, "the Male model was not complete"},
  };
  std::ostringstream out;
  for (const Pacing& figure : pacing) {
    // Tests whether there is a value, not whether it is above zero, so a moment at second 0 still
    // gets its figure.
    if (figure.seconds) {
      out << "figure " << figure.name << ' ' << *figure.seconds << " s\n";
    } else {
      out << "no figure " << figure.name << ": " << figure.missing << " after " << Number(result.seconds / 3600.0)
          << " h of game time\n";
    }
  }
  out << "figure sim_longest_idle_s " << result.longestIdle << " s\n"
      << "figure sim_longest_without_element_s " << result.longestWithoutElement << " s\n";
  // A casual run repeats two of its figures under names of their own, in addition to the general
  // lines above, so they can be told apart from those of a greedy run.
  if (result.policy == SimPolicy::Casual) {
    if (result.maleCompleted) {
      out << "figure sim_casual_male_complete_s " << *result.maleCompleted << " s\n";
    } else {
      out << "no figure sim_casual_male_complete_s: the Male model was not complete after "
          << Number(result.seconds / 3600.0) << " h of game time\n";
    }
    out << "figure sim_casual_longest_idle_s " << result.longestIdle << " s\n";
  }
  // Rounded to a whole number, as the other figures are whole too.
  out << "figure sim_speed " << std::llround(gameSecondsPerWallSecond) << " x\n";
  return out.str();
}
