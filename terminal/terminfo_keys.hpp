// The terminfo key capabilities the program reads, the keys they are, and how a
// terminal's strings for them join the key decoder's tables.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "terminal/key_decoder.hpp"

namespace morvante {

struct TerminfoKey {
  const char* capability;
  Key key;
};

std::span<const TerminfoKey> terminfoKeys();

// Whether a terminal's string for `key` is taken: one led by Escape, or a one-byte
// Backspace. Any other one-byte key string (some old terminals send ^H for cursor
// left) would take that byte away from typing.
bool takesTerminfoString(const TerminfoKey& key, const std::string& bytes);

// Adds the strings `lookup` gives for each capability (empty when the terminal has
// none) that are taken.
void addTerminfoKeys(KeyDecoder& decoder, const std::function<std::string(const char*)>& lookup);

}  // namespace morvante
