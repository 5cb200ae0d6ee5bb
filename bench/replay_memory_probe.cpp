// Peak resident memory of the replay tool on scripts of growing length and on an
// endless stream of NULs, and what each key costs in memory beyond the first
// screen. It prints figures; it checks nothing.
//
//   replay_memory_probe PATH-TO-morvante-replay [largest script in MB, 100 unless given]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Result {
  long peakKb = 0;
  int status = -1;
  double seconds = 0;
  long long bytes = 0;
};

// Runs the tool with `bytes` of the repeated `unit` on a pipe to its standard
// input, or with /dev/zero when `unit` is empty; its output goes nowhere.
Result run(const char* replay, const std::string& unit, long long bytes) {
  int pipeFds[2];
  if (unit.empty()) {
    pipeFds[0] = open("/dev/zero", O_RDONLY);
    pipeFds[1] = -1;
  } else if (pipe(pipeFds) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[0], STDIN_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    execl(replay, replay, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[0]);
  Result r;
  if (pipeFds[1] >= 0) {
    std::string block;
    while (block.size() < 65536) block += unit;  // a whole number of units
    while (r.bytes < bytes) {
      const long long n = std::min<long long>(static_cast<long long>(block.size()), bytes - r.bytes);
      const ssize_t written = write(pipeFds[1], block.data(), static_cast<std::size_t>(n));
      if (written <= 0) break;  // the tool stopped reading: it ended
      r.bytes += written;
    }
    close(pipeFds[1]);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.peakKb = usage.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: replay_memory_probe PATH-TO-morvante-replay [MB]\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const char* replay = argv[1];
  const long long largestMb = argc > 2 ? std::atoll(argv[2]) : 100;
  // A key that runs the whole path of a key press (the bar moves and the panel
  // is redrawn) and one short enough to make many keys of a megabyte.
  const std::string unit = "<Down>12+";
  constexpr int kKeysPerUnit = 4;

  const Result empty = run(replay, "\n", 1);
  std::printf("%-34s %10s %8s %10s %s\n", "script", "peak KB", "status", "seconds", "bytes per key beyond the first screen");
  std::printf("%-34s %10ld %8d %10.2f\n", "one line end", empty.peakKb, empty.status, empty.seconds);
  const Result zero = run(replay, "", 0);
  std::printf("%-34s %10ld %8d %10.2f\n", "/dev/zero", zero.peakKb, zero.status, zero.seconds);
  for (long long mb = 1; mb <= largestMb; mb *= 10) {
    // Whole units only: a key name cut at the end would be an error.
    const long long bytes = mb * 1000 * 1000 / static_cast<long long>(unit.size()) * static_cast<long long>(unit.size());
    const Result r = run(replay, unit, bytes);
    const double keys = static_cast<double>(r.bytes) / static_cast<double>(unit.size()) * kKeysPerUnit;
    const double perKey = static_cast<double>(r.peakKb - empty.peakKb) * 1024.0 / keys;
    const std::string what = std::to_string(mb) + " MB of \"" + unit + "\"";
    std::printf("%-34s %10ld %8d %10.2f %.4f\n", what.c_str(), r.peakKb, r.status, r.seconds, perKey);
  }
  return 0;
}
