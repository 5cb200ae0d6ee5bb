// morvante-sessions: runs seeded random key sessions through the program on the
// in-memory console and prints each one's keys and final screen, so that two
// builds can be compared byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/program.hpp"
#include "replay/key_script.hpp"
#include "replay/screen_dump.hpp"
#include "tests/cross/splitmix64.hpp"

namespace {

using morvante::cross::SplitMix64;

constexpr std::string_view kUsage =
    "Usage: morvante-sessions [--count N] [--seed S] [--full N]\n"
    "Runs N (default 20000) seeded random key sessions and prints, for each, its\n"
    "keys as a key script (replayable with morvante-replay) and its final screen:\n"
    "in full (text, colours, status line) for the first --full (default 300)\n"
    "sessions, as a 128-bit FNV-1a hash of the same for the others.\n";

// What a person mostly does (numbers, Enter, arithmetic, the bar and the function
// keys), with now and then a key the calculator does not expect.
std::string randomKey(SplitMix64& rng) {
  const int kind = static_cast<int>(rng.below(100));
  if (kind < 30) return std::string(1, static_cast<char>('0' + rng.below(10)));
  if (kind < 34) return ".";
  if (kind < 37) return rng.chance(50) ? "E" : "e";
  if (kind < 39) return "<BS>";
  if (kind < 49) return "<Enter>";
  if (kind < 56) {
    constexpr std::string_view kOperators = "+-*/";
    return std::string(1, kOperators[rng.below(4)]);
  }
  if (kind < 61) return "<F" + std::to_string(5 + rng.below(4)) + ">";
  if (kind < 70) {
    // The bar wraps, so up to seven steps either way reach every row.
    const int steps = rng.between(1, 7);
    const std::string move = rng.chance(50) ? "<Up>" : "<Down>";
    std::string keys;
    for (int i = 0; i < steps; ++i) keys += move;
    return keys;
  }
  if (kind < 85) return "<F" + std::to_string(1 + rng.below(4)) + ">";
  if (kind < 91) {
    constexpr std::string_view kShortcuts = "cCdDSsrR";
    return std::string(1, kShortcuts[rng.below(kShortcuts.size())]);
  }
  if (kind < 93) return rng.chance(50) ? "H" : "h";
  if (kind < 94) return " ";
  if (kind < 96) return "<code " + std::to_string(rng.between(1, 255)) + ">";
  if (kind < 98) return "<ext " + std::to_string(rng.between(0, 255)) + ">";
  constexpr std::string_view kOthers[] = {"<Tab>", "<Left>", "<Right>", "<Home>", "<End>", "<PgUp>",
                                          "<PgDn>", "<Ins>", "<Del>", "<F9>", "<F10>", "<Alt-x>"};
  return std::string(kOthers[rng.below(std::size(kOthers))]);
}

std::string randomSession(SplitMix64& rng) {
  const int length = rng.between(1, 60);
  std::string script;
  for (int i = 0; i < length; ++i) script += randomKey(rng);
  // Some sessions end the program, to reach the closing notice. The others end
  // on a key that does nothing on the main screen but leaves an error box or the
  // help screen, so that their registers are on the final screen too.
  script += rng.chance(5) ? "<Esc>" : "<ext 200>";
  return script;
}

std::string finalScreen(const std::string& script) {
  const morvante::KeyScript parsed = morvante::parseKeyScript(script);
  if (parsed.error) {
    std::fprintf(stderr, "morvante-sessions: bad script %s: %s\n", script.c_str(), parsed.error->c_str());
    std::exit(1);
  }
  morvante::MemoryBackend backend(parsed.keys);
  morvante::Console console(backend);
  try {
    morvante::runProgram(console);
  } catch (const morvante::InputExhausted&) {
    // The keys ran out while the program waited: the screen is the result.
  }
  const morvante::ScreenModel& screen = console.screen();
  return morvante::screenText(screen) + morvante::screenColours(screen) +
         morvante::statusLine(screen, console.beeps(), backend.closed());
}

std::string fnv1a128(std::string_view bytes) {
  // The 128-bit FNV offset basis and prime, 2^88 + 2^8 + 0x3b.
  unsigned __int128 h = (static_cast<unsigned __int128>(0x6c62272e07bb0142u) << 64) | 0x62b821756295c58du;
  const unsigned __int128 prime = (static_cast<unsigned __int128>(1) << 88) | 0x13bu;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= prime;
  }
  char out[40];
  std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(h >> 64),
                static_cast<unsigned long long>(h));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  long count = 20000;
  long full = 300;
  std::uint64_t seed = 20261223;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--count" || arg == "--seed" || arg == "--full") && i + 1 < argc) {
      const unsigned long long v = std::strtoull(argv[++i], nullptr, 10);
      if (arg == "--count")
        count = static_cast<long>(v);
      else if (arg == "--full")
        full = static_cast<long>(v);
      else
        seed = v;
    } else {
      std::fputs(kUsage.data(), arg == "--help" ? stdout : stderr);
      return arg == "--help" ? 0 : 2;
    }
  }

  SplitMix64 rng(seed);
  for (long n = 0; n < count; ++n) {
    const std::string script = randomSession(rng);
    const std::string screen = finalScreen(script);
    std::printf("session %ld %s\n", n, script.c_str());
    if (n < full)
      std::fputs(screen.c_str(), stdout);
    else
      std::printf("screen %s\n", fnv1a128(screen).c_str());
  }
  return 0;
}
