/*
 * Turns one record of the back end's authorisation log into a typed entry and gives action keys
 * their Portuguese labels. An absent id or text falls back to 0 or an empty string, while the
 * requester, the context and the creation time stay unset, so a reader can tell absence from a
 * value. The action key is kept as received and is translated only when labelFor is called.
 */
#include "features/access_control/domain/models/access_authorization_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Needs JSON text that parses as an ISO date after trimming. The fraction is optional:
// "2024-05-01T10:00:00" and "2024-05-01T10:00:00.250" both parse.
std::optional<QDateTime> isoDateTime(const JsonReader& reader, std::string_view key) {
    const Json* v = reader.value(key);
    if (!v || !v->is_string()) return std::nullopt;
    const QString text = json::toQString(*v).trimmed();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

}  // namespace

QString AccessAuthorizationModel::labelFor(const QString& actionKey) {
    if (actionKey == AccessAction::cancelItems)
        return QStringLiteral("Cancelamento de itens, vendas e pagamentos");
    if (actionKey == AccessAction::reopenTable) return QStringLiteral("Reabrir mesa");
    if (actionKey == AccessAction::reprintConferencia)
        return QStringLiteral("Reimpressão de conferência");
    if (actionKey == AccessAction::reprintComanda) return QStringLiteral("Reimpressão de comanda");
    if (actionKey == AccessAction::reprintTickets) return QStringLiteral("Reimpressão de tickets");
    if (actionKey == AccessAction::transferOrder)
        return QStringLiteral("Transferência de produtos entre mesas");
    if (actionKey == AccessAction::groupTables) return QStringLiteral("Agrupar/Desagrupar mesas");
    // A key without a label here shows as itself rather than as a blank.
    return actionKey;
}

AccessAuthorizationModel AccessAuthorizationModel::fromJson(const Json& json) {
    json::requireObject(json, "authorization");
    const JsonReader r(json);
    AccessAuthorizationModel entry;
    entry.id = r.integerOrText("id").value_or(0);
    entry.actionKey = r.asText("action_key").value_or(QString());
    entry.authorizerType = r.asText("authorizer_type").value_or(QString());
    entry.authorizerId = r.integerOrText("authorizer_id").value_or(0);
    entry.authorizerName = r.asText("authorizer_name").value_or(QString());
    // No value_or here: an entry without a requester must stay distinct from one with employee 0.
    entry.requesterEmployeeId = r.integerOrText("requester_employee_id");
    entry.requesterName = r.asText("requester_name");
    // A context of another JSON kind, such as a list or a text, is left unset.
    if (const Json* context = r.value("context"); context && context->is_object())
        entry.context = *context;
    entry.createdAt = isoDateTime(r, "created_at");
    return entry;
}
