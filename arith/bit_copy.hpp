// The bits of one trivially copyable value as another of the same size, at
// compile time too: std::bit_cast, for the C++ libraries that do not have it yet
// (the one the web build compiles with among them). GCC and clang both have the
// builtin behind it.
#pragma once

#include <type_traits>

namespace morvante {

template <class To, class From>
constexpr To bitCopy(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bitCopy needs types of the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace morvante
