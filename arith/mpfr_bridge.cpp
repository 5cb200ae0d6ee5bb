// Exact conversions between working values and MPFR, the working exponent range
// around each evaluation, and the variables every evaluation reuses.
#include "arith/mpfr_bridge.hpp"

namespace morvante {

namespace {

constexpr int kBias = Working::kBias;

// Allocated once: start-up and key rate would pay for an mpfr_init per call.
struct Scratch {
  mpfr_t first, second, result;
  Scratch() { mpfr_inits2(kWorkingPrecision, first, second, result, static_cast<mpfr_ptr>(nullptr)); }
  ~Scratch() {
    mpfr_clears(first, second, result, static_cast<mpfr_ptr>(nullptr));
    // The constants MPFR caches (pi for the trigonometric functions).
    mpfr_free_cache();
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

void setFromWorking(mpfr_ptr out, Working w) {
  const WorkingFields f = fieldsOf(w);
  const int sign = f.negative ? -1 : 1;
  if (w.isInfinite()) {
    mpfr_set_inf(out, sign);
    return;
  }
  if (w.isZero()) {
    mpfr_set_zero(out, sign);
    return;
  }
  // A subnormal has biased exponent 0 but the scale of biased exponent 1.
  const int exponent = (f.biasedExponent == 0 ? 1 : f.biasedExponent) - kBias - 63;
  mpfr_set_uj_2exp(out, f.significand, exponent, MPFR_RNDN);  // exact: 64 bits
  if (f.negative) mpfr_neg(out, out, MPFR_RNDN);
}

Working toWorking(mpfr_ptr v) {
  const bool negative = mpfr_signbit(v) != 0;
  if (mpfr_zero_p(v)) return fromFields({0, 0, negative});
  if (mpfr_inf_p(v)) return Working::infinity(negative);
  const mpfr_exp_t e = mpfr_get_exp(v);
  // Moving the exponent makes the significand an integer: 64 bits for a normal
  // value, fewer for a subnormal, whose last bit is worth 2^-16445.
  const bool normal = e >= kWorkingNormalEmin;
  const int biasedExponent = normal ? static_cast<int>(e - 1 + kBias) : 0;
  mpfr_set_exp(v, normal ? 64 : e - kWorkingEmin + 1);
  mpfr_abs(v, v, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(v, MPFR_RNDN);
  mpfr_set_exp(v, e);
  mpfr_setsign(v, v, negative, MPFR_RNDN);
  return fromFields({significand, biasedExponent, negative});
}

WorkingEvaluation::WorkingEvaluation(Working first)
    : savedEmin_(mpfr_get_emin()),
      savedEmax_(mpfr_get_emax()),
      first_(scratch().first),
      second_(scratch().second),
      result_(scratch().result) {
  mpfr_set_emin(kWorkingEmin);
  mpfr_set_emax(kWorkingEmax);
  setFromWorking(first_, first);
}

WorkingEvaluation::WorkingEvaluation(Working first, Working second) : WorkingEvaluation(first) {
  setFromWorking(second_, second);
}

WorkingEvaluation::~WorkingEvaluation() {
  mpfr_set_emin(savedEmin_);
  mpfr_set_emax(savedEmax_);
}

void WorkingEvaluation::unsignZeros() {
  if (mpfr_zero_p(first_)) mpfr_set_zero(first_, 1);
  if (mpfr_zero_p(second_)) mpfr_set_zero(second_, 1);
}

void WorkingEvaluation::roundToWorking(int ternary) {
  ternary = mpfr_check_range(result_, ternary, MPFR_RNDN);
  // Uses the ternary value, so a subnormal is rounded once from the exact result.
  mpfr_subnormalize(result_, ternary, MPFR_RNDN);
}

Working rounded(MpfrFunction f, Working x) {
  WorkingEvaluation ev(x);
  ev.roundToWorking(f(ev.result(), ev.first(), MPFR_RNDN));
  return ev.value();
}

Working rounded(MpfrUnitFunction f, Working x, unsigned long unit) {
  WorkingEvaluation ev(x);
  ev.roundToWorking(f(ev.result(), ev.first(), unit, MPFR_RNDN));
  return ev.value();
}

}  // namespace morvante
