// A stand-in for HandBrakeCLI in the benchmarks, starting no other program:
// it copies output.mkv from its own folder to the path after "-o", prints one
// progress line as HandBrakeCLI does and exits 0. A run of it costs about
// what starting any small program costs, so what the benchmarks measure
// beside it is the caller's own work.
//
// Beside it, an optional stand-in.conf holds "sleep SECONDS" (how long a run
// lasts) and "times" (note "start T" and "end T", seconds since the epoch,
// in times.txt beside it, one append each). "--help" exits 0 at once, as the
// window asks the encoder for it at start-up.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

char folder[4096];

// path of name in this program's folder
const char* Beside(const char* name, char* path, size_t size) {
  std::snprintf(path, size, "%s/%s", folder, name);
  return path;
}

void NoteTime(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char line[64], path[4200];
  const int length =
      std::snprintf(line, sizeof line, "%s %lld.%09ld\n", what, static_cast<long long>(now.tv_sec), now.tv_nsec);
  const int fd = open(Beside("times.txt", path, sizeof path), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // One write, so lines of runs side by side do not mix.
  if (write(fd, line, static_cast<size_t>(length)) != length) std::perror("stand-in encoder: times.txt");
  close(fd);
}

bool Copy(const char* from, const char* to) {
  const int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // Into the file the caller may have created, as HandBrakeCLI writes it.
  const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return false;
  }
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        ok = false;
        break;
      }
      done += put;
    }
    if (!ok) break;
  }
  close(in);
  return close(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) return 0;
  const ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
  if (length <= 0) return 3;
  folder[length] = '\0';
  if (char* slash = std::strrchr(folder, '/')) *slash = '\0';

  double sleepSeconds = 0;
  bool noteTimes = false;
  char path[4200];
  if (FILE* conf = std::fopen(Beside("stand-in.conf", path, sizeof path), "re")) {
    char word[32];
    while (std::fscanf(conf, "%31s", word) == 1) {
      if (std::strcmp(word, "times") == 0) noteTimes = true;
      if (std::strcmp(word, "sleep") == 0 && std::fscanf(conf, "%lf", &sleepSeconds) != 1) sleepSeconds = 0;
    }
    std::fclose(conf);
  }
  if (noteTimes) NoteTime("start");

  const char* output = nullptr;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-o") == 0) output = argv[i + 1];
  if (!output) {
    std::fprintf(stderr, "stand-in encoder: no -o OUTPUT\n");
    return 2;
  }
  std::fputs("Encoding: task 1 of 1, 100.00 % (10.00 fps, avg 10.00 fps, ETA 00h00m00s)\r", stdout);
  std::fflush(stdout);
  if (sleepSeconds > 0) {
    timespec pause{};
    pause.tv_sec = static_cast<time_t>(sleepSeconds);
    pause.tv_nsec = static_cast<long>((sleepSeconds - static_cast<double>(pause.tv_sec)) * 1e9);
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
  }
  if (!Copy(Beside("output.mkv", path, sizeof path), output)) {
    std::fprintf(stderr, "stand-in encoder: cannot write %s: %s\n", output, std::strerror(errno));
    return 1;
  }
  if (noteTimes) NoteTime("end");
  return 0;
}
