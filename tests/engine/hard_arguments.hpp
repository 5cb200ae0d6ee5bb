// The correctly rounded functions of the rows and how close an exact result lies
// to a rounding boundary: shared by the search that finds the hard arguments
// (hard_arguments_search.cpp) and the test that checks them.
//
// Two boundaries matter. The working format's: the midpoint between two working
// values, where the function's own rounding changes. The text's: the midpoint
// between two adjacent doubles whose shown texts differ, where the store of the
// working result into a register changes what the user reads. An error of a
// unit of the working format anywhere in a function shows at the first kind at
// once and at the second kind as a wrong last digit on the screen.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>  // before mpfr.h, which declares its intmax_t functions only then
#include <limits>
#include <mpfr.h>
#include <string>
#include <vector>

#include "arith/bit_copy.hpp"
#include "arith/functions.hpp"
#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/calculator.hpp"
#include "engine/stack_display.hpp"
#include "numtext/number_text.hpp"
#include "screen/screen_tables.hpp"

namespace morvante::hard {

// Far more than the working format's 64 bits, so that the distances below are
// exact to many digits for every argument the search meets.
inline constexpr mpfr_prec_t kExactBits = 256;

enum class Boundary { kWorking, kText };

// The result register a key writes its result to.
enum class Register { kX, kY };

// The exact function at out's precision of x (X) and y (Y, for the two-argument
// rows: the base of y^x, the y coordinate of r→p).
using Exact = int (*)(mpfr_ptr out, mpfr_srcptr x, mpfr_srcptr y);
using Ours = Working (*)(Working x, Working y);

struct Function {
  const char* name;
  Exact exact;
  Ours ours;
  int row, key;  // the function key of the row that computes it
  bool degrees;  // the key in DEG
  bool twoArguments;
  Register result;
};

inline const std::vector<Function>& functions() {
  static const std::vector<Function> all = {
      {"log", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_log10(o, x, MPFR_RNDN); },
       [](Working x, Working) { return commonLog(x); }, 1, 1, false, false, Register::kX},
      {"10^x", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_exp10(o, x, MPFR_RNDN); },
       [](Working x, Working) { return tenToThe(x); }, 1, 2, false, false, Register::kX},
      {"ln", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_log(o, x, MPFR_RNDN); },
       [](Working x, Working) { return naturalLog(x); }, 1, 3, false, false, Register::kX},
      {"e^x", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_exp(o, x, MPFR_RNDN); },
       [](Working x, Working) { return exponential(x); }, 1, 4, false, false, Register::kX},
      {"sqrt", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_sqrt(o, x, MPFR_RNDN); },
       [](Working x, Working) { return squareRoot(x); }, 0, 3, false, false, Register::kX},
      {"y^x", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr y) { return mpfr_pow(o, y, x, MPFR_RNDN); },
       [](Working x, Working y) { return power(y, x); }, 0, 4, false, true, Register::kX},
      {"sin", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_sin(o, x, MPFR_RNDN); },
       [](Working x, Working) { return sine(x); }, 2, 1, false, false, Register::kX},
      {"cos", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_cos(o, x, MPFR_RNDN); },
       [](Working x, Working) { return cosine(x); }, 2, 2, false, false, Register::kX},
      {"tan", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_tan(o, x, MPFR_RNDN); },
       [](Working x, Working) { return tangent(x); }, 2, 3, false, false, Register::kX},
      {"sin in degrees", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_sinu(o, x, 360, MPFR_RNDN); },
       [](Working x, Working) { return sineDegrees(x); }, 2, 1, true, false, Register::kX},
      {"cos in degrees", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_cosu(o, x, 360, MPFR_RNDN); },
       [](Working x, Working) { return cosineDegrees(x); }, 2, 2, true, false, Register::kX},
      {"tan in degrees", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_tanu(o, x, 360, MPFR_RNDN); },
       [](Working x, Working) { return tangentDegrees(x); }, 2, 3, true, false, Register::kX},
      {"asin", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_asin(o, x, MPFR_RNDN); },
       [](Working x, Working) { return arcSine(x); }, 3, 1, false, false, Register::kX},
      {"acos", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_acos(o, x, MPFR_RNDN); },
       [](Working x, Working) { return arcCosine(x); }, 3, 2, false, false, Register::kX},
      {"atan", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_atan(o, x, MPFR_RNDN); },
       [](Working x, Working) { return arcTangent(x); }, 3, 3, false, false, Register::kX},
      {"asin in degrees", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_asinu(o, x, 360, MPFR_RNDN); },
       [](Working x, Working) { return arcSineDegrees(x); }, 3, 1, true, false, Register::kX},
      {"acos in degrees", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_acosu(o, x, 360, MPFR_RNDN); },
       [](Working x, Working) { return arcCosineDegrees(x); }, 3, 2, true, false, Register::kX},
      {"atan in degrees", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr) { return mpfr_atanu(o, x, 360, MPFR_RNDN); },
       [](Working x, Working) { return arcTangentDegrees(x); }, 3, 3, true, false, Register::kX},
      {"r>p angle", [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr y) { return mpfr_atan2(o, y, x, MPFR_RNDN); },
       [](Working x, Working y) { return arcTangent2(y, x); }, 4, 1, false, true, Register::kY},
      {"r>p angle in degrees",
       [](mpfr_ptr o, mpfr_srcptr x, mpfr_srcptr y) { return mpfr_atan2u(o, y, x, 360, MPFR_RNDN); },
       [](Working x, Working y) { return arcTangent2Degrees(y, x); }, 4, 1, true, true, Register::kY},
  };
  return all;
}

inline const Function* functionNamed(const std::string& name) {
  for (const Function& f : functions()) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// A variable of the exact precision that frees itself.
class Exactly {
 public:
  Exactly() { mpfr_init2(v_, kExactBits); }
  ~Exactly() { mpfr_clear(v_); }
  Exactly(const Exactly&) = delete;
  Exactly& operator=(const Exactly&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

// The exact result of f, as far as kExactBits hold it; false where it is no
// finite non-zero number inside the normal double range, where neither boundary
// below is the one that counts.
inline bool exactResult(const Function& f, double x, double y, mpfr_ptr out) {
  Exactly ex, ey;
  mpfr_set_d(ex.get(), x, MPFR_RNDN);
  mpfr_set_d(ey.get(), y, MPFR_RNDN);
  f.exact(out, ex.get(), ey.get());
  if (!mpfr_number_p(out) || mpfr_zero_p(out)) return false;
  const mpfr_exp_t e = mpfr_get_exp(out);
  return e > -1021 && e < 1024;
}

// |t - floor(t) - 1/2| for t = |v| scaled to bits integer bits: how far v lies
// from the midpoint between two values of that precision, in their units.
inline double distanceFromMidpoint(mpfr_srcptr v, int bits) {
  Exactly t;
  mpfr_abs(t.get(), v, MPFR_RNDN);
  mpfr_mul_2si(t.get(), t.get(), bits - mpfr_get_exp(v), MPFR_RNDN);  // exact
  Exactly whole;
  mpfr_floor(whole.get(), t.get());
  mpfr_sub(t.get(), t.get(), whole.get(), MPFR_RNDN);  // exact: the fraction
  // Still exact, and before the conversion: in a double a distance below
  // 2^-54 would vanish into the 1/2.
  mpfr_sub_d(t.get(), t.get(), 0.5, MPFR_RNDN);
  return std::fabs(mpfr_get_d(t.get(), MPFR_RNDN));
}

// What a register shows of a stored double at the start-up FIX setting.
inline std::string shownText(double stored) {
  MemoryBackend backend;
  Console console(backend);
  Calculator calc(console);
  calc.tables = buildScreenTables();
  calc.st.X = numberToText(stored);
  showStack(calc);
  return calc.st.X;
}

// How far the exact result lies from the boundary, in units of the working
// format: below 1/2 a unit of error in the function crosses it.
//
// The text's boundary is a working format midpoint too. Between two doubles
// whose texts differ lies their midpoint M, a working value, which the store
// rounds to the even one of them; so the text changes between M and its working
// neighbour towards the odd double, and an exact result near M itself is not
// the hard case (both M and a slightly wrong M show the even double's text).
inline double distanceFrom(Boundary boundary, mpfr_srcptr exact) {
  if (boundary == Boundary::kWorking) return distanceFromMidpoint(exact, 64);
  // The two doubles around exact, by truncation and one unit up.
  Exactly low;
  mpfr_set(low.get(), exact, MPFR_RNDN);
  mpfr_prec_round(low.get(), 53, MPFR_RNDZ);
  const double below = mpfr_get_d(low.get(), MPFR_RNDN);
  const double above = std::nextafter(below, below < 0 ? -INFINITY : INFINITY);
  if (shownText(below) == shownText(above)) return std::numeric_limits<double>::infinity();
  // M and the boundary half a working unit from it towards the odd double,
  // in units of the working format's last place at M.
  Exactly m, boundaryPoint;
  mpfr_set_d(m.get(), below, MPFR_RNDN);
  mpfr_add_d(m.get(), m.get(), above, MPFR_RNDN);
  mpfr_div_2ui(m.get(), m.get(), 1, MPFR_RNDN);
  const bool belowIsEven = (bitCopy<std::uint64_t>(below) & 1) == 0;
  const mpfr_exp_t unitExponent = mpfr_get_exp(m.get()) - 64;  // of the working format's last place
  // Away from zero when the even double is nearer zero.
  mpfr_set_ui_2exp(boundaryPoint.get(), 1, unitExponent - 1, MPFR_RNDN);
  if (belowIsEven == (below < 0)) mpfr_neg(boundaryPoint.get(), boundaryPoint.get(), MPFR_RNDN);
  mpfr_add(boundaryPoint.get(), boundaryPoint.get(), m.get(), MPFR_RNDN);
  mpfr_sub(boundaryPoint.get(), exact, boundaryPoint.get(), MPFR_RNDN);
  mpfr_mul_2si(boundaryPoint.get(), boundaryPoint.get(), -unitExponent, MPFR_RNDN);
  return std::fabs(mpfr_get_d(boundaryPoint.get(), MPFR_RNDN));
}

}  // namespace morvante::hard
