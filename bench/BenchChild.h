#pragma once
// Runs a program as a child and measures it as its parent sees it.

#include <string>
#include <vector>

struct ChildUsage {
  bool Started = false;
  int ExitCode = -1;             // -1 when it did not exit normally
  double WallSeconds = 0;        // from just before the start to its exit
  double OwnCpuSeconds = 0;      // every thread of the child, user and system
  double ChildrenCpuSeconds = 0;  // the programs it started and waited for
  long PeakRssKb = 0;             // its peak resident memory (VmHWM), sampled every 20 ms
};

// Runs program with arguments (argv[0] included) and waits for it; its
// standard input is /dev/null, its output and errors go to outputPath
// (/dev/null when empty). The CPU times come from /proc/PID/stat while the
// child is a zombie, in clock ticks (10 ms).
ChildUsage RunChild(const std::vector<std::string>& arguments, const std::string& outputPath = std::string());
