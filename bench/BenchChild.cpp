#include "bench/BenchChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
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

// The process's peak resident memory so far (VmHWM), in kB; 0 once it has
// ended.
long PeakKb(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (file >> word)
    if (word == "VmHWM:" && file >> word) return std::stol(word);
  return 0;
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
  // The peak is sampled beside the wait: wait4's maxrss would be this
  // process's, as a spawned child's memory counts from its parent's until
  // it starts its program. A peak lasting under the interval may be missed.
  std::atomic<bool> ended{false};
  std::atomic<long> peak{0};
  std::thread sampler([&] {
    while (!ended) {
      peak = std::max(peak.load(), PeakKb(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // Waits without reaping, so /proc still has the ended child's times.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
  }
  usage.WallSeconds = Now() - start;
  ended = true;
  sampler.join();
  usage.PeakRssKb = peak;
  double times[4] = {0, 0, 0, 0};
  if (ReadTimes(pid, times)) {
    usage.OwnCpuSeconds = times[0] + times[1];
    usage.ChildrenCpuSeconds = times[2] + times[3];
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  usage.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return usage;
}
