#pragma once

#include <QString>

// A rate as the program writes it in front of "%": a whole rate without decimals ("10"), any
// other in the form its screen or document asks for. Each form is written in one place.

// "10", "12.5": one decimal after a point.
QString percentOneDecimal(double rate);

// "10", "12.50": two decimals after a point.
QString percentTwoDecimals(double rate);

// "10", "12.345": the shortest decimals that read back as the same rate.
QString percentShortest(double rate);
