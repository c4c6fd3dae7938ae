#pragma once

#include <map>
#include <string>

/// The figures that the game's budgets are held against, gathered while the benchmarks run and printed as one table
/// after them.
namespace Bench {

/// Keeps the figure under this name.
void Record(const std::string& name, double value);
/// Keeps the largest figure given under this name, and what it was measured on.
void RecordWorst(const std::string& name, double value, const std::string& where);

struct Figure {
  double value = 0;
  std::string where;
};
/// What has been recorded, by name.
std::map<std::string, Figure>& Figures();

/// The table of budgets, in the order of the figures above. False when any figure is over its budget.
bool PrintBudgets();

} // namespace Bench
