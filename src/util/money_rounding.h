#pragma once

#include <QString>

#include <QStringView>
#include <QtGlobal>

#include <optional>

// The money rounding rules of the program, each in one place. Amounts are doubles throughout; these
// decide how they become cents and texts.

// Half away from zero to a whole number (2.5 → 3, −2.5 → −3).
double roundHalfAwayFromZero(double x);

// Half away from zero to cents: round(x × 100) / 100.
double roundToCents(double x);

// `percent` % of `base`, rounded to the cent where it is worked out (a fee, a share): what is
// booked, shown and printed.
double percentInCents(double base, double percent);

// round(x × 100) half away from zero as a whole number of cents.
qint64 centsOf(double x);

// x written with two decimals, correctly rounded from the exact double, and read as whole cents
// (12.345 is 1235, since the double lies above the half; 80.004 is 8000).
qint64 centsOfTwoDecimals(double x);

// Cuts x to `digits` decimals towards minus infinity, after absorbing the floating-point noise of
// the scaling (0.29 stays 0.29 though 0.29 × 100 is 28.999999999999996). With 0 digits the noise
// step rounds, so the result is plainly rounded.
double cutToDecimals(int digits, double x);

// x written with exactly `digits` decimals, correctly rounded from the exact double ("." as decimal
// point, "-" for negatives; negative zero is written without its sign).
QString fixedDecimals(double x, int digits);

// Reads a decimal number from text: blanks around it allowed, an optional sign, digits with an
// optional "." and an optional exponent. Nothing when it cannot be read or is not finite.
std::optional<double> readDecimalNumber(QStringView text);

// The shortest decimal text that reads back as the same double, always with a decimal part and
// never in exponent form: 12 → "12.0", 12.5 → "12.5", 0.1 → "0.1". The form the back end's
// decimal fields expect.
QString shortestDecimalText(double x);
