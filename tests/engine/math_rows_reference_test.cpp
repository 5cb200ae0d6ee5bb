// The function rows as keys run them, on random register values in both angle
// units, against MPFR: each result evaluated at 256 bits, rounded once to the
// working format's 64 bits, stored as a double and refreshed, required to give the
// very text the row leaves in X (and in Y where the row writes Y).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>  // before mpfr.h, which declares its intmax_t functions only then
#include <functional>
#include <mpfr.h>
#include <random>
#include <string>
#include <vector>

#include "arith/fault.hpp"
#include "engine/stack_display.hpp"
#include "numtext/number_text.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace morvante {
namespace {

constexpr unsigned long kDegreesPerTurn = 360;

// The precision of a reference result, and of a working value.
enum class Bits : mpfr_prec_t { kReference = 256, kWorking = 64 };

class Mp {
 public:
  explicit Mp(Bits bits = Bits::kReference) { mpfr_init2(v_, static_cast<mpfr_prec_t>(bits)); }
  explicit Mp(double d) : Mp() { mpfr_set_d(v_, d, MPFR_RNDN); }  // exact at 256 bits
  ~Mp() { mpfr_clear(v_); }
  Mp(const Mp&) = delete;
  Mp& operator=(const Mp&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

// A wide result rounded to the working format, out being a 64-bit variable; the
// working range (to about 1.19E+4932) holds every result below, so only the
// precision is cut.
void toWorking(mpfr_ptr out, mpfr_srcptr wide) { mpfr_set(out, wide, MPFR_RNDN); }

// The row's result as stored: infinite beyond the double range.
double stored(mpfr_srcptr working) { return mpfr_get_d(working, MPFR_RNDN); }

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using InUnit = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);

// One correctly rounded function of one argument, as the working result.
void working(mpfr_ptr out, Unary f, double x) {
  Mp wide;
  Mp a(x);
  f(wide.get(), a.get(), MPFR_RNDN);
  toWorking(out, wide.get());
}

void workingInDegrees(mpfr_ptr out, InUnit f, double x) {
  Mp wide;
  Mp a(x);
  f(wide.get(), a.get(), kDegreesPerTurn, MPFR_RNDN);
  toWorking(out, wide.get());
}

enum Angle { kDeg, kRad };

// What one key is expected to leave: the stored X and Y (Y not written: NaN), or
// a fault.
struct Expected {
  double x = 0;
  double y = std::nan("");
  bool faults = false;
  FaultCode code = FaultCode::Overflow;
};

Expected fault(FaultCode code) { return {0, std::nan(""), true, code}; }

Expected result(mpfr_srcptr x) {
  const double d = stored(x);
  if (std::isinf(d)) return fault(FaultCode::Overflow);
  return {d};
}

Expected unaryRow(Unary radians, InUnit degrees, double x, Angle angle) {
  Mp r(Bits::kWorking);
  if (angle == kRad || degrees == nullptr) {
    working(r.get(), radians, x);
  } else {
    workingInDegrees(r.get(), degrees, x);
  }
  return result(r.get());
}

Expected trigRow(Unary radians, InUnit degrees, double x, Angle angle) {
  // tan in degrees is infinite exactly at odd multiples of 90.
  if (angle == kDeg) {
    Mp r;
    Mp a(x);
    degrees(r.get(), a.get(), kDegreesPerTurn, MPFR_RNDN);
    if (mpfr_inf_p(r.get())) return fault(FaultCode::DivisionByZero);
  }
  return unaryRow(radians, degrees, x, angle);
}

Expected inverseRow(Unary radians, InUnit degrees, double x, Angle angle) {
  if (std::fabs(x) > 1 && radians != mpfr_atan) return fault(FaultCode::IllegalFunctionCall);
  return unaryRow(radians, degrees, x, angle);
}

// r = sqrt(x^2 + y^2), each step rounded to the working format; the angle is
// atan2(y, x) in the unit.
Expected toPolar(double x, double y, Angle angle) {
  Mp x2(Bits::kWorking), y2(Bits::kWorking), sum(Bits::kWorking), r(Bits::kWorking);
  Mp a(x), b(y), two(2.0);
  mpfr_pow(x2.get(), a.get(), two.get(), MPFR_RNDN);
  mpfr_pow(y2.get(), b.get(), two.get(), MPFR_RNDN);
  mpfr_add(sum.get(), x2.get(), y2.get(), MPFR_RNDN);
  mpfr_sqrt(r.get(), sum.get(), MPFR_RNDN);
  Mp wide, theta(Bits::kWorking);
  if (angle == kRad) {
    mpfr_atan2(wide.get(), b.get(), a.get(), MPFR_RNDN);
  } else {
    mpfr_atan2u(wide.get(), b.get(), a.get(), kDegreesPerTurn, MPFR_RNDN);
  }
  toWorking(theta.get(), wide.get());
  Expected e = result(r.get());
  if (!e.faults) e.y = stored(theta.get());
  return e;
}

// x is the radius, y the angle: X = x cos y, Y = x sin y, each product rounded
// to the working format.
Expected toRectangular(double x, double y, Angle angle) {
  Mp s(Bits::kWorking), c(Bits::kWorking), xs(Bits::kWorking), xc(Bits::kWorking);
  if (angle == kRad) {
    working(s.get(), mpfr_sin, y);
    working(c.get(), mpfr_cos, y);
  } else {
    workingInDegrees(s.get(), mpfr_sinu, y);
    workingInDegrees(c.get(), mpfr_cosu, y);
  }
  mpfr_mul_d(xs.get(), s.get(), x, MPFR_RNDN);
  mpfr_mul_d(xc.get(), c.get(), x, MPFR_RNDN);
  Expected e = result(xc.get());
  if (!e.faults) e.y = stored(xs.get());
  return e;
}

Expected powerOf(double base, double exponent) {
  Mp r(Bits::kWorking);
  Mp wide, b(base), e(exponent);
  mpfr_pow(wide.get(), b.get(), e.get(), MPFR_RNDN);
  toWorking(r.get(), wide.get());
  return result(r.get());
}

// Random register values: magnitude gives 10^u for u uniform in [lo, hi), either
// the same with a random sign.
class Values {
 public:
  explicit Values(std::uint64_t seed) : rng_(seed) {}
  double magnitude(double lo, double hi) {
    return std::pow(10.0, std::uniform_real_distribution<double>(lo, hi)(rng_));
  }
  double either(double lo, double hi) { return (rng_() & 1) != 0 ? -magnitude(lo, hi) : magnitude(lo, hi); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  double wholeDegrees() { return static_cast<double>(std::uniform_int_distribution<int>(-3600, 3600)(rng_)); }
  bool coin() { return (rng_() & 1) != 0; }

 private:
  std::mt19937_64 rng_;
};

struct Row {
  const char* name;
  int row;
  int key;
  // Draws x and y (as register values) and says what the key leaves.
  std::function<double(Values&)> x;
  std::function<double(Values&)> y;
  std::function<Expected(double x, double y, Angle)> expected;
  bool dropsStack = false;
};

class MathRowsReferenceTest : public EngineTest {
 protected:
  // What the refresh after the row makes of a stored result: the text, rounded
  // to the FIX setting, exactly as the row's own refresh rounds it.
  std::string refreshed(double stored) {
    Calculator other(con);
    other.tables = calc.tables;
    other.st.fixDigits = st.fixDigits;
    other.st.X = numberToText(stored);
    showStack(other);
    return other.st.X;
  }
};

TEST_F(MathRowsReferenceTest, EveryRowGivesTheCorrectlyRoundedResultOnRandomArgumentsInBothUnits) {
  const auto trigArgument = [](Values& v) {
    // Whole degrees, where the exact values are, half of the time.
    return v.coin() ? v.wholeDegrees() : v.either(-6, 9);
  };
  const auto noY = [](Values&) { return 2.0; };
  const auto trig = [](Unary r, InUnit d) {
    return [r, d](double x, double, Angle a) { return trigRow(r, d, x, a); };
  };
  const auto inverse = [](Unary r, InUnit d) {
    return [r, d](double x, double, Angle a) { return inverseRow(r, d, x, a); };
  };
  const auto plain = [](Unary f) { return [f](double x, double, Angle a) { return unaryRow(f, nullptr, x, a); }; };
  const std::vector<Row> rows = {
      {"1/x", kRowPowers, 1, [](Values& v) { return v.either(-300, 300); }, noY,
       [](double x, double, Angle) {
         Mp r(Bits::kWorking), a(x);
         mpfr_ui_div(r.get(), 1, a.get(), MPFR_RNDN);
         return result(r.get());
       }},
      {"x^2", kRowPowers, 2, [](Values& v) { return v.either(-150, 160); }, noY,
       [](double x, double, Angle) { return powerOf(x, 2); }},
      {"sqrt", kRowPowers, 3, [](Values& v) { return v.magnitude(-300, 300); }, noY, plain(mpfr_sqrt)},
      {"y^x", kRowPowers, 4, [](Values& v) { return v.either(-3, 2.5); }, [](Values& v) { return v.magnitude(-3, 3); },
       [](double x, double y, Angle) { return powerOf(y, x); }, true},
      {"y^x of a negative base", kRowPowers, 4, [](Values& v) { return std::round(v.uniform(-300, 300)); },
       [](Values& v) { return -v.magnitude(-1, 1); }, [](double x, double y, Angle) { return powerOf(y, x); }, true},
      {"log", kRowLogs, 1, [](Values& v) { return v.magnitude(-300, 300); }, noY, plain(mpfr_log10)},
      {"10^x", kRowLogs, 2, [](Values& v) { return v.uniform(-330, 310); }, noY, plain(mpfr_exp10)},
      {"ln", kRowLogs, 3, [](Values& v) { return v.magnitude(-300, 300); }, noY, plain(mpfr_log)},
      {"e^x", kRowLogs, 4, [](Values& v) { return v.uniform(-760, 712); }, noY, plain(mpfr_exp)},
      {"sin", kRowTrig, 1, trigArgument, noY, trig(mpfr_sin, mpfr_sinu)},
      {"cos", kRowTrig, 2, trigArgument, noY, trig(mpfr_cos, mpfr_cosu)},
      {"tan", kRowTrig, 3, trigArgument, noY, trig(mpfr_tan, mpfr_tanu)},
      {"asin", kRowInverse, 1, [](Values& v) { return v.uniform(-1.1, 1.1); }, noY, inverse(mpfr_asin, mpfr_asinu)},
      {"acos", kRowInverse, 2, [](Values& v) { return v.uniform(-1.1, 1.1); }, noY, inverse(mpfr_acos, mpfr_acosu)},
      {"atan", kRowInverse, 3, [](Values& v) { return v.either(-8, 8); }, noY, inverse(mpfr_atan, mpfr_atanu)},
      {"r>p", kRowPolar, 1, [](Values& v) { return v.either(-10, 10); }, [](Values& v) { return v.either(-10, 10); },
       [](double x, double y, Angle a) { return toPolar(x, y, a); }},
      {"p>r", kRowPolar, 2, [](Values& v) { return v.either(-5, 5); }, trigArgument,
       [](double x, double y, Angle a) { return toRectangular(x, y, a); }},
  };
  Values values(20261223);
  constexpr int kArgumentsPerRowAndUnit = 300;
  for (const Row& row : rows) {
    for (Angle angle : {kDeg, kRad}) {
      int failures = 0;
      for (int i = 0; i < kArgumentsPerRowAndUnit && failures < 5; ++i) {
        const std::string xText = numberToText(row.x(values));
        const std::string yText = numberToText(row.y(values));
        SCOPED_TRACE(std::string(row.name) + (angle == kDeg ? " in DEG" : " in rad") + " of x = \"" + xText +
                     "\", y = \"" + yText + "\"");
        const Expected e = row.expected(textToNumber(xText), textToNumber(yText), angle);
        st = CalcState{};
        st.angleFactor = angle == kDeg ? kDegreesPerRadian : 1.0;
        setStack(xText, yText, "7", "8");
        st.liftPending = false;
        try {
          functionKey(row.row, row.key);
          EXPECT_FALSE(e.faults) << "no fault";
          failures += e.faults;
        } catch (const Fault& f) {
          EXPECT_TRUE(e.faults) << f.what();
          if (e.faults) {
            EXPECT_EQ(static_cast<int>(f.code()), static_cast<int>(e.code));
          }
          failures += !e.faults;
          continue;
        }
        if (e.faults) continue;
        const std::string expectedX = refreshed(e.x);
        const std::string expectedY = std::isnan(e.y) ? (row.dropsStack ? " 7" : refreshed(textToNumber(yText)))
                                                      : refreshed(e.y);
        EXPECT_EQ(st.X, expectedX);
        EXPECT_EQ(st.Y, expectedY);
        failures += st.X != expectedX || st.Y != expectedY;
      }
    }
  }
}

}  // namespace
}  // namespace morvante
