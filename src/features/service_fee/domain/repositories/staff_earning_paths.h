#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json.h"
#include "util/json_reader.h"

// What the service-fee and commission repositories send alike: the range query and the bodies of
// the two bulk commands; and how both read a list of records.
namespace StaffEarningPaths {

// path + "?date_from=" + from + "&date_to=" + to, and "&employee_id=" + id when given; every value
// percent-encoded.
QString withRange(const QString& path, const QString& dateFrom, const QString& dateTo,
                  std::optional<qint64> employeeId);
// {"employee_id", "date_from", "date_to", "_method": "put"}
Json markPaidBody(const QString& dateFrom, const QString& dateTo, qint64 employeeId);
// {"order_id", "_method": "put"}
Json voidBody(qint64 orderId);

// A 200 body that must be a list of records, every one readable; throws otherwise.
template <class Record>
QList<Record> recordsOf(const Json& body) {
    if (!body.is_array()) throw JsonReadError("records", "list of records expected");
    QList<Record> out;
    for (const Json& entry : body) out.append(Record::fromJson(entry));
    return out;
}

}  // namespace StaffEarningPaths
