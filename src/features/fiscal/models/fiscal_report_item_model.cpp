/*
 * Reads a row of the fiscal report from JSON and names its status and channel for display. One
 * record type holds sales, purchases and voided ranges, so many fields are optional and tipo tells
 * which kind a row is. statusLabel first asks isAutorizada and isFalha, which each group several
 * back end spellings of one outcome, and only then searches its own table.
 */
#include "features/fiscal/models/fiscal_report_item_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Amounts arrive as numbers or as numeric texts, always with "." as the decimal point.
std::optional<double> amount(const JsonReader& reader, std::string_view key) {
    return reader.numberOrText(key);
}

}  // namespace

FiscalReportItemModel FiscalReportItemModel::fromJson(const Json& json) {
    json::requireObject(json, "FiscalReportItemModel");
    const JsonReader reader(json);
    FiscalReportItemModel out;
    // A row without tipo counts as a sale, so neither isEntrada nor isInutilizacao holds for it.
    out.tipo = reader.text("tipo").value_or(QStringLiteral("saida"));
    out.id = reader.requireInteger("id");
    out.orderId = reader.integer("order_id");
    // Carried by the back end and not used here; their types are still those of the row.
    reader.integer("restaurant_id");
    reader.text("document_type");
    reader.text("provider");
    reader.text("ambiente");
    out.status = reader.text("status").value_or(QStringLiteral("created"));
    out.chaveAcesso = reader.text("chave_acesso");
    out.protocolo = reader.text("protocolo");
    out.serie = reader.integer("serie");
    out.qrCodeUrl = reader.text("qr_code_url");
    reader.text("error_code");
    out.errorMessage = reader.text("error_message");
    reader.integer("retryable");
    reader.integer("arquivada");
    out.createdAt = reader.text("created_at");
    out.orderAmount = amount(reader, "order_amount");
    out.orderType = reader.text("order_type");
    // Falls back to 0, whereas orderAmount stays unset, so only orderAmount lets a missing amount
    // be told from a zero.
    out.valor = amount(reader, "valor").value_or(0);
    out.supplierName = reader.text("supplier_name");
    out.emitterCnpj = reader.text("emitter_cnpj");
    out.foiReemitida = reader.integer("foi_reemitida").value_or(0);
    out.modelo = reader.text("modelo");
    out.numeroInicial = reader.integer("numero_inicial");
    out.numeroFinal = reader.integer("numero_final");
    out.justificativa = reader.text("justificativa");
    return out;
}

bool FiscalReportItemModel::isAutorizada() const {
    return status == QLatin1String("authorized") || status == QLatin1String("autorizada");
}

bool FiscalReportItemModel::isFalha() const {
    return status == QLatin1String("failed") || status == QLatin1String("erro") ||
           status == QLatin1String("rejeitada") ||
           status == QLatin1String("blocked_missing_fiscal_data");
}

QString FiscalReportItemModel::statusLabel() const {
    // Tested before the table, so "authorized" and "autorizada" share one label. foiReemitida is a
    // number, and only exactly 1 adds "(reemitida)".
    if (isAutorizada())
        return foiReemitida == 1 ? QStringLiteral("Autorizada (reemitida)")
                                 : QStringLiteral("Autorizada");
    // The blocked status is a failure too, but it is let through to the table, where its own label
    // says which data is missing; without this exception it would read "Rejeitada / falhou".
    if (isFalha() && status != QLatin1String("blocked_missing_fiscal_data"))
        return QStringLiteral("Rejeitada / falhou");
    struct Label {
        QLatin1String status;
        const char* label;
    };
    static const Label labels[] = {
        {QLatin1String("created"), "Aguardando envio"},
        {QLatin1String("skipped_disabled"), "Emissão fiscal desligada"},
        {QLatin1String("requested"), "Enviada, aguardando SEFAZ"},
        {QLatin1String("pending"), "Aguardando confirmação"},
        {QLatin1String("completed"), "Confirmada (em estoque)"},
        {QLatin1String("cancelada"), "Cancelada"},
        {QLatin1String("blocked_missing_fiscal_data"), "Bloqueada: falta NCM/CFOP/CSOSN"},
        {QLatin1String("inutilizada"), "Inutilizada"},
    };
    for (const Label& entry : labels)
        if (status == entry.status) return QString::fromUtf8(entry.label);
    return status;
}

// An unset channel shows as "-", while a channel not named here shows as sent, so an empty text
// stays empty.
QString fiscalChannelLabel(const std::optional<QString>& orderType) {
    if (!orderType) return QStringLiteral("-");
    if (*orderType == QLatin1String("delivery")) return QStringLiteral("Entrega");
    if (*orderType == QLatin1String("take_away")) return QStringLiteral("Retirada");
    if (*orderType == QLatin1String("pos")) return QStringLiteral("Mesa/Balcão");
    return *orderType;
}
