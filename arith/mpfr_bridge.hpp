// The one crossing between working values and MPFR: exact conversions both ways,
// and the rounding of an MPFR result into the working format.
#pragma once

#include <cstdint>  // before mpfr.h, which declares its intmax_t functions only then
#include <mpfr.h>

#include "arith/working.hpp"

namespace morvante {

// MPFR's exponent range for the working format. MPFR writes a value as m * 2^e
// with m in [1/2, 1): the largest working value, (1 - 2^-64) * 2^16384, has e =
// 16384, and the least subnormal, 2^-16445 = 2^-16382 * 2^-63, has e = -16444.
inline constexpr mpfr_exp_t kWorkingEmax = 16384;
inline constexpr mpfr_exp_t kWorkingEmin = -16444;
// e of the least normal working value, 2^-16382; below it precision shrinks.
inline constexpr mpfr_exp_t kWorkingNormalEmin = -16381;
inline constexpr mpfr_prec_t kWorkingPrecision = 64;

// Sets out to w exactly; out needs at least 64 bits of precision and an
// exponent range holding every working value (the default range does).
void setFromWorking(mpfr_ptr out, Working w);

// The working value equal to v. v must already be a working value: at most 64
// significant bits, inside the working range, with a subnormal's precision below
// 2^-16382 (as roundToWorking leaves it). v is the same again afterwards.
Working toWorking(mpfr_ptr v);

// One evaluation of an MPFR function in the working format. While it lives,
// MPFR's exponent range is the working format's (the caller's is restored
// after); it lends three 64-bit variables, shared by all evaluations, so an
// evaluation allocates nothing. Evaluations must not nest.
class WorkingEvaluation {
 public:
  // first() and second() hold the arguments exactly.
  explicit WorkingEvaluation(Working first);
  WorkingEvaluation(Working first, Working second);
  ~WorkingEvaluation();
  WorkingEvaluation(const WorkingEvaluation&) = delete;
  WorkingEvaluation& operator=(const WorkingEvaluation&) = delete;

  mpfr_ptr first() const { return first_; }
  mpfr_ptr second() const { return second_; }
  mpfr_ptr result() const { return result_; }
  // Makes a zero argument +0.
  void unsignZeros();

  // Rounds result, computed at 64 bits to nearest with this ternary value, once
  // into the working format: an infinity above the range, a subnormal or zero
  // below the normal range, ties to even throughout.
  void roundToWorking(int ternary);
  // The rounded result (an infinity stays one: callers fault before).
  Working value() { return toWorking(result_); }

 private:
  mpfr_exp_t savedEmin_;
  mpfr_exp_t savedEmax_;
  mpfr_ptr first_;
  mpfr_ptr second_;
  mpfr_ptr result_;
};

// f(x) and f(x, u) correctly rounded, for the functions with no case of their own.
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using MpfrUnitFunction = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);
Working rounded(MpfrFunction f, Working x);
Working rounded(MpfrUnitFunction f, Working x, unsigned long unit);

}  // namespace morvante
