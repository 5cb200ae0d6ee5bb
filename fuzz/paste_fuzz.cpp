// Fuzz target for pastes on arbitrary text, run through the whole program: a
// paste is taken whole or refused whole. Refused, it leaves the screen and the
// registers as they were and rings the bell once; taken, it leaves the registers
// holding what typing the same numbers leaves, and last-X as it was. The first byte picks what the
// program was doing when the paste came (a number half typed, the help page, the
// error box, ...); the rest is the pasted text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "console/screen_model.hpp"
#include "control/kept_state.hpp"
#include "control/paste.hpp"
#include "control/program.hpp"
#include "terminal/key_sequences.hpp"

namespace {

using namespace morvante;

[[noreturn]] void fail(const char* what, std::string_view pasted) {
  std::fprintf(stderr, "paste_fuzz: %s\npasted (%zu bytes):", what, pasted.size());
  for (unsigned char c : pasted.substr(0, 200)) std::fprintf(stderr, " %02x", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

// The registers and settings after every key, as a --keep run would save them.
struct LastState final : StateKeeper {
  void keep(const KeptState& k) override { last = k; }
  bool finish(const KeptState& k) override {
    last = k;
    return true;
  }
  KeptState last;
};

// Keeps the screen as the program left it when it asked for a key none could give.
class EndBackend final : public MemoryBackend {
 public:
  using MemoryBackend::MemoryBackend;
  KeyEvent nextKey(const ScreenModel& screen) override {
    if (keysLeft() == 0) last = screen;
    return MemoryBackend::nextKey(screen);
  }
  ScreenModel last;
};

struct Outcome {
  KeptState state;
  ScreenModel screen;
  int beeps = 0;
};

Outcome run(std::vector<KeyEvent> keys) {
  EndBackend backend(std::move(keys));
  Console console(backend);
  LastState keeper;
  try {
    runProgram(console, "morvante", KeepOptions{&keeper, std::nullopt, Keeping::On});
  } catch (const InputExhausted&) {
  }
  return {keeper.last, backend.last, console.beeps()};
}

bool sameScreen(const ScreenModel& a, const ScreenModel& b) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const auto &x = a.cell(row, col), &y = b.cell(row, col);
      if (x.ch != y.ch || x.fg != y.fg || x.bg != y.bg) return false;
    }
  return true;
}

std::vector<KeyEvent> keysOf(std::string_view s) {
  std::vector<KeyEvent> keys;
  for (char c : s) keys.push_back(Key::character(static_cast<unsigned char>(c)));
  return keys;
}

// Where the paste lands, and the keys that put the program there. F4 on the
// start-up bar row is chs; a page waiting for a key takes the paste as the key
// that closes it, as Up would.
struct Before {
  std::vector<KeyEvent> keys;
  bool closesPage;
  bool numberBeingTyped;  // the paste ends it as Enter does
};
const Before kBefore[] = {
    {{}, false, false},
    {keysOf("7"), false, true},
    {keysOf("12.5"), false, true},
    {keysOf("1e"), false, true},
    {{Key::character('1'), Key::character('e'), Key::function(4), Key::character('3')}, false, true},
    {keysOf("5\r"), false, false},
    {keysOf("2\r3*"), false, false},
    {keysOf("h"), true, false},
    {keysOf("0\r/"), true, false},
};

// The keys that type one number as readPaste gives it ("-1.5E-3"): the mantissa,
// chs for its minus, then the exponent key, chs for the exponent's minus and its
// digits.
void typeNumber(std::string_view n, std::vector<KeyEvent>& keys) {
  const Key chs = Key::function(4);
  const bool negative = n.starts_with("-");
  if (negative) n.remove_prefix(1);
  const std::size_t e = n.find('E');
  for (char c : n.substr(0, e)) keys.push_back(Key::character(static_cast<unsigned char>(c)));
  if (negative) keys.push_back(chs);
  if (e == std::string_view::npos) return;
  keys.push_back(Key::character('e'));
  std::string_view exponent = n.substr(e + 1);
  if (exponent.starts_with("-")) {
    keys.push_back(chs);
    exponent.remove_prefix(1);
  }
  for (char c : exponent) keys.push_back(Key::character(static_cast<unsigned char>(c)));
}

// Keys cannot type every negative mantissa followed by an exponent: chs comes
// before the exponent key and rewrites the mantissa as its register text, so the
// typed value is rounded twice where the pasted one is rounded once (".07" chs
// is already "-7.000000000000001D-02"). A whole number of at most 15 digits
// comes through chs unchanged, so those are compared; the others are not.
bool typable(std::string_view n) {
  if (!n.starts_with("-") || n.find('E') == std::string_view::npos) return true;
  const std::string_view mantissa = n.substr(1, n.find('E') - 1);
  return mantissa.find('.') == std::string_view::npos && mantissa.size() <= 15;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Before& before = kBefore[data[0] % std::size(kBefore)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<KeyEvent> pasting = before.keys;
  pasting.push_back(Paste{std::string(text)});
  const Outcome pasted = run(pasting);

  std::vector<KeyEvent> typing = before.keys;
  if (before.closesPage) typing.push_back(Key::named(KeyName::kUp));
  const std::optional<PastedNumbers> paste = readPaste(text);
  const Outcome unchanged = run(typing);
  if (!paste) {
    if (pasted.state != unchanged.state) fail("a refused paste changed the registers", text);
    if (!sameScreen(pasted.screen, unchanged.screen)) fail("a refused paste changed the screen", text);
    if (pasted.beeps != unchanged.beeps + 1) fail("a refused paste did not ring the bell once", text);
    return 0;
  }
  for (std::size_t i = 0; i < paste->numbers.size(); ++i) {
    if (i > 0 || before.numberBeingTyped) typing.push_back(Key::named(KeyName::kEnter));
    typeNumber(paste->numbers[i], typing);
  }
  if (paste->lineEnd) typing.push_back(Key::named(KeyName::kEnter));
  // A paste is numbers, not operations: unlike chs typed for a minus, it leaves
  // last-X alone.
  if (pasted.state.lastX != unchanged.state.lastX) fail("a paste changed last-X", text);
  for (const std::string& n : paste->numbers)
    if (!typable(n)) return 0;
  Outcome typed = run(typing);
  typed.state.lastX = pasted.state.lastX;
  if (pasted.state != typed.state) fail("a paste left other registers than typing its numbers", text);
  if (pasted.beeps != typed.beeps) fail("a paste rang the bell where typing its numbers did not", text);
  return 0;
}
