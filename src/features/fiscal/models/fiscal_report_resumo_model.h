#pragma once

#include <QtGlobal>

#include "util/json_fwd.h"

// The period's totals that the back end sends beside the fiscal report's rows. All zero stands in
// wherever none came.
struct FiscalReportResumoModel final {
    double totalSaida = 0;
    double totalEntrada = 0;
    double saldo = 0;
    qint64 qtdSaida = 0;
    qint64 qtdEntrada = 0;

    // Never throws: a value that does not read is 0, and a count written as a fraction is too.
    static FiscalReportResumoModel fromJson(const Json& json);

    bool operator==(const FiscalReportResumoModel&) const = default;
};
