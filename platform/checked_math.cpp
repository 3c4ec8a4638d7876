#include "platform/checked_math.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "platform/console.h"

namespace pc {
namespace {

MathErrorHook gHook = nullptr;

const char* kindName(int kind) {
    switch (kind) {
        case kMathDomain:
            return "DOMAIN";
        case kMathSingularity:
            return "SING";
        case kMathOverflow:
            return "OVERFLOW";
        case kMathUnderflow:
            return "UNDERFLOW";
        case kMathTotalLoss:
            return "TLOSS";
        default:
            return "PLOSS";
    }
}

double raise(int kind, const char* name, double arg1, double arg2, double proposed) {
    MathErrorReport report{kind, name, arg1, arg2, proposed};
    if (gHook != nullptr && gHook(report) != 0) return report.result;
    printErr("%s: %s error\n", name, kindName(kind));
    errno = (kind == kMathOverflow || kind == kMathUnderflow) ? ERANGE : EDOM;
    return report.result;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = std::numeric_limits<double>::infinity();

// Reports overflow when a finite argument gave an infinite result.
double checkRange(const char* name, double arg1, double arg2, double value) {
    if (std::isinf(value) && std::isfinite(arg1) && std::isfinite(arg2)) {
        return raise(kMathOverflow, name, arg1, arg2, value);
    }
    return value;
}

}  // namespace

void setMathErrorHook(MathErrorHook hook) {
    gHook = hook;
}

double acos(double x) {
    if (!(x >= -1.0 && x <= 1.0)) return raise(kMathDomain, "acos", x, 0.0, kNaN);
    return std::acos(x);
}

double asin(double x) {
    if (!(x >= -1.0 && x <= 1.0)) return raise(kMathDomain, "asin", x, 0.0, kNaN);
    return std::asin(x);
}

double atan2(double y, double x) {
    if (y == 0.0 && x == 0.0) return raise(kMathDomain, "atan2", y, x, 0.0);
    return std::atan2(y, x);
}

double sqrt(double x) {
    if (x < 0.0 || std::isnan(x)) return raise(kMathDomain, "sqrt", x, 0.0, kNaN);
    return std::sqrt(x);
}

double log(double x) {
    if (x < 0.0 || std::isnan(x)) return raise(kMathDomain, "log", x, 0.0, kNaN);
    if (x == 0.0) return raise(kMathSingularity, "log", x, 0.0, -kHuge);
    return std::log(x);
}

double log10(double x) {
    if (x < 0.0 || std::isnan(x)) return raise(kMathDomain, "log10", x, 0.0, kNaN);
    if (x == 0.0) return raise(kMathSingularity, "log10", x, 0.0, -kHuge);
    return std::log10(x);
}

double exp(double x) {
    const double value = std::exp(x);
    if (value == 0.0 && std::isfinite(x)) return raise(kMathUnderflow, "exp", x, 0.0, 0.0);
    return checkRange("exp", x, 0.0, value);
}

double pow(double x, double y) {
    if (x == 0.0 && y < 0.0) return raise(kMathSingularity, "pow", x, y, kHuge);
    if (x < 0.0 && y != std::floor(y)) return raise(kMathDomain, "pow", x, y, kNaN);
    return checkRange("pow", x, y, std::pow(x, y));
}

}  // namespace pc
