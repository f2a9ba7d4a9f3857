// Runs a command and prints, on one line, how its parent saw it:
//   WALL_SECONDS OWN_CPU_SECONDS CHILDREN_CPU_SECONDS PEAK_RSS_KB EXIT_CODE
// The command's own output goes to OUTPUT (default /dev/null).
//
//   child_usage [-o OUTPUT] PROGRAM [ARGUMENT...]

#include <cstdio>
#include <cstring>

#include "bench/BenchChild.h"

int main(int argc, char** argv) {
  int first = 1;
  std::string output;
  if (argc > 2 && std::strcmp(argv[1], "-o") == 0) {
    output = argv[2];
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: child_usage [-o OUTPUT] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const ChildUsage usage = RunChild(std::vector<std::string>(argv + first, argv + argc), output);
  if (!usage.Started) {
    std::fprintf(stderr, "child_usage: cannot start %s\n", argv[first]);
    return 1;
  }
  std::printf("%.3f %.2f %.2f %ld %d\n", usage.WallSeconds, usage.OwnCpuSeconds, usage.ChildrenCpuSeconds,
              usage.PeakRssKb, usage.ExitCode);
  return 0;
}
