#pragma once

#include <QString>

// A double as the server's records and the shared controls write it: its shortest digits that read
// back to the same value, always with a decimal part in plain notation (10 is "10.0", 12.5 is
// "12.5"), and in exponent notation from 1e21 up and below 1e-6 ("1e+21", "1e-7").
QString shortestDoubleText(double value);
