// The program under load: a million random key presses and a hundred thousand
// faults in a row leave memory flat and the calculator still calculating.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/program.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define MORVANTE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANTE_UNDER_ASAN 1
#endif
#endif

#ifdef MORVANTE_UNDER_ASAN
// From the sanitizer runtime's allocator interface; declared here because not
// every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace morvante {
namespace {

constexpr std::uint64_t kRandomKeys = 1'000'000;
constexpr std::uint64_t kFaults = 100'000;
// Memory is first measured here, once every allocation of a running session has
// been made at least once.
constexpr std::uint64_t kWarmupKeys = 1'000;
// What "flat" allows: allocator and page granularity, no growth per key. A leak
// of even one byte per key over the soak exceeds it.
constexpr long kMarginKilobytes = 512;

// Memory in use now, in kilobytes. AddressSanitizer holds freed blocks in its
// quarantine, so under it the resident size grows by design and what counts is
// what the allocator holds live.
long memoryInUseKb() {
#ifdef MORVANTE_UNDER_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct MemorySample {
  long inUseKb = 0;
  long peakKb = 0;
};

MemorySample sampleMemory() { return {memoryInUseKb(), peakResidentKb()}; }

// Keys made on the fly, so the soak itself holds nothing that grows; memory is
// sampled after the warm-up and when the keys run out.
class GeneratedKeys : public ConsoleBackend {
 public:
  GeneratedKeys(std::uint64_t count, std::function<KeyEvent(std::uint64_t)> make)
      : count_(count), make_(std::move(make)) {}

  KeyEvent nextKey(const ScreenModel&) override {
    if (given_ == kWarmupKeys) afterWarmup_ = sampleMemory();
    if (given_ == count_) {
      atEnd_ = sampleMemory();
      throw InputExhausted{};
    }
    return make_(given_++);
  }

  MemorySample afterWarmup() const { return afterWarmup_; }
  MemorySample atEnd() const { return atEnd_; }

 private:
  std::uint64_t count_;
  std::function<KeyEvent(std::uint64_t)> make_;
  std::uint64_t given_ = 0;
  MemorySample afterWarmup_, atEnd_;
};

Key extended(int scan) { return Key::extended(static_cast<std::uint8_t>(scan)); }
Key typed(char c) { return Key::character(static_cast<unsigned char>(c)); }

// The keys a session uses, each once: entry, editing, arithmetic, the bar, the
// function keys, shortcuts and help; a random byte stands for everything else.
const std::vector<Key> kSessionKeys = [] {
  std::vector<Key> keys;
  for (char k : std::string_view("0123456789.Ee\b\r+-*/cCDdSsrRHh")) keys.push_back(typed(k));
  for (int scan : {72, 80, 59, 60, 61, 62, 63, 64, 65, 66, 45, 47}) keys.push_back(extended(scan));
  return keys;
}();

// Escape ends the program, so it is never one of the random keys.
Key randomKey(std::mt19937_64& rng) {
  const std::uint64_t pick = rng() % (kSessionKeys.size() + 2);
  if (pick < kSessionKeys.size()) return kSessionKeys[pick];
  if (pick == kSessionKeys.size()) return extended(static_cast<int>(rng() % 256));
  int code = 0;
  do code = static_cast<int>(rng() % 255) + 1;
  while (code == 27);
  return Key::character(static_cast<unsigned char>(code));
}

std::string xArea(const ScreenModel& s) {
  std::string out;
  for (int col = 39; col <= 62; ++col) out += static_cast<char>(s.cell(10, col).ch);
  return out;
}

// After any state: dismiss whatever waits for a key, clear the registers, then
// 2 Enter 3 + must show 5 in X.
const std::vector<Key> kCheckCalculation = {typed(' '), typed('C'), typed('2'), typed('\r'), typed('3'), typed('+')};
const std::string kFiveInX = " 5" + std::string(22, ' ');

// Runs the program over `count` generated keys followed by the check calculation.
struct SoakRun {
  MemorySample afterWarmup, atEnd;
  std::string xAfterCheck;
};

SoakRun soak(std::uint64_t count, std::function<KeyEvent(std::uint64_t)> make) {
  const std::uint64_t total = count + kCheckCalculation.size();
  GeneratedKeys backend(total, [count, make = std::move(make)](std::uint64_t i) {
    return i < count ? make(i) : KeyEvent(kCheckCalculation[i - count]);
  });
  Console console(backend);
  EXPECT_THROW(runProgram(console), InputExhausted) << "the program ended before its keys did";
  return {backend.afterWarmup(), backend.atEnd(), xArea(console.screen())};
}

void expectFlat(const SoakRun& run) {
  // Under an emulator the process's memory is mostly the emulator's, whose code
  // cache grows with every new path the keys take. The aarch64 stage sets it.
  if (std::getenv("MORVANTE_UNDER_EMULATOR") != nullptr) return;
  EXPECT_LE(run.atEnd.inUseKb, run.afterWarmup.inUseKb + kMarginKilobytes) << "memory in use grew";
#ifndef MORVANTE_UNDER_ASAN
  EXPECT_LE(run.atEnd.peakKb, run.afterWarmup.peakKb + kMarginKilobytes) << "peak resident memory grew";
#endif
}

TEST(Soak, MillionRandomKeysKeepMemoryFlatAndTheCalculatorWorking) {
  std::mt19937_64 rng(20261222);
  const SoakRun run = soak(kRandomKeys, [&rng](std::uint64_t) { return randomKey(rng); });
  expectFlat(run);
  EXPECT_EQ(run.xAfterCheck, kFiveInX);
}

TEST(Soak, HundredThousandFaultsInARowKeepMemoryFlat) {
  // 0 Enter puts zero in X and Y; then every "/" divides by zero and the key after
  // it dismisses the error box, which leaves the registers as they were.
  const SoakRun run = soak(2 + 2 * kFaults, [](std::uint64_t i) -> KeyEvent {
    if (i == 0) return typed('0');
    if (i == 1) return typed('\r');
    return typed(i % 2 == 0 ? '/' : ' ');
  });
  expectFlat(run);
  EXPECT_EQ(run.xAfterCheck, kFiveInX);
}

}  // namespace
}  // namespace morvante
