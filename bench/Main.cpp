// Runs the benchmarks, then holds what they measured against the game's budgets.
#include "Budgets.h"
#include "Journeys.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace Bench {

// The map is a static inside the function, so it is built at the first call and a benchmark in
// another source file can record into it without caring which file was set up first.
std::map<std::string, Figure>& Figures() {
  static std::map<std::string, Figure> figures;
  return figures;
}

namespace {

// Looks the figure up without creating an entry, and answers nothing for one that was not
// recorded. A missing measurement thus stays distinct from a measured 0.
std::optional<double> Get(const std::string& name) {
  const auto found = Figures().find(name);
  return found == Figures().end() ? std::nullopt : std::optional(found->second.value);
}

// Gives the place as a suffix with its own leading space, such as " (Hub)", ready to append to a
// row's label. It is empty when there is no figure or no place for it.
std::string WhereOf(const std::string& name) {
  const auto found = Figures().find(name);
  return found == Figures().end() || found->second.where.empty() ? "" : fmt::format(" ({})", found->second.where);
}

} // namespace

// Replaces an earlier value of the same name and clears its place. The benchmark library may call
// a function several times while it settles the number of iterations, so the last call's figure
// stands.
void Record(const std::string& name, double value) {
  Figures()[name] = {value, {}};
}

// Keeps the highest value together with the place it came from. `try_emplace` leaves an existing
// entry alone, so the comparison below decides; a tie keeps the earlier place. 12 at A, 30 at B
// and 30 at C leave 30 at B.
void RecordWorst(const std::string& name, double value, const std::string& where) {
  const auto [figure, made] = Figures().try_emplace(name, Figure{value, where});
  if (!made && value > figure->second.value)
    figure->second = {value, where};
}

// Prints the whole table and answers false if a measured figure broke its budget. Figures that
// were not measured count as within, so a run filtered to a few benchmarks can still succeed.
bool PrintBudgets() {
  bool allWithin = true;
  fmt::print("\n{:<72} {:>24} {:>16}\n", "What", "Budget", "Measured");
  // The figure is within its budget when `within` says so; none is printed when it was not measured.
  const auto row = [&](const std::string& what, const std::string& budget, std::optional<double> measured,
                       const std::string& unit, const std::function<bool(double)>& within) {
    // The test for a value comes first, so `within` is not called without one.
    const bool ok = !measured || within(*measured);
    allWithin = allWithin && ok;
    fmt::print("{:<72} {:>24} {:>16}{}\n", what, budget,
               measured ? fmt::format("{:.4g} {}", *measured, unit) : "not measured", ok ? "" : "  OVER");
  };
  // Spells out a relative budget for the table: a base of 0.4 s and a factor of 1.5 give "1.5 x
  // bare = 0.6 s". Without the base the column stays blank.
  const auto times = [](const char* what, double factor, std::optional<double> base, const char* unit) {
    return base ? fmt::format("{} x {} = {:.3g} {}", factor, what, factor * *base, unit) : "";
  };
  // The limit itself still passes, and a missing limit lets any value pass. It is captured by
  // value because the returned function outlives this call.
  const auto below = [](std::optional<double> limit) {
    return [limit](double value) { return !limit || value <= *limit; };
  };
  // Hands a missing base on as a missing limit, which `below` then accepts: a figure cannot fail
  // against a yardstick that was not measured.
  const auto scaled = [](std::optional<double> base, double factor) {
    return base ? std::optional(*base * factor) : std::nullopt;
  };

  const auto bare = Get("bare s"), bareMemory = Get("bare MiB");
  fmt::print("{:<72} {:>24} {:>16}\n", "bare: a cleared 540x960 frame, start to end", "",
             bare ? fmt::format("{:.3g} s", *bare) : "not measured");
  fmt::print("{:<72} {:>24} {:>16}\n", "bare: its peak memory", "",
             bareMemory ? fmt::format("{:.3g} MiB", *bareMemory) : "not measured");
  // What the window shows first is the launch colour, a clear like the bare program's; the game's first picture
  // follows.
  const auto shown = [&](const std::string& what, std::optional<double> seconds) {
    fmt::print("{:<72} {:>24} {:>16}\n", what, "", seconds ? fmt::format("{:.4g} s", *seconds) : "not measured");
  };
  shown("process start to first frame, the launch colour", Get("first frame s"));
  row("process start to the game's first picture", times("bare", 1.5, bare, "s"), Get("first picture s"), "s",
      below(scaled(bare, 1.5)));
  row("to all services ready, returning player, splash aside", times("bare", 4, bare, "s"), Get("services ready s"),
      "s", below(scaled(bare, 4)));
  // As on the first start after installing, where the driver has compiled nothing yet.
  const auto bareCold = Get("bare s, no shader cache");
  fmt::print("{:<72} {:>24} {:>16}\n", "bare, without the driver's shader cache", "",
             bareCold ? fmt::format("{:.3g} s", *bareCold) : "not measured");
  shown("process start to first frame, the launch colour, no shader cache", Get("first frame s, no shader cache"));
  // Cold starts are held against the cold bare program, so the driver's own compiling weighs on
  // both sides.
  row("process start to the game's first picture, no shader cache", times("bare", 2, bareCold, "s"),
      Get("first picture s, no shader cache"), "s", below(scaled(bareCold, 2)));
  row("to all services ready, no shader cache", times("bare", 4, bareCold, "s"),
      Get("services ready s, no shader cache"), "s", below(scaled(bareCold, 4)));
  row("peak memory through hub, store and a session", times("bare", 2.5, bareMemory, "MiB"), Get("peak MiB"), "MiB",
      below(scaled(bareMemory, 2.5)));
  row("game's CPU for a frame before rasterising, median" + WhereOf("cpu median ms"), "1 ms", Get("cpu median ms"),
      "ms", below(1));
  row("game's CPU for a frame before rasterising, 99th pc." + WhereOf("cpu p99 ms"), "4 ms", Get("cpu p99 ms"), "ms",
      below(4));
  const auto yardstick = Get("four textures ms");
  row("whole frame on the software rasteriser, median" + WhereOf("whole frame ms"),
      times("4 textures", 3, yardstick, "ms"), Get("whole frame ms"), "ms", below(scaled(yardstick, 3)));
  row("longest frame as a panel opens, a minigame loads or the warm-up ends" + WhereOf("opening ms"), "50 ms",
      Get("opening ms"), "ms", below(50));
  row("the same, no shader cache" + WhereOf("opening ms, no shader cache"), "50 ms", Get("opening ms, no shader cache"),
      "ms", below(50));
  // The names put together here must match the recorded ones to the letter, or the row reads "not
  // measured". As the figure is a mean and the limit 0, one bake in a hundred frames (0.01) is
  // already over.
  for (const char* what : {"bakes", "uploads", "allocations"}) {
    const std::string figure = fmt::format("{} a still frame", what);
    row(fmt::format("{} in a frame of a screen at rest, mean", what) + WhereOf(figure), "0", Get(figure), "", below(0));
  }
  // The counts must be equal, not just close: 412 after 50 rounds and 411 after 1,000 is over, as
  // is 413.
  for (const char* what : {"live objects", "listeners", "tasks"}) {
    const auto early = Get(fmt::format("{} after 50", what));
    row(fmt::format("{} after 1,000 rounds", what), early ? fmt::format("as after 50: {}", *early) : "",
        Get(fmt::format("{} after 1000", what)), "", [early](double late) { return !early || late == *early; });
  }
  // Memory gets a margin where the counts above get none: 40 MiB after 50 rounds allows about 42
  // MiB.
  const auto early = Get("heap MiB after 50");
  row("memory in use after 1,000 rounds", early ? fmt::format("{:.3g} MiB + 5 %", *early) : "",
      Get("heap MiB after 1000"), "MiB", below(scaled(early, 1.05)));
  // Here more is better, so the test is a lower bound and `below` does not fit.
  row("a headless journey, in game time", "50 x real time", Get("journey speed"), "x real time",
      [](double speed) { return speed >= 50; });

  const auto calls = Get("host calls a second"), hostMemory = Get("host MiB");
  fmt::print("{:<72} {:>24} {:>16}\n", "host: calls a second of 8 players, unattacked", "",
             calls ? fmt::format("{:.4g}", *calls) : "not measured");
  fmt::print("{:<72} {:>24} {:>16}\n", "host: their slowest login, unattacked", "",
             Get("host slowest login s") ? fmt::format("{:.3g} s", *Get("host slowest login s")) : "not measured");
  fmt::print("{:<72} {:>24} {:>16}\n", "host: its resident memory, unattacked", "",
             hostMemory ? fmt::format("{:.3g} MiB", *hostMemory) : "not measured");
  // Another lower bound: 1,000 calls a second unattacked ask for at least 800 under attack.
  row("host under attack: the players' calls a second",
      calls ? fmt::format("0.8 x unattacked = {:.4g}", 0.8 * *calls) : "", Get("host attacked calls a second"), "",
      [calls](double rate) { return !calls || rate >= 0.8 * *calls; });
  row("host under attack: their slowest login", "0.5 s", Get("host attacked slowest login s"), "s", below(0.5));
  row("host under attack: its resident memory", times("unattacked", 2, hostMemory, "MiB"), Get("host attacked MiB"),
      "MiB", below(scaled(hostMemory, 2)));
  return allWithin;
}

} // namespace Bench

int main(int count, char** arguments) {
  // The benchmark of peak memory starts this program again to play a journey in a process of its own.
  if (count == 3 && std::string_view(arguments[1]) == Bench::JourneyOption)
    return Bench::PlayJourney(arguments[2]);
  if (count == 2 && std::string_view(arguments[1]) == Bench::OpeningsOption) {
    // Held in a string of its own because the library takes its arguments as mutable `char*`. The
    // text must live until `Initialize` has read it.
    std::string filter = "--benchmark_filter=^(ScreenFrames|MinigameFrames)/";
    std::array<char*, 2> only{arguments[0], filter.data()};
    int onlyCount = static_cast<int>(only.size());
    benchmark::Initialize(&onlyCount, only.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto worst = Bench::Figures().find("opening ms");
    // With no opening recorded there is no line to print. The failing exit status tells the
    // process that started this one.
    if (worst == Bench::Figures().end())
      return EXIT_FAILURE;
    // The number comes first and the place runs to the end of the line, which is how
    // `OpeningsWithoutShaderCache` reads it back; a place may therefore contain spaces.
    fmt::print("{}{} {}\n", Bench::WorstOpeningLine, worst->second.value, worst->second.where);
    return EXIT_SUCCESS;
  }
  // `Initialize` takes the options it knows out of the arguments and lowers `count`, so what
  // remains is reported as unrecognised.
  benchmark::Initialize(&count, arguments);
  if (benchmark::ReportUnrecognizedArguments(count, arguments))
    return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Bench::PrintBudgets() ? EXIT_SUCCESS : EXIT_FAILURE;
}
