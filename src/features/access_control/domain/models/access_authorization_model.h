#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "util/json.h"

// The keys of the sensitive actions that ask for a supervisor's authorisation.
namespace AccessAction {
inline const QString cancelItems = QStringLiteral("cancel_items");
inline const QString reopenTable = QStringLiteral("reopen_table");
inline const QString reprintConferencia = QStringLiteral("reprint_conferencia");
inline const QString reprintComanda = QStringLiteral("reprint_comanda");
// The older single key for both reprints: no caller asks for it any more, but stored settings and
// old log entries may still carry it.
inline const QString reprintTickets = QStringLiteral("reprint_tickets");
inline const QString transferOrder = QStringLiteral("transfer_order");
inline const QString groupTables = QStringLiteral("group_tables");
}  // namespace AccessAction

// One authorisation granted, as the back end's log lists it.
struct AccessAuthorizationModel final {
    qint64 id = 0;
    QString actionKey;
    QString authorizerType;
    qint64 authorizerId = 0;
    QString authorizerName;
    std::optional<qint64> requesterEmployeeId;
    std::optional<QString> requesterName;
    std::optional<Json> context;
    std::optional<QDateTime> createdAt;

    // The label of an action key; any other text is its own label.
    static QString labelFor(const QString& actionKey);

    // Never fails: what cannot be read takes its empty value.
    static AccessAuthorizationModel fromJson(const Json& json);
};
