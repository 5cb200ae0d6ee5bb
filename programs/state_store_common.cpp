// What the state store does alike on every platform: the text read back,
// moving a bad file aside, a folder that cannot be written, one line for a
// failed save, the options a run starts from, and a save only when the state
// changed. The file system's part
// is the platform's own (state_store.cpp).
#include <string>
#include <variant>

#include "programs/state_store.hpp"

namespace morvante {
namespace {

// state.bad, then state.bad.1 to state.bad.99.
constexpr int kBadNames = 100;

}  // namespace

void StateStore::take(const std::string& text) {
  auto parsed = parseStateFile(text);
  if (const auto* error = std::get_if<StateFileError>(&parsed)) {
    moveAside(error->line > 0 ? "line " + std::to_string(error->line) + ": " + error->what : error->what);
    return;
  }
  loaded_ = std::get<KeptState>(parsed);
  written_ = text;
}

// The user's file is never lost: it goes to state.bad (or state.bad.1 and on
// when that is taken), and if it cannot be moved this run writes nothing.
void StateStore::moveAside(const std::string& why) {
  // A move may replace what it lands on, so only a name found free will do.
  std::string target;
  for (int n = 0; n < kBadNames && target.empty(); ++n) {
    const std::string name = n == 0 ? name_ + ".bad" : name_ + ".bad." + std::to_string(n);
    if (nameIsFree(name)) target = name;
  }
  const std::string cause = target.empty() ? name_ + ".bad to " + name_ + ".bad." + std::to_string(kBadNames - 1) +
                                                 " are all taken"
                                           : moveTo(target);
  if (!cause.empty()) {
    messages_.push_back("morvante: the state " + path_ + " " + why + ", and cannot be moved aside (" + cause +
                        "); started afresh, nothing is kept");
    keeping_ = false;
    return;
  }
  messages_.push_back("morvante: the state " + path_ + " " + why + "; moved to " + folder_ + kSeparator + target +
                      ", started afresh");
}

// This run cannot write here, so it takes no lock to read: every save, by any
// run, replaces the whole file at once, and a reader sees the old file or the
// new one.
void StateStore::readOnly(const std::string& why) {
  const std::size_t said = messages_.size();
  load();
  if (loaded_) {
    messages_.push_back("morvante: the state folder " + folder_ + " cannot be written (" + why +
                        "); started from the state in it, this run keeps nothing");
  } else if (messages_.size() == said) {
    messages_.push_back("morvante: the state folder " + folder_ + " cannot be written (" + why +
                        "); nothing is kept");
  }
  keeping_ = false;
}

void StateStore::failed(const std::string& what) {
  if (saveFailed_) return;  // one line for the run, not one per key
  saveFailed_ = true;
  messages_.push_back("morvante: " + path_ + ": " + what);
}

KeepOptions StateStore::options() {
  KeepOptions o;
  o.keeping = keeping_ ? Keeping::On : loaded_ ? Keeping::ReadOnly : Keeping::Refused;
  // A state read where nothing can be written is still the one to start from.
  o.start = loaded_;
  if (keeping_) o.keeper = this;
  return o;
}

void StateStore::keep(const KeptState& kept) {
  if (!keeping_) return;
  const std::string text = formatStateFile(kept);
  if (text == written_) return;
  if (write(text)) written_ = text;
}

bool StateStore::finish(const KeptState& kept) {
  if (!keeping_) return false;
  keep(kept);
  // An earlier save may have failed; what counts is that the last one is there.
  // Each save was made durable as it was made.
  return written_ == formatStateFile(kept);
}

}  // namespace morvante
