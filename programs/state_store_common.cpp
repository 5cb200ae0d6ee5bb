// What the state store does alike on every platform: one line for a failed
// save, the options a run starts from, and a save only when the state changed.
// The file system's part is the platform's own (state_store.cpp).
#include <string>

#include "programs/state_store.hpp"

namespace morvante {

void StateStore::failed(const std::string& what) {
  if (saveFailed_) return;  // one line for the run, not one per key
  saveFailed_ = true;
  messages_.push_back("morvante: " + path_ + ": " + what);
}

KeepOptions StateStore::options() {
  KeepOptions o;
  o.keeping = keeping_ ? Keeping::On : Keeping::Refused;
  if (!keeping_) return o;
  o.keeper = this;
  o.start = loaded_;
  return o;
}

void StateStore::keep(const KeptState& kept) {
  if (!keeping_) return;
  const std::string text = formatStateFile(kept);
  if (text == written_) return;
  if (write(text)) written_ = text;
}

}  // namespace morvante
