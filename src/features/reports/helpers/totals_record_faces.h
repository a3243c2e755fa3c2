#pragma once

#include <QList>
#include <QString>

#include "features/commission/domain/models/commission_record.h"
#include "features/service_fee/domain/models/service_fee_record.h"

// One record of the overall summary's detail as its card shows it, worked out once when the
// records come: the title, the moment, the status badge and the row of data cells.
struct TotalsRecordFace final {
    enum class Kind { commission, fee };
    // The badge's colour: orange, green, or grey for a voided commission.
    enum class Tone { pending, paid, voided };

    struct Cell final {
        QString label;
        QString value;
        // Whether the value takes the status colour, green (the day it was paid) or neither.
        enum class Ink { plain, status, paid } ink = Ink::plain;
    };

    Kind kind = Kind::commission;
    QString title;
    // "dd/MM/yy  HH:mm" in local time.
    QString moment;
    Tone tone = Tone::pending;
    QString badge;
    // Only a voided commission is drawn faded.
    bool faded = false;
    QList<Cell> cells;
};

namespace TotalsRecordFaces {

// The cell label of a fee's share: the rate with no decimals when whole, else one, then
// "% prop."; "Fixo" for a fixed fee.
QString feeShareLabel(const ServiceFeeRecord& record);

// "Estornado", "Pago" or "Pendente"; cells "Total da mesa", the rate ("10% do total", "2.50% do
// total" or "Valor fixo") with the amount, and "Pago em" when paid.
QList<TotalsRecordFace> faces(const QList<CommissionRecord>& records);
// "Pago", else "Pendente" (a voided fee too); cells "Total da mesa", "Seus itens", the share and
// "Pago em" when paid.
QList<TotalsRecordFace> faces(const QList<ServiceFeeRecord>& records);

}  // namespace TotalsRecordFaces
