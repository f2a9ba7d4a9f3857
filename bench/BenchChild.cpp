#include "bench/BenchChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace {

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// utime, stime, cutime and cstime of a process, in seconds.
bool ReadTimes(pid_t pid, double times[4]) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  // Fields 14 to 17 of the line; the text after the name starts at field 3.
  for (int number = 3; number <= 17 && fields >> field; ++number)
    if (number >= 14) times[number - 14] = std::stod(field) / tick;
  return static_cast<bool>(fields);
}

}  // namespace

ChildUsage RunChild(const std::vector<std::string>& arguments, const std::string& outputPath) {
  ChildUsage usage;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string output = outputPath.empty() ? "/dev/null" : outputPath;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const double start = Now();
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return usage;
  usage.Started = true;
  // Waits without reaping, so /proc still has the ended child's times.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
  }
  usage.WallSeconds = Now() - start;
  double times[4] = {0, 0, 0, 0};
  if (ReadTimes(pid, times)) {
    usage.OwnCpuSeconds = times[0] + times[1];
    usage.ChildrenCpuSeconds = times[2] + times[3];
  }
  int status = 0;
  rusage resources{};
  while (wait4(pid, &status, 0, &resources) < 0) {
  }
  usage.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  usage.PeakRssKb = resources.ru_maxrss;
  return usage;
}
