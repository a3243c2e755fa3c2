#pragma once

#include <QString>

// Which date of an order a report filters on: when it was created, or when it was paid or
// completed. Sent as the query parameter "date_basis".
enum class DateBasis { lancamento, finalizacao };

inline constexpr auto dateBasisQueryKey = "date_basis";

inline QString dateBasisValue(DateBasis basis) {
    return basis == DateBasis::lancamento ? QStringLiteral("lancamento")
                                          : QStringLiteral("finalizacao");
}
