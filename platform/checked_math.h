// The PC's maths library: the mathematical functions the program calls, each of which hands a
// domain or range error to the program's error hook before it returns, as the DOS run-time did.
// The standard library calls no such hook, so the program uses these instead of <cmath>'s.
#pragma once

namespace pc {

// Kinds of error in the run-time library's numbering.
enum MathErrorKind {
    kMathDomain = 1,
    kMathSingularity = 2,
    kMathOverflow = 3,
    kMathUnderflow = 4,
    kMathTotalLoss = 5,
    kMathPartialLoss = 6,
};

// What the hook is told of one error. The hook may replace `result`.
struct MathErrorReport {
    int kind;          // a MathErrorKind
    const char* name;  // the failing function: "acos", "sqrt", ...
    double arg1;
    double arg2;
    double result;  // what the function will return
};

// The hook returns non-zero when it repaired the error (the result in the report is used and
// nothing is shown); after 0 the library writes "%s: %s error\n" on the error output, sets
// errno (ERANGE for overflow and underflow, EDOM otherwise) and returns the result.
using MathErrorHook = int (*)(MathErrorReport& report);
void setMathErrorHook(MathErrorHook hook);

double acos(double x);
double asin(double x);
double atan2(double y, double x);
double sqrt(double x);
double log(double x);
double log10(double x);
double exp(double x);
double pow(double x, double y);

}  // namespace pc
