/*
 * Builds the query text and the command bodies that StaffEarningRepository sends, without any
 * state of its own.
 */
#include "features/service_fee/domain/repositories/staff_earning_paths.h"

#include <QUrl>

namespace {

// The encoded form is plain ASCII, so reading it as Latin-1 loses nothing; a space becomes %20.
QString rangeValueEncoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

// The path must not hold a query yet, since "?" is added here. "/fees" for 2024-05-01 to
// 2024-05-31 and employee 7 gives "/fees?date_from=2024-05-01&date_to=2024-05-31&employee_id=7".
QString StaffEarningPaths::withRange(const QString& path, const QString& dateFrom,
                                     const QString& dateTo, std::optional<qint64> employeeId) {
    QString out = path + QStringLiteral("?date_from=") + rangeValueEncoded(dateFrom) +
                  QStringLiteral("&date_to=") + rangeValueEncoded(dateTo);
    // Tests presence, not value: an id of 0 is still sent.
    if (employeeId) out += QStringLiteral("&employee_id=") + QString::number(*employeeId);
    return out;
}

Json StaffEarningPaths::markPaidBody(const QString& dateFrom, const QString& dateTo,
                                     qint64 employeeId) {
    Json body = Json::object();
    body["employee_id"] = employeeId;
    body["date_from"] = json::toStd(dateFrom);
    body["date_to"] = json::toStd(dateTo);
    body["_method"] = "put";
    return body;
}

Json StaffEarningPaths::voidBody(qint64 orderId) {
    Json body = Json::object();
    body["order_id"] = orderId;
    body["_method"] = "put";
    return body;
}
