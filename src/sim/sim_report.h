#pragma once
// What a balance simulation leaves behind: a CSV with one row per simulated
// minute, an SVG chart of production over time with a mark for every
// completed element and model, and the pacing as figure lines.

#include <filesystem>
#include <string>

#include "sim/balance_sim.h"

// minute,cells,production,dna,dna_cap,elements_completed,models_completed
std::string SamplesCsv(const SimResult& result);

// Production on a logarithmic scale over hours of game time; small marks for
// completed elements, dashed lines for completed models with their names
// above the plot, and a legend.
std::string ChartSvg(const SimResult& result, const std::string& title);

// When each model was unlocked and completed, and how long it took from
// the one before.
std::string ModelSummary(const SimResult& result);

// "figure sim_first_element_s 47 s" … "figure sim_speed 250000 x"; a pacing
// moment the run never reached has no figure line but a line saying so
// ("no figure sim_male_complete_s: …").
std::string FigureLines(const SimResult& result, double gameSecondsPerWallSecond);
