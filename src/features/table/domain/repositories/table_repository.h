#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

class ApiClient;
class PreferencesStore;
struct Response;

// A line of a partial transfer as the back end takes it.
struct TransferredLine final {
    qint64 foodId = 0;
    qint64 quantity = 0;
};

// The floor's way to the back end and to the preferences store. The table-settings document, the
// waiter payment paths and the two table-order commands (cancel, transfer) go through the one
// client; the floor's keys are read and written here under the full key the controller gives.
class TableRepository final {
public:
    TableRepository(ApiClient& apiClient, PreferencesStore& store);

    // GET table-settings with the client's error handling; may be the client's 2-second copy.
    QCoro::Task<Response> getTableSettings();
    // GET table-settings as the server holds it now, quietly: the read before a push.
    QCoro::Task<Response> getTableSettingsFresh();
    // POST table-settings with the body as JSON.
    // body: the document's JSON text.
    QCoro::Task<Response> saveTableSettings(QByteArray body);
    QCoro::Task<Response> getOutstandingWaiterPayments();
    QCoro::Task<Response> getPendingWaiterPaymentNotes(qint64 sinceId);

    // POST pos/cancel-table {"order_id", "reason": "Cancelado pela mesa"}, quietly; true on 200 or
    // 201. Logged in the order category.
    QCoro::Task<bool> cancelTableOrderOnServer(qint64 orderId);
    // POST pos/transfer-table {"order_id", "new_table_number", "items" when given}, quietly. On
    // 200 or 201 the body's integer "resulting_order_id", else the given id; none otherwise.
    QCoro::Task<std::optional<qint64>> transferOrderTable(
        qint64 orderId, qint64 newTableNumber, std::optional<QList<TransferredLine>> items);

    bool contains(const QString& key) const;
    std::optional<bool> readBool(const QString& key) const;
    std::optional<qint64> readInt(const QString& key) const;
    std::optional<QString> readText(const QString& key) const;
    void writeBool(const QString& key, bool value);
    void writeInt(const QString& key, qint64 value);
    void writeText(const QString& key, const QString& value);
    void remove(const QString& key);

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
