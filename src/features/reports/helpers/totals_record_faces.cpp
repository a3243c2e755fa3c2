/*
 * Turns commission and service fee records into card faces whose texts, tone and cells are already
 * decided, so drawing one needs no look back at the record. Both `faces` overloads follow the same
 * path: `shared` fills what the two kinds have in common, the overload adds status and amounts,
 * and `addPaidDay` closes the row. Cells stay in the order they are appended, so moving an append
 * moves the cell.
 */
#include "features/reports/helpers/totals_record_faces.h"

#include "features/reports/helpers/staff_earning_texts.h"
#include "helper/text/price_converter.h"

namespace {

using Face = TotalsRecordFace;
using Cell = TotalsRecordFace::Cell;

const QString momentPattern = QStringLiteral("dd/MM/yy  HH:mm");
const QString dayPattern = QStringLiteral("dd/MM/yy");

// Tone and fading keep their defaults, pending and not faded, so the callers set them only for
// another status.
Face shared(const StaffEarningRecord& record, Face::Kind kind) {
    Face face;
    face.kind = kind;
    face.title = StaffEarningTexts::recordTitle(record);
    face.moment = StaffEarningTexts::recordMoment(record.createdAt, momentPattern);
    face.cells.append(
        Cell{QStringLiteral("Total da mesa"), PriceConverter::convertPrice(record.orderTotal)});
    return face;
}

void addPaidDay(Face& face, const StaffEarningRecord& record) {
    // The date alone decides, not `isPaid()`: a record marked paid without a date gets its badge
    // but no cell.
    if (!record.paidAt) return;
    face.cells.append(Cell{QStringLiteral("Pago em"),
                           StaffEarningTexts::recordMoment(*record.paidAt, dayPattern),
                           Cell::Ink::paid});
}

}  // namespace

namespace TotalsRecordFaces {

QString feeShareLabel(const ServiceFeeRecord& record) {
    if (!record.isPercent()) return QStringLiteral("Fixo");
    // A rate of 10 reads "10% prop.", one of 12.5 "12.5% prop.".
    return StaffEarningTexts::rateNumber(record.feeRate, 1) + QStringLiteral("% prop.");
}

QList<TotalsRecordFace> faces(const QList<CommissionRecord>& records) {
    QList<TotalsRecordFace> faces;
    faces.reserve(records.size());
    for (const CommissionRecord& record : records) {
        Face face = shared(record, Face::Kind::commission);
        // Tested before the payment, so a commission both paid and voided shows "Estornado".
        if (record.isVoided()) {
            face.tone = Face::Tone::voided;
            face.badge = QStringLiteral("Estornado");
            face.faded = true;
        } else if (record.isPaid()) {
            face.tone = Face::Tone::paid;
            face.badge = QStringLiteral("Pago");
        } else {
            // The tone is already pending from the face's default.
            face.badge = QStringLiteral("Pendente");
        }
        face.cells.append(Cell{StaffEarningTexts::commissionRate(record),
                               PriceConverter::convertPrice(record.commissionAmount),
                               Cell::Ink::status});
        addPaidDay(face, record);
        faces.append(std::move(face));
    }
    return faces;
}

QList<TotalsRecordFace> faces(const QList<ServiceFeeRecord>& records) {
    QList<TotalsRecordFace> faces;
    faces.reserve(records.size());
    for (const ServiceFeeRecord& record : records) {
        Face face = shared(record, Face::Kind::fee);
        face.tone = record.isPaid() ? Face::Tone::paid : Face::Tone::pending;
        face.badge = record.isPaid() ? QStringLiteral("Pago") : QStringLiteral("Pendente");
        face.cells.append(Cell{QStringLiteral("Seus itens"),
                               PriceConverter::convertPrice(record.employeeOrderTotal)});
        face.cells.append(Cell{feeShareLabel(record),
                               PriceConverter::convertPrice(record.feeAmount), Cell::Ink::status});
        addPaidDay(face, record);
        faces.append(std::move(face));
    }
    return faces;
}

}  // namespace TotalsRecordFaces
