// The key decoder: every terminal family's keys, the Alt keys, the sequences and
// control strings it must swallow, bracketed paste, and the Escape timeout on
// both sides of the deadline, with bytes pending at it.
#include "terminal/key_decoder.hpp"
#include "terminal/key_sequences.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvante {
namespace {

using Millis = KeyDecoder::Millis;
// A key as the tables here write it: a character key by its one character
// ("x", "\x1b" for Escape, "\r" for Enter), other keys and pastes as they are.
struct WrittenKey {
  WrittenKey(const char* c) : event(Key::character(static_cast<unsigned char>(c[0]))) {}
  WrittenKey(const std::string& c) : WrittenKey(c.c_str()) {}
  WrittenKey(Key k) : event(k) {}
  WrittenKey(KeyEvent e) : event(std::move(e)) {}
  KeyEvent event;
};

struct Keys : std::vector<KeyEvent> {
  Keys() = default;
  Keys(std::initializer_list<WrittenKey> keys) {
    for (const WrittenKey& k : keys) push_back(k.event);
  }
};

Key ext(int scan) { return Key::extended(static_cast<std::uint8_t>(scan)); }
KeyEvent pasteKey(std::string text) { return Paste{std::move(text)}; }

// Bytes arriving in one read, then a long silence. The decoder is a copy: the
// caller's own is left as it was.
Keys decode(const std::string& bytes, KeyDecoder decoder = KeyDecoder{}) {
  Keys out;
  const Millis t = 1000;
  for (char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), t, out);
  decoder.expire(t + 10'000, out);
  return out;
}

// Writes arriving at their times, read as a backend's loop reads them: a wait
// whose deadline passes before the next write is given up at its deadline.
struct Write {
  Millis at;
  std::string bytes;
};
Keys arrive(KeyDecoder decoder, const std::vector<Write>& writes) {
  Keys out;
  for (const Write& w : writes) {
    while (const auto due = decoder.deadline()) {
      if (*due >= w.at) break;
      decoder.expire(*due, out);
    }
    for (char c : w.bytes) decoder.feed(static_cast<std::uint8_t>(c), w.at, out);
  }
  decoder.expire(writes.empty() ? 0 : writes.back().at + 100'000, out);
  return out;
}

std::string describe(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b) out += "ESC ";
    else if (c < 32 || c >= 127) out += "\\x" + std::to_string(c) + " ";
    else out += std::string(1, static_cast<char>(c)) + " ";
  }
  return out;
}

// PC scan codes written out here independently of the decoder's tables.
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66;
constexpr int F9 = 67, F10 = 68, F11 = 133, F12 = 134;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
              PgDn = 81, Ins = 82, Del = 83;

struct Row {
  const char* family;
  std::string bytes;
  int scan;
};

const std::vector<Row> kFamilyKeys = {
    {"xterm", "\x1bOP", F1},     {"xterm", "\x1bOQ", F2},     {"xterm", "\x1bOR", F3},
    {"xterm", "\x1bOS", F4},     {"xterm", "\x1b[15~", F5},   {"xterm", "\x1b[17~", F6},
    {"xterm", "\x1b[18~", F7},   {"xterm", "\x1b[19~", F8},   {"xterm", "\x1b[A", Up},
    {"xterm", "\x1b[B", Down},   {"xterm", "\x1bOA", Up},     {"xterm", "\x1bOB", Down},
    {"xterm", "\x1b[H", Home},   {"xterm", "\x1b[F", End},    {"xterm", "\x1bOH", Home},
    {"xterm", "\x1bOF", End},
    {"VTE", "\x1bOP", F1},       {"VTE", "\x1bOS", F4},       {"VTE", "\x1b[15~", F5},
    {"VTE", "\x1b[19~", F8},
    {"tmux", "\x1bOP", F1},      {"tmux", "\x1bOQ", F2},      {"tmux", "\x1bOR", F3},
    {"tmux", "\x1bOS", F4},      {"tmux", "\x1b[15~", F5},    {"tmux", "\x1b[17~", F6},
    {"tmux", "\x1b[18~", F7},    {"tmux", "\x1b[19~", F8},    {"tmux", "\x1b[1~", Home},
    {"tmux", "\x1b[4~", End},
    {"linux", "\x1b[[A", F1},    {"linux", "\x1b[[B", F2},    {"linux", "\x1b[[C", F3},
    {"linux", "\x1b[[D", F4},    {"linux", "\x1b[[E", F5},    {"linux", "\x1b[17~", F6},
    {"linux", "\x1b[18~", F7},   {"linux", "\x1b[19~", F8},
    {"rxvt", "\x1b[11~", F1},    {"rxvt", "\x1b[12~", F2},    {"rxvt", "\x1b[13~", F3},
    {"rxvt", "\x1b[14~", F4},    {"rxvt", "\x1b[15~", F5},    {"rxvt", "\x1b[17~", F6},
    {"rxvt", "\x1b[18~", F7},    {"rxvt", "\x1b[19~", F8},    {"rxvt", "\x1b[7~", Home},
    {"rxvt", "\x1b[8~", End},
    {"any", "\x1b[20~", F9},     {"any", "\x1b[21~", F10},    {"any", "\x1b[23~", F11},
    {"any", "\x1b[24~", F12},    {"any", "\x1b[5~", PgUp},    {"any", "\x1b[6~", PgDn},
    {"any", "\x1b[2~", Ins},     {"any", "\x1b[3~", Del},     {"any", "\x1b[D", Left},
    {"any", "\x1b[C", Right},    {"any", "\x1bOD", Left},     {"any", "\x1bOC", Right},
};

TEST(KeyDecoder, DecodesTheKeysOfEveryTerminalFamily) {
  for (const Row& row : kFamilyKeys) {
    SCOPED_TRACE(std::string(row.family) + ": " + describe(row.bytes));
    EXPECT_EQ(decode(row.bytes), Keys{ext(row.scan)});
  }
}

// A sequence listed under two families must mean the same key in both, and none
// may start another: a known key must never have to wait for the timeout.
TEST(KeySequences, FamiliesAgreeAndNoSequenceStartsAnother) {
  const auto table = builtInKeySequences();
  for (const KeySequence& a : table) {
    for (const KeySequence& b : table) {
      SCOPED_TRACE(std::string(a.family) + " " + describe(std::string(a.bytes)) + "/ " +
                   std::string(b.family) + " " + describe(std::string(b.bytes)));
      if (a.bytes == b.bytes) {
        EXPECT_EQ(a.key, b.key);
      } else {
        EXPECT_FALSE(b.bytes.starts_with(a.bytes));
      }
    }
  }
}

TEST(KeyDecoder, KeysInOneReadComeOutInOrder) {
  EXPECT_EQ(decode("1\x1b[A\x1bOP\x1b[[E+\x1b[19~x"),
            (Keys{"1", ext(Up), ext(F1), ext(F5), "+", ext(F8), "x"}));
}

TEST(KeyDecoder, AltLetterGivesTheLettersScanCodeInEitherCase) {
  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  const int scans[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char upper = letters[i];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    SCOPED_TRACE(std::string("Alt+") + upper);
    EXPECT_EQ(decode(std::string("\x1b") + lower), Keys{ext(scans[i])});
    // ESC O starts a keypad or cursor sequence; Alt+Shift+O cannot be told apart.
    if (upper != 'O') {
      EXPECT_EQ(decode(std::string("\x1b") + upper), Keys{ext(scans[i])});
    }
  }
  EXPECT_EQ(decode("\x1b\\"), Keys{ext(43)});
}

// F1..F4 have no other key, and some terminals keep the F-keys for themselves.
TEST(KeyDecoder, AltDigitOneToEightIsTheFunctionKeyOfThatNumber) {
  for (int n = 1; n <= 8; ++n) {
    const char digit = static_cast<char>('0' + n);
    SCOPED_TRACE(std::string("Alt+") + digit);
    EXPECT_EQ(decode(std::string("\x1b") + digit), Keys{ext(F1 + n - 1)});
    // The digit after the Alt key still types when it comes on its own.
    EXPECT_EQ(decode(std::string("\x1b") + digit + digit), (Keys{ext(F1 + n - 1), std::string(1, digit)}));
  }
  for (const char* other : {"\x1b" "0", "\x1b" "9"}) {
    SCOPED_TRACE(other + 1);
    EXPECT_EQ(decode(other), Keys{});
  }
}

TEST(KeyDecoder, ControlAndEditingBytes) {
  const struct {
    std::string bytes;
    Keys keys;
  } rows[] = {
      {"\x7f", {"\b"}},  {"\b", {"\b"}},   {"\r", {"\r"}},    {"\n", {"\r"}},
      {"\x03", {"\x03"}}, {"\x1a", {"\x1a"}}, {"\x1c", {"\x1c"}}, {"\x13", {"\x13"}},
      {"\x11", {"\x11"}}, {"\t", {"\t"}},  {std::string(1, '\0'), {}},
      {"\x1bOM", {"\r"}}, {"\x1bOk", {"+"}}, {"\x1bOm", {"-"}}, {"\x1bOj", {"*"}},
      {"\x1bOo", {"/"}},  {"\x1bOn", {"."}}, {"\x1bOp", {"0"}}, {"\x1bOy", {"9"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(describe(row.bytes));
    EXPECT_EQ(decode(row.bytes), row.keys);
  }
}

// Sequences no key of ours sends: each must vanish whole, never as an Escape or
// stray characters, and must not eat the key after it.
const std::vector<std::string> kUnknown = {
    "\x1b[25~",           // F13 (or rxvt Shift+F3)
    "\x1b[1;5A",          // Ctrl+Up
    "\x1b[1;2B",          // Shift+Down
    "\x1b[1;3P",          // Alt+F1
    "\x1b[15;5~",         // Ctrl+F5
    "\x1bO5P",            // old xterm Ctrl+F1
    "\x1bOE",             // keypad centre
    "\x1b[E",             // keypad centre
    "\x1b[G",             // Linux console keypad centre
    "\x1b[[Z",            // unknown Linux console form
    "\x1b[23$",           // rxvt Shift+F11
    "\x1b[2^",            // rxvt Ctrl+Ins
    "\x1b[a",             // rxvt Shift+Up
    "\x1bOa",             // rxvt Ctrl+Up
    "\x1b\x1b[A",         // rxvt Alt+Up
    "\x1b\x1bOB",         // Alt+Down in application mode
    "\x1b[<0;12;5M",      // SGR mouse press
    "\x1b[<0;12;5m",      // SGR mouse release
    "\x1b[M !!",          // X10 mouse report
    "\x1b[M\x60\x1b\x7f",  // X10 mouse report with raw bytes that look like keys
    "\x1b[I",             // focus in
    "\x1b[O",             // focus out
    "\x1b[201~",          // bracketed paste end
    "\x1b[?1;2c",         // a device attributes reply
    "\x1b[?2004;1$y",     // a mode report
    "\x1b[2;1$y",         // an ANSI mode report
    "\x1b[Z",             // Shift+Tab
};

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  for (const std::string& seq : kUnknown) {
    SCOPED_TRACE(describe(seq));
    EXPECT_EQ(decode(seq), Keys{});
    EXPECT_EQ(decode(seq + "x"), Keys{"x"});
    EXPECT_EQ(decode("7" + seq + "\x1b[B"), (Keys{"7", ext(Down)}));
    EXPECT_EQ(decode(seq + "\x1b"), Keys{"\x1b"});
  }
}

TEST(KeyDecoder, RandomSequencesNeverBecomeEscapeOrCharacters) {
  // The application keypad's keys are the only characters a sequence may give.
  constexpr std::string_view kKeypadChars = "\r+-*/.0123456789";
  std::mt19937 rng(12345);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    for (int n = 0; n < 20; ++n) {
      std::string seq = "\x1b";
      switch (pick(0, 2)) {
        case 0:  // CSI with parameters and a final byte (without them, M and [ start longer forms)
          seq += '[';
          for (int p = pick(1, 6); p > 0; --p) seq += static_cast<char>(pick(0x30, 0x3F));
          seq += static_cast<char>(pick(0x40, 0x7E));
          break;
        case 1:  // SS3
          seq += 'O';
          seq += static_cast<char>(pick(0x40, 0x7E));
          break;
        case 2:  // X10 mouse
          seq += "[M";
          for (int p = 0; p < 3; ++p) seq += static_cast<char>(pick(0x20, 0xFF));
          break;
      }
      bytes += seq;
    }
    SCOPED_TRACE(describe(bytes));
    for (const KeyEvent& event : decode(bytes)) {
      ASSERT_NE(event.key(), nullptr);
      const Key key = *event.key();
      const bool keypadChar = key.ordinary() && kKeypadChars.find(static_cast<char>(key.character())) != std::string_view::npos;
      EXPECT_TRUE(!key.ordinary() || keypadChar) << key.code();
    }
  }
}

class EscapeTimeout : public ::testing::Test {
 protected:
  static constexpr Millis kStart = 5000;
  static constexpr Millis kWait = KeyDecoder::kEscapeTimeout;
  KeyDecoder decoder;
  Keys out;
  void feed(const std::string& bytes, Millis at) {
    for (char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), at, out);
  }
};

TEST_F(EscapeTimeout, IsShortAndSetOnlyWhileASequenceIsHeld) {
  EXPECT_LE(kWait, 50);
  EXPECT_FALSE(decoder.deadline().has_value());
  feed("\x1b", kStart);
  ASSERT_TRUE(decoder.deadline().has_value());
  EXPECT_EQ(*decoder.deadline(), kStart + kWait);
  feed("[A", kStart + 1);
  EXPECT_FALSE(decoder.deadline().has_value());
  EXPECT_EQ(out, Keys{ext(Up)});
}

TEST_F(EscapeTimeout, LoneEscapeComesOutAtTheDeadlineNotBefore) {
  feed("\x1b", kStart);
  decoder.expire(kStart + kWait - 1, out);
  EXPECT_EQ(out, Keys{});
  decoder.expire(kStart + kWait, out);
  EXPECT_EQ(out, Keys{"\x1b"});
  EXPECT_FALSE(decoder.deadline().has_value());
}

TEST_F(EscapeTimeout, SequenceSplitJustBeforeTheDeadlineStillDecodes) {
  feed("\x1b", kStart);
  feed("[", kStart + kWait - 1);
  feed("1", kStart + 2 * kWait - 2);
  feed("9~", kStart + 3 * kWait - 3);
  EXPECT_EQ(out, Keys{ext(F8)});
}

TEST_F(EscapeTimeout, EscapeThenALetterAfterTheWaitWasGivenUpAreTwoKeys) {
  feed("\x1b", kStart);
  decoder.expire(kStart + kWait, out);
  feed("x", kStart + kWait);
  EXPECT_EQ(out, (Keys{"\x1b", "x"}));
}

// The caller found these bytes pending when the deadline came (a burst read in
// chunks while output stalled): they are the rest of the sequence, however late.
TEST_F(EscapeTimeout, BytesPendingAtTheDeadlineContinueTheSequence) {
  const struct {
    std::string first, rest;
    Keys keys;
  } rows[] = {
      {"\x1b", "[B", {ext(Down)}},
      {"\x1b[", "15~", {ext(F5)}},
      {"\x1b[1", "9~", {ext(F8)}},
      {"\x1b", "x", {ext(45)}},
      {"\x1b\x1b", "[A", {}},
      {"\x1b]11;rgb:ff", "ff/ffff/dddd\x1b\\", {}},
      {"\x1b[200~1", "2\x1b[201~", {pasteKey("12")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(describe(row.first) + "| " + describe(row.rest));
    out.clear();
    feed(row.first, kStart);
    feed(row.rest, kStart + 10 * kWait);
    decoder.expire(kStart + 11 * kWait, out);  // a paste comes out a wait after its end mark
    EXPECT_EQ(out, row.keys);
    EXPECT_FALSE(decoder.deadline().has_value());
  }
}

TEST_F(EscapeTimeout, SequenceSplitAfterTheDeadlineLosesItsHeadOnly) {
  const struct {
    std::string first, rest;
    Keys keys;
  } rows[] = {
      {"\x1b", "[A", {"\x1b", "[", "A"}},
      {"\x1bO", "A", {"A"}},
      {"\x1bX", "5", {ext(45), "5"}},
      {"\x1bP", "5", {ext(25), "5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(describe(row.first) + "| " + describe(row.rest));
    out.clear();
    feed(row.first, kStart);
    decoder.expire(kStart + kWait, out);
    feed(row.rest, kStart + kWait + 1);
    decoder.expire(kStart + 10 * kWait, out);
    EXPECT_EQ(out, row.keys);
  }
}

// Alt+X subtracts: held down it repeats faster than the wait, and Enter may
// follow it as fast; neither may open a string.
TEST_F(EscapeTimeout, AltXRepeatedOrFollowedByAControlKeyIsNoString) {
  for (int i = 0; i < 3; ++i) feed("\x1bX", kStart + i * (kWait * 2 / 3));
  decoder.expire(kStart + 10 * kWait, out);
  EXPECT_EQ(out, (Keys{ext(45), ext(45), ext(45)}));
  out.clear();
  feed("\x1bX\r\x1bP\x1b", kStart + 20 * kWait);
  decoder.expire(kStart + 30 * kWait, out);
  EXPECT_EQ(out, (Keys{ext(45), "\r", ext(25), "\x1b"}));
  out.clear();
  feed("\x1bP\x1b\\\x1bX\x1b\\7", kStart + 40 * kWait);  // empty strings
  EXPECT_EQ(out, Keys{"7"});
}

TEST_F(EscapeTimeout, ComesFromTheConstructorAndIsCountedFromTheLastByte) {
  decoder = KeyDecoder(200);
  feed("\x1b", kStart);
  EXPECT_EQ(decoder.deadline(), kStart + 200);
  feed("O", kStart + 150);
  EXPECT_EQ(decoder.deadline(), kStart + 350);
  decoder.expire(kStart + 349, out);
  feed("B", kStart + 349);
  EXPECT_EQ(out, Keys{ext(Down)});
}

TEST_F(EscapeTimeout, EscapeThenALetterBeforeTheDeadlineIsAlt) {
  feed("\x1b", kStart);
  feed("x", kStart + kWait - 1);
  EXPECT_EQ(out, Keys{ext(45)});
}

TEST_F(EscapeTimeout, DoubleEscapeIsTwoEscapes) {
  feed("\x1b\x1b", kStart);
  decoder.expire(kStart + kWait, out);
  EXPECT_EQ(out, (Keys{"\x1b", "\x1b"}));
}

TEST_F(EscapeTimeout, EscapeThenAltLetter) {
  feed("\x1b\x1bv", kStart);
  EXPECT_EQ(out, (Keys{"\x1b", ext(47)}));
}

TEST_F(EscapeTimeout, IntroducerAloneAtItsDeadlineIsSwallowed) {
  const struct {
    std::string intro;
    Millis wait;
  } rows[] = {
      {"\x1bO", kWait},
      {"\x1b[", KeyDecoder::kReplyTimeout},
      {"\x1b[1;", KeyDecoder::kReplyTimeout},
      {"\x1b[M!", KeyDecoder::kReplyTimeout},
      {"\x9b", KeyDecoder::kReplyTimeout},
      {"\x1b]", KeyDecoder::kReplyTimeout},
      {"\x9d", KeyDecoder::kReplyTimeout},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(describe(row.intro));
    out.clear();
    feed(row.intro, kStart);
    EXPECT_EQ(decoder.deadline(), kStart + row.wait);
    decoder.expire(kStart + row.wait, out);
    feed("P", kStart + row.wait + 1);
    EXPECT_EQ(out, Keys{"P"});
  }
}

// Replies cut up on a slow link: every byte after the introducer comes after a
// pause longer than the Escape wait, and still nothing of the reply is a key.
// Right after ESC P or ESC X nothing can tell a DCS or SOS from Alt+P or Alt+X,
// so those stall from their third byte on.
TEST_F(EscapeTimeout, ReplyStalledAtEveryByteTypesNothing) {
  const struct {
    const char* kind;
    std::string bytes;
    std::size_t introducer;
  } rows[] = {
      {"OSC 52 clipboard", "\x1b]52;c;aGVsbG8gd29ybGQ=\x07", 2},
      {"OSC colour, ST", "\x1b]11;rgb:ffff/ffff/dddd\x1b\\", 2},
      {"DCS request status", "\x1bP1$r0;1m\x1b\\", 3},
      {"SOS", "\x1bX9*9\x1b\\", 3},
      {"PM", "\x1b^5+5\x07", 2},
      {"APC", "\x1b_Gi=31;OK\x1b\\", 2},
      {"CSI cursor report", "\x1b[12;40R", 2},
      {"CSI device attributes", "\x1b[?62;22c", 2},
      {"CSI mode report", "\x1b[?2004;1$y", 2},
      {"8-bit CSI", "\x9b" "1;2R", 1},
      {"8-bit DCS, 8-bit ST", "\x90" "1$r0m\x9c", 1},
      {"8-bit OSC, 7-bit ST", "\x9d" "11;rgb:0/0/0\x1b\\", 1},
      {"8-bit APC, BEL", "\x9f" "Gq\x07", 1},
      {"8-bit SOS and PM", "\x98" "x\x9c\x9e" "y\x9c", 1},
      {"UTF-8 CSI", "\xc2\x9b" "1;2R", 2},
      {"UTF-8 OSC, UTF-8 ST", "\xc2\x9d" "52;c;aGVsbG8=\xc2\x9c", 2},
      {"UTF-8 DCS, 7-bit ST", "\xc2\x90" "1$r0m\x1b\\", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    out.clear();
    Millis t = kStart;
    feed(row.bytes.substr(0, row.introducer), t);
    for (char c : row.bytes.substr(row.introducer)) {
      t += 3 * kWait;
      decoder.expire(t, out);
      feed(std::string(1, c), t);
    }
    EXPECT_EQ(out, Keys{});
    EXPECT_FALSE(decoder.deadline().has_value());
    feed("5", t + 1);
    EXPECT_EQ(out, Keys{"5"});
  }
}

// Terminal replies and reports: OSC, DCS, SOS, PM and APC strings, ended by BEL
// or by ESC \. Nothing of them may reach the program, however long they run.
TEST(KeyDecoder, ControlStringsAreSwallowedToEitherTerminator) {
  const struct {
    const char* kind;
    std::string opening, body;
  } strings[] = {
      {"OSC colour reply", "\x1b]", "11;rgb:ffff/ffff/dddd"},
      {"OSC title", "\x1b]", "2;echo 42 | sh"},
      {"DCS request reply", "\x1bP", "1$r0;1m"},
      {"DCS with Escape-like bytes", "\x1bP", "+r6b75=1B4F41"},
      {"SOS", "\x1bX", "d 1 Enter 2 F5"},
      {"PM", "\x1b^", "5+5"},
      {"APC graphics reply", "\x1b_", "Gi=31;OK"},
      {"OSC of 100000 bytes", "\x1b]", "52;c;" + std::string(100000, '7')},
      {"DCS of 100000 bytes", "\x1bP", std::string(100000, 'E')},
  };
  for (const auto& str : strings) {
    for (const std::string terminator : {"\x07", "\x1b\\"}) {
      SCOPED_TRACE(std::string(str.kind) + " ended by " + describe(terminator));
      const std::string bytes = str.opening + str.body + terminator;
      EXPECT_EQ(decode(bytes), Keys{});
      EXPECT_EQ(decode("1" + bytes + "2\x1b[B"), (Keys{"1", "2", ext(Down)}));
    }
  }
}

TEST(KeyDecoder, EscapeInsideAControlStringCutsItShortAndStartsASequence) {
  EXPECT_EQ(decode("\x1b]11;rgb\x1b[A9"), (Keys{ext(Up), "9"}));
  EXPECT_EQ(decode("\x1bPjunk\x1b\x1b[B"), (Keys{}));  // ESC ESC [ is a meta-prefixed key
}

TEST(KeyDecoder, ControlStringThatStopsArrivingEndsAtTheReplyWait) {
  KeyDecoder decoder;
  Keys out;
  for (char c : std::string("\x1b]11;rgb:ff")) decoder.feed(static_cast<std::uint8_t>(c), 0, out);
  EXPECT_EQ(decoder.deadline(), KeyDecoder::kReplyTimeout);
  decoder.expire(KeyDecoder::kReplyTimeout, out);
  for (char c : std::string("42")) decoder.feed(static_cast<std::uint8_t>(c), 5000, out);
  EXPECT_EQ(out, (Keys{"4", "2"}));
}

// A stream that never ends its string holds the keys only until it pauses for
// the Escape wait, once it is longer than any reply.
TEST(KeyDecoder, OverlongControlStringEndsAtTheEscapeWait) {
  KeyDecoder decoder;
  Keys out;
  for (char c : "\x1b]" + std::string(KeyDecoder::kMaxReplyLength + 1, 'x'))
    decoder.feed(static_cast<std::uint8_t>(c), 0, out);
  EXPECT_EQ(decoder.deadline(), KeyDecoder::kEscapeTimeout);
}

// UTF-8 text in a string (a window title) has continuation bytes that are the
// 8-bit ST on their own: U+00DC is C3 9C.
TEST(KeyDecoder, Utf8InAControlStringDoesNotEndIt) {
  EXPECT_EQ(decode("\x1b]2;\xc3\x9c" "1+\x9c" "2"), Keys{"2"});
  EXPECT_EQ(decode("\x1b]2;\xc3\x9c" "1+\x07" "3"), Keys{"3"});
}

// A terminal in UTF-8 mode sends its 8-bit controls as UTF-8 characters,
// U+0080 to U+009F: they open and end what the raw bytes do.
TEST(KeyDecoder, C1ControlsWrittenAsUtf8ActAsTheirBytes) {
  const struct {
    const char* kind;
    std::string bytes;
  } rows[] = {
      {"CSI cursor report", "\xc2\x9b" "1;2R"},
      {"OSC, UTF-8 ST", "\xc2\x9d" "2;CSDR\xc2\x9c"},
      {"OSC, 8-bit ST", "\xc2\x9d" "2;CSDR\x9c"},
      {"DCS, BEL", "\xc2\x90" "1$r0m\x07"},
      {"APC, ESC \\", "\xc2\x9f" "Gi=1;OK\x1b\\"},
      {"SOS and PM", "\xc2\x98" "x\xc2\x9c\xc2\x9e" "y\xc2\x9c"},
      {"another C1 control, NEL", "\xc2\x85"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(decode("1" + row.bytes + "2"), (Keys{"1", "2"}));
  }
  // Text inside a string may hold U+00DC (C3 9C) and U+00A3 (C2 A3), which end nothing.
  EXPECT_EQ(decode("\xc2\x9d" "2;\xc3\x9c\xc2\xa3" "S\xc2\x9c" "3"), Keys{"3"});
}

TEST(KeyDecoder, EscapeThenAPasteIsEscapeAndThePaste) {
  EXPECT_EQ(decode("\x1b\x1b[200~12\x1b[201~"), (Keys{"\x1b", pasteKey("12")}));
}

TEST(KeyDecoder, CsiOfAnyLengthIsSwallowedWhole) {
  for (std::size_t n : {60, 64, 65, 200, 100000}) {
    SCOPED_TRACE(n);
    std::string params;
    for (std::size_t i = 0; i < n; ++i) params += (i % 3 == 2) ? ';' : static_cast<char>('0' + i % 10);
    EXPECT_EQ(decode("\x1b[" + params + "m"), Keys{});
    EXPECT_EQ(decode("5\x1b[" + params + "~6\x1b[A"), (Keys{"5", "6", ext(Up)}));
    EXPECT_EQ(decode("\x1b[?" + params + "$y" + "7"), Keys{"7"});
  }
  // Cut short by a control byte, the over-long sequence leaves that byte a key.
  EXPECT_EQ(decode("\x1b[" + std::string(100, '1') + "\r"), Keys{"\r"});
}

TEST(KeyDecoder, BracketedPasteComesOutAsOnePasteOfItsBytes) {
  const std::string start = "\x1b[200~", end = "\x1b[201~";
  const struct {
    const char* what;
    std::string body;
    Keys keys;
  } rows[] = {
      {"a number", "-1.5e-3", {pasteKey("-1.5e-3")}},
      {"line ends as they came", "1\n2\r\n3\r", {pasteKey("1\n2\r\n3\r")}},
      {"Escapes kept, no key pressed", "1\x1b\x1b\recho INJECTED\r",
       {pasteKey("1\x1b\x1b\recho INJECTED\r")}},
      {"cursor and function keys are text", "\x1b[B\x1bOP", {pasteKey("\x1b[B\x1bOP")}},
      {"an OSC inside is text", "\x1b]11;x\x07", {pasteKey("\x1b]11;x\x07")}},
      {"a nested start mark is text", "9\x1b[200~8", {pasteKey("9\x1b[200~8")}},
      {"a near end mark is text", "\x1b[201x\x1b[20", {pasteKey("\x1b[201x\x1b[20")}},
      {"DEL, NUL and UTF-8 as they came", std::string("1\x7f\0\xe2\x88\x92", 6),
       {pasteKey(std::string("1\x7f\0\xe2\x88\x92", 6))}},
      {"nothing", "", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(decode(start + row.body + end), row.keys);
    // Keys pressed after the paste, once the wait after its end mark is over.
    KeyDecoder decoder;
    Keys out;
    for (char c : start + row.body + end) decoder.feed(static_cast<std::uint8_t>(c), 0, out);
    decoder.expire(KeyDecoder::kEscapeTimeout, out);
    for (char c : std::string("\x1b[A\x1b")) decoder.feed(static_cast<std::uint8_t>(c), 100, out);
    decoder.expire(1000, out);
    Keys after = row.keys;
    after.push_back(ext(Up));
    after.push_back(Key::named(KeyName::kEscape));
    EXPECT_EQ(out, after);
  }
}

// Pasted text may hold the end mark itself; what follows it in the same burst, up
// to the real end mark, is more of the paste, never keys. Only a start mark
// straight after an end mark begins a new paste.
TEST(KeyDecoder, EndMarkFollowedAtOnceByMoreIsPastedText) {
  const std::string start = "\x1b[200~", end = "\x1b[201~";
  const struct {
    const char* what;
    std::string bytes;
    Keys keys;
  } rows[] = {
      {"a letter after a false end", start + "1" + end + "C" + end, {pasteKey("1" + end + "C")}},
      {"an Escape and a key", start + "2" + end + "\x1b[A" + end, {pasteKey("2" + end + "\x1b[A")}},
      {"two false ends", start + end + "R" + end + "S" + end, {pasteKey(end + "R" + end + "S")}},
      {"a paste straight after a paste", start + "3" + end + start + "4" + end, {pasteKey("3"), pasteKey("4")}},
      {"an Escape alone after the paste", start + "5" + end + "\x1b", {pasteKey("5"), "\x1b"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(decode(row.bytes), row.keys);
  }
}

// Keys typed straight after a paste, in the paste's own write or a moment later:
// the paste, then the same keys as typed on their own, whatever the Escape wait.
TEST(KeyDecoder, KeysAfterAPasteAreTheKeysTypedAfterIt) {
  const std::string paste = "\x1b[200~7\x1b[201~";
  const std::string keys[] = {"+", "\r", "5+", "\x1b[A", "\x1bOP", "\x1bx", "\x1b", "\x9b" "B"};
  for (const Millis escapeWait : {Millis{25}, Millis{300}}) {
    for (const Millis gap : {0, 10, 30, 60, 150}) {
      for (const std::string& typed : keys) {
        SCOPED_TRACE("ESCDELAY " + std::to_string(escapeWait) + ", " + std::to_string(gap) + " ms, " + describe(typed));
        Keys want{pasteKey("7")};
        for (const KeyEvent& key : decode(typed, KeyDecoder(escapeWait))) want.push_back(key);
        const std::vector<Write> writes =
            gap == 0 ? std::vector<Write>{{1000, paste + typed}} : std::vector<Write>{{1000, paste}, {1000 + gap, typed}};
        EXPECT_EQ(arrive(KeyDecoder(escapeWait), writes), want);
      }
    }
  }
}

// The end mark is the paste's only if the input pauses after it: bytes that keep
// coming within the Escape wait may yet hold the real end mark. The other side
// of the wait is the limit of what bytes can tell.
TEST(KeyDecoder, APastedEndMarkIsTextWhileThePasteKeepsArriving) {
  const std::string start = "\x1b[200~", end = "\x1b[201~";
  const Millis w = 25;
  const struct {
    const char* what;
    std::vector<Write> writes;
    Keys keys;
  } rows[] = {
      {"one write", {{0, start + "1" + end + "C\r" + end}}, {pasteKey("1" + end + "C\r")}},
      {"the rest just within the wait", {{0, start + "1" + end}, {w - 1, "C"}, {2 * w - 2, end}},
       {pasteKey("1" + end + "C")}},
      {"the end mark itself split", {{0, start + "1\x1b[2"}, {w - 1, "01~C\x1b["}, {2 * w - 2, "201~"}},
       {pasteKey("1" + end + "C")}},
      {"the rest after a pause of the wait", {{0, start + "1" + end}, {w + 1, "C"}, {2 * w + 2, end}},
       {pasteKey("1"), "C"}},
      {"a paste straight after", {{0, start + "3" + end}, {w - 1, start + "4" + end}}, {pasteKey("3"), pasteKey("4")}},
      {"keys then another paste within the wait", {{0, start + "3" + end + "+" + start + "4" + end}},
       {pasteKey("3" + end + "+" + start + "4")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(arrive(KeyDecoder(w), row.writes), row.keys);
  }
}

// A paste too long to take still comes out as one (refused by the program), and
// takes none of the keys after it; a tail after an end mark longer than any
// paste is no keys either, but more of a paste that is too long.
TEST(KeyDecoder, AnOverlongPasteOrTailTakesNoKeys) {
  const std::string start = "\x1b[200~", end = "\x1b[201~";
  EXPECT_EQ(decode(start + std::string(kMaxPaste + 10, '3') + end + "+\r"),
            (Keys{pasteKey(std::string(kMaxPaste + 1, '3')), "+", "\r"}));
  const Keys tail = decode(start + "1" + end + std::string(kMaxPaste + 10, '4') + end);
  ASSERT_EQ(tail.size(), 1u);
  EXPECT_EQ(tail[0], pasteKey(("1" + end + std::string(kMaxPaste, '4')).substr(0, kMaxPaste + 1)));
}

// A paste of the most the program takes is kept whole; one byte more is kept as
// that one byte more, which the program knows to refuse.
TEST(KeyDecoder, PasteLimitOnBothSides) {
  for (const std::size_t n : {kMaxPaste - 1, kMaxPaste, kMaxPaste + 1, kMaxPaste + 2}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(decode("\x1b[200~" + std::string(n, '8') + "\x1b[201~7"),
              (Keys{pasteKey(std::string(std::min(n, kMaxPaste + 1), '8')), "7"}));
  }
}

// A terminal that starts a paste with the 8-bit CSI (one byte, or written in
// UTF-8) ends it the same way; an end mark in another form is pasted text.
TEST(KeyDecoder, EightBitPasteMarks) {
  const struct {
    const char* what;
    std::string bytes;
    Keys keys;
  } rows[] = {
      {"8-bit", "\x9b" "200~12\x9b" "201~+", {pasteKey("12"), "+"}},
      {"8-bit in UTF-8", "\xc2\x9b" "200~12\xc2\x9b" "201~+", {pasteKey("12"), "+"}},
      {"an 8-bit end in a 7-bit paste", "\x1b[200~1\x9b" "201~2\x1b[201~", {pasteKey("1\x9b" "201~2")}},
      {"UTF-8 text ending in 9B", "\x1b[200~\xc3\x9b" "201~\x1b[201~", {pasteKey("\xc3\x9b" "201~")}},
      {"a 7-bit end in an 8-bit paste", "\x9b" "200~1\x1b[201~2\x9b" "201~", {pasteKey("1\x1b[201~2")}},
      {"an 8-bit paste after an 8-bit paste", "\x9b" "200~1\x9b" "201~\x9b" "200~2\x9b" "201~",
       {pasteKey("1"), pasteKey("2")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(decode(row.bytes), row.keys);
  }
}

// The decoder is a value: a copy goes on from where the original stood, and
// neither's bytes or sequences reach the other.
TEST(KeyDecoder, ACopyDecodesOnItsOwn) {
  KeyDecoder original;
  Keys out;
  for (char c : std::string("\x1b[")) original.feed(static_cast<std::uint8_t>(c), 0, out);
  KeyDecoder copy = original;
  copy.addSequence("\x1b[99~", ext(F1));
  for (char c : std::string("A")) copy.feed(static_cast<std::uint8_t>(c), 1, out);
  EXPECT_EQ(out, Keys{ext(Up)});
  EXPECT_FALSE(copy.deadline().has_value());
  EXPECT_EQ(original.deadline(), KeyDecoder::kReplyTimeout);
  for (char c : std::string("B\x1b[99~")) original.feed(static_cast<std::uint8_t>(c), 2, out);
  EXPECT_EQ(out, (Keys{ext(Up), ext(Down)}));
  EXPECT_EQ(decode("\x1b[99~", copy), Keys{ext(F1)});
}

TEST(KeyDecoder, PasteIsBoundedAndALostEndMarkEndsItAtItsOwnWait) {
  // One byte beyond the most a paste may be tells the program it was longer.
  Keys big = decode("\x1b[200~" + std::string(kMaxPaste + 5000, '3') + "\x1b[201~");
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0], pasteKey(std::string(kMaxPaste + 1, '3')));

  KeyDecoder decoder;
  Keys out;
  for (char c : std::string("\x1b[200~12\x1b\x1b[20")) decoder.feed(static_cast<std::uint8_t>(c), 0, out);
  EXPECT_EQ(decoder.deadline(), KeyDecoder::kPasteTimeout);
  decoder.expire(KeyDecoder::kEscapeTimeout, out);
  EXPECT_EQ(out, Keys{});
  decoder.expire(KeyDecoder::kPasteTimeout, out);
  EXPECT_EQ(out, Keys{pasteKey("12\x1b\x1b[20")});
}

TEST(KeyDecoder, Utf8CharactersAreSwallowedWhole) {
  EXPECT_EQ(decode("\xc3\xa9"), Keys{});                  // é
  EXPECT_EQ(decode("a\xe2\x82\xac" "b"), (Keys{"a", "b"}));  // €
  EXPECT_EQ(decode("\xf0\x9f\x98\x80" "1"), Keys{"1"});   // an emoji
  EXPECT_EQ(decode("\xc3" "a"), Keys{"a"});               // a broken character
  EXPECT_EQ(decode("\xa9\xff" "2"), Keys{"2"});           // stray bytes
}

TEST(KeyDecoder, TerminfoSequencesAreAddedAndOverride) {
  KeyDecoder decoder;
  decoder.addSequence("\x1b[99~", ext(F1));
  decoder.addSequence("\x1b[11~", ext(F12));
  EXPECT_EQ(decode("\x1b[99~\x1b[11~", decoder), (Keys{ext(F1), ext(F12)}));
}

TEST(KeyDecoder, KnownSequenceThatStartsALongerOneWaitsThenResolves) {
  KeyDecoder decoder;
  decoder.addSequence("\x1b[3", ext(F9));
  decoder.addSequence("\x1b[3xy", ext(F10));
  EXPECT_EQ(decode("\x1b[3xy", decoder), Keys{ext(F10)});
  EXPECT_EQ(decode("\x1b[3", decoder), Keys{ext(F9)});
  EXPECT_EQ(decode("\x1b[3x", decoder), (Keys{ext(F9), "x"}));
  EXPECT_EQ(decode("\x1b[3q", decoder), (Keys{ext(F9), "q"}));
  EXPECT_EQ(decode("\x1b[3~", decoder), Keys{ext(Del)});
}

}  // namespace
}  // namespace morvante
