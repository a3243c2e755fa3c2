#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class JsonReader;

// What a commission and a service-fee record hold alike: whose it is, which order and table it
// came from, the order's total, where it stands and when it was written and paid.
struct StaffEarningRecord {
    qint64 id = 0;
    qint64 employeeId = 0;
    std::optional<QString> employeeName;
    std::optional<QString> roleName;
    std::optional<qint64> orderId;
    std::optional<qint64> tableNumber;
    double orderTotal = 0;
    // "pending", "paid" or "voided".
    QString status = QStringLiteral("pending");
    std::optional<QDateTime> paidAt;
    QDateTime createdAt;

    bool isPending() const { return status == QLatin1String("pending"); }
    bool isPaid() const { return status == QLatin1String("paid"); }
    bool isVoided() const { return status == QLatin1String("voided"); }

protected:
    // Reads the shared fields of a record object. Throws JsonReadError without an integer id or
    // employee, or for a key of the wrong kind.
    void readShared(const JsonReader& r);
};
