/*
 * Turns the back end's JSON for sales documents awaiting authorisation into records and gives the
 * texts that describe them. The detail reader hands its whole object to the document reader, then
 * takes the items from the same object. Optional keys without a value get a default or stay unset,
 * and the label methods work from those fields alone. The record keeps its creation time unparsed;
 * pendingCreatedAtText formats such a text separately.
 */
#include "features/fiscal/models/fiscal_pending_document_model.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "util/json.h"
#include "util/json_reader.h"

FiscalPendingDocumentModel FiscalPendingDocumentModel::fromJson(const Json& json) {
    json::requireObject(json, "FiscalPendingDocumentModel");
    const JsonReader reader(json);
    FiscalPendingDocumentModel out;
    out.id = reader.requireInteger("id");
    out.orderId = reader.requireInteger("order_id");
    out.status = reader.text("status").value_or(QStringLiteral("created"));
    out.errorMessage = reader.text("error_message");
    // An unset value never equals 1, so a missing flag means not archived, and so does any other
    // number.
    out.arquivada = reader.integer("arquivada") == 1;
    out.createdAt = reader.text("created_at");
    out.orderAmount = reader.numberOrText("order_amount");
    out.orderType = reader.text("order_type");
    out.tableNumber = anyText(reader, "table_number");
    out.canal = reader.text("canal");
    // Read for their types only.
    reader.integer("restaurant_id");
    for (const char* key :
         {"document_type", "provider", "ambiente", "chave_acesso", "protocolo", "error_code"})
        reader.text(key);
    reader.integer("retryable");
    reader.integer("serie");
    return out;
}

QString FiscalPendingDocumentModel::statusLabel() const {
    static const QList<QPair<QLatin1String, const char*>> labels{
        {QLatin1String("created"), "Aguardando envio"},
        {QLatin1String("skipped_disabled"), "Emissão fiscal desligada"},
        {QLatin1String("requested"), "Enviada, aguardando SEFAZ"},
        {QLatin1String("pendente"), "Pendente"},
        {QLatin1String("erro"), "Erro na emissão"},
        {QLatin1String("rejeitada"), "Rejeitada pela SEFAZ"},
        {QLatin1String("failed"), "Rejeitada / falhou"},
        {QLatin1String("blocked_missing_fiscal_data"), "Bloqueada: falta NCM/CFOP/CSOSN"},
    };
    // The labels hold accented letters in UTF-8, so they need fromUtf8; read as Latin-1, "Emissão"
    // would be garbled. A status outside the table is returned as it came rather than as a blank.
    for (const auto& [value, label] : labels)
        if (status == value) return QString::fromUtf8(label);
    return status;
}

// An unset or unknown canal falls back to orderType, untranslated, and then to "-". Canal "mesa"
// with table "12" gives "Mesa 12"; with an empty or unset table it gives "Mesa".
QString FiscalPendingDocumentModel::canalLabel() const {
    if (canal == QStringLiteral("mesa"))
        return tableNumber && !tableNumber->isEmpty() ? QStringLiteral("Mesa ") + *tableNumber
                                                      : QStringLiteral("Mesa");
    if (canal == QStringLiteral("delivery")) return QStringLiteral("Delivery");
    if (canal == QStringLiteral("retirada")) return QStringLiteral("Retirada");
    if (canal == QStringLiteral("balcao")) return QStringLiteral("Balcão");
    return orderType.value_or(QStringLiteral("-"));
}

// FiscalReportItemModel::isFalha lists the same four statuses separately, so a failure status
// added here alone is not one in the report.
bool FiscalPendingDocumentModel::isErrorTone() const {
    return status == QLatin1String("erro") || status == QLatin1String("rejeitada") ||
           status == QLatin1String("failed") ||
           status == QLatin1String("blocked_missing_fiscal_data");
}

FiscalPendingDocumentItemModel FiscalPendingDocumentItemModel::fromJson(const Json& json) {
    json::requireObject(json, "FiscalPendingDocumentItemModel");
    const JsonReader reader(json);
    FiscalPendingDocumentItemModel out;
    out.produtoId = reader.integer("produto_id");
    out.nome = reader.text("nome").value_or(QString());
    out.quantidade = reader.integer("quantidade").value_or(1);
    out.ncm = reader.text("ncm");
    out.cfop = reader.text("cfop");
    out.csosnCst = reader.text("csosn_cst");
    return out;
}

FiscalPendingDocumentDetailModel FiscalPendingDocumentDetailModel::fromJson(const Json& json) {
    FiscalPendingDocumentDetailModel out;
    // Goes first because it also checks that the JSON is an object before the items are looked up.
    out.document = FiscalPendingDocumentModel::fromJson(json);
    out.itens = JsonReader(json).records<FiscalPendingDocumentItemModel>("itens").value_or(
        QList<FiscalPendingDocumentItemModel>());
    return out;
}

QString pendingCreatedAtText(const QString& createdAt) {
    // A date, optionally a time after "T" or a blank, fractions of a second and a zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?)?)"
        R"(\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = pattern.match(createdAt.trimmed());
    if (!m.hasMatch()) return createdAt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A group that did not match gives an empty text, which toInt turns into 0, so "2024-03-05"
    // alone becomes "05/03/2024 00:00".
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks digits only; "2024-02-30" matches it and is returned unchanged here.
    if (!date.isValid() || !time.isValid()) return createdAt;
    QDateTime moment(date, time, Qt::UTC);
    const QString zone = m.captured(7);
    if (!zone.isEmpty() && zone != QLatin1String("Z")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        const int offset = (hours * 60 + minutes) * 60;
        // The sign is reversed because UTC is local time minus the offset: 14:07 with "-03:00" has
        // an offset of (3 * 60 + 0) * 60 = 10800 seconds, which is added to give 17:07.
        moment = moment.addSecs(zone.startsWith(QLatin1Char('+')) ? -offset : offset);
    }
    return QLocale::c().toString(moment, QStringLiteral("dd/MM/yyyy HH:mm"));
}
