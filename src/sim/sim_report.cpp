#include "sim/sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string Seconds(const std::optional<long long>& value) { return value ? std::to_string(*value) : "none"; }

// The chart's frame: plot area and the value ranges it maps.
struct Frame {
  static constexpr double kWidth = 1000;
  static constexpr double kHeight = 560;
  static constexpr double kLeft = 70;
  static constexpr double kRight = 20;
  static constexpr double kTop = 40;
  static constexpr double kBottom = 50;
  double hours = 1;
  double lowLog = 0;
  double highLog = 1;

  double X(long long second) const { return kLeft + (kWidth - kLeft - kRight) * (second / 3600.0) / hours; }
  double Y(double production) const {
    const double log = std::log10(std::max(production, 1.0));
    return kTop + (kHeight - kTop - kBottom) * (1.0 - (log - lowLog) / (highLog - lowLog));
  }
};

}  // namespace

std::string SamplesCsv(const SimResult& result) {
  std::ostringstream out;
  out << "minute,cells,production,dna,dna_cap,elements_completed,models_completed\n";
  for (const SimSample& s : result.samples) {
    out << s.second / 60 << ',' << Number(s.cells) << ',' << Number(s.production) << ',' << Number(s.dna) << ','
        << Number(s.dnaCap) << ',' << s.elementsCompleted << ',' << s.modelsCompleted << '\n';
  }
  return out.str();
}

std::string ChartSvg(const SimResult& result, const std::string& title) {
  Frame frame;
  frame.hours = std::max(result.seconds / 3600.0, 1.0 / 60);
  double highest = 1;
  for (const SimSample& s : result.samples) highest = std::max(highest, s.production);
  frame.highLog = std::max(1.0, std::ceil(std::log10(highest)));

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Frame::kWidth << "\" height=\"" << Frame::kHeight
      << "\" font-family=\"DejaVu Sans\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << Frame::kLeft << "\" y=\"24\" font-size=\"16\">" << title << "</text>\n";
  // Axes: a line per power of ten, a tick per hour (or per tenth of the run).
  const int logStep = std::max(1, static_cast<int>(frame.highLog / 10));
  for (int exponent = 0; exponent <= frame.highLog; exponent += logStep) {
    const double y = frame.Y(std::pow(10.0, exponent));
    svg << "<line x1=\"" << Frame::kLeft << "\" x2=\"" << Frame::kWidth - Frame::kRight << "\" y1=\"" << y
        << "\" y2=\"" << y << "\" stroke=\"#e4e4e4\"/>\n"
        << "<text x=\"" << Frame::kLeft - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">1e" << exponent
        << "</text>\n";
  }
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

  svg << "<polyline fill=\"none\" stroke=\"#3a6fd8\" stroke-width=\"2\" points=\"";
  for (const SimSample& s : result.samples) svg << frame.X(s.second) << ',' << frame.Y(s.production) << ' ';
  svg << "\"/>\n";
  for (const SimEvent& event : result.events) {
    const double x = frame.X(event.second);
    const double y = frame.Y(event.production);
    if (event.kind == SimEvent::Kind::ElementCompleted) {
      svg << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"2.5\" fill=\"#e07a2e\"><title>"
          << ToString(event.element) << "</title></circle>\n";
    } else if (event.kind == SimEvent::Kind::ModelCompleted) {
      svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << Frame::kTop << "\" y2=\""
          << Frame::kHeight - Frame::kBottom << "\" stroke=\"#2e9e4f\" stroke-dasharray=\"4 3\"/>\n"
          << "<text x=\"" << x + 3 << "\" y=\"" << Frame::kTop + 12 << "\" fill=\"#2e9e4f\">" << ToString(event.model)
          << "</text>\n";
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

std::string ModelSummary(const SimResult& result) {
  std::ostringstream out;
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
  std::ostringstream out;
  out << "figure sim_first_element_s " << Seconds(result.firstElementCompleted) << " s\n"
      << "figure sim_four_open_s " << Seconds(result.fourElementsOpen) << " s\n"
      << "figure sim_male_complete_s " << Seconds(result.maleCompleted) << " s\n"
      << "figure sim_longest_idle_s " << result.longestIdle << " s\n"
      << "figure sim_speed " << std::llround(gameSecondsPerWallSecond) << " x\n";
  return out.str();
}
