/*
 * Turns a printer record into JSON and back, and works out how many copies it prints. Reading
 * checks for an object first, then takes the keys one by one; a value of the wrong type throws on
 * the way, so the caller gets a whole record or none. Writing spells out the per-origin keys, so a
 * record read through a legacy key no longer depends on it once written again.
 */
#include "features/printer/domain/models/saved_printer.h"

#include "features/printer/domain/models/printer_record_reading.h"
#include "util/json.h"
#include "util/json_reader.h"

#include <algorithm>

namespace {

QString createdAtText(const QDateTime& moment) {
    return moment.toString(Qt::ISODateWithMs);
}

// Tries the form with milliseconds first, the one createdAtText writes, then the plain ISO form.
// Absent or unparsable text gives the present moment instead of an error, so reading such a record
// twice can give two records that compare unequal.
QDateTime readCreatedAt(const JsonReader& r) {
    const std::optional<QString> text = r.text("created_at");
    if (!text) return Clock::now();
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(*text, Qt::ISODate);
    // Text that names UTC or an offset is converted to this PC's zone; the instant stays the same.
    return parsed.isValid() ? parsed.toLocalTime() : Clock::now();
}

}  // namespace

// A stored 0 or -2 prints 1 copy and a stored 3 prints 3. The field itself is left alone, so
// toJson writes back the number that was read.
qint64 SavedPrinter::copiesToPrint() const {
    return std::max<qint64>(viasImpressao, 1);
}

SavedPrinter SavedPrinter::fromJson(const Json& json) {
    json::requireObject(json, "SavedPrinter");
    const JsonReader r(json);
    using PrinterRecordReading::flagOr;
    using PrinterRecordReading::flagOrLegacy;
    // Designated initialisers must follow the order in which the struct declares its fields. The
    // fallbacks here repeat the struct's own defaults, so a change to one needs the other.
    SavedPrinter p{
        .id = r.text("id").value_or(QString()),
        .name = r.text("name").value_or(QString()),
        .connectionType = connectionTypeFromName(r.text("connection_type").value_or(QString())),
        .address = r.text("address").value_or(QString()),
        .port = r.text("port").value_or(QStringLiteral("9100")),
        .paperSize = r.text("paper_size").value_or(QStringLiteral("80mm")),
        .beepOnPrint = flagOr(r, "beep_on_print", true),
    };
    p.isDefault = flagOr(r, "is_default", false);
    p.autoPrintConferencia = flagOr(r, "auto_print_conferencia", true);
    // With auto_print_comprovante false and auto_print_comprovante_mesa true, mesa is on and the
    // other three origins are off. With none of these keys, all four are on.
    constexpr const char* comprovante = "auto_print_comprovante";
    p.autoPrintComprovanteCaixa = flagOrLegacy(r, "auto_print_comprovante_caixa", comprovante);
    p.autoPrintComprovanteMesa = flagOrLegacy(r, "auto_print_comprovante_mesa", comprovante);
    p.autoPrintComprovanteDelivery =
        flagOrLegacy(r, "auto_print_comprovante_delivery", comprovante);
    p.autoPrintComprovanteRetirada =
        flagOrLegacy(r, "auto_print_comprovante_retirada", comprovante);
    p.autoPrintFiscal = flagOr(r, "auto_print_fiscal", true);
    p.autoPrintFechamento = flagOr(r, "auto_print_fechamento", true);
    p.autoPrintAbertura = flagOr(r, "auto_print_abertura", true);
    p.autoPrintMovimento = flagOr(r, "auto_print_movimento", true);
    p.mostrarUltimaVenda = flagOr(r, "mostrar_ultima_venda", true);
    p.viasImpressao = r.integer("vias_impressao").value_or(1);
    // The flags are filled by position, so the pointers must stay in the order caixa, mesa,
    // delivery, retirada; a swap would compile and mix up the origins.
    PrinterRecordReading::readCancellationFlags(
        r, {&p.receiveCancelamentoCaixa, &p.receiveCancelamentoMesa, &p.receiveCancelamentoDelivery,
            &p.receiveCancelamentoRetirada});
    p.enabled = flagOr(r, "enabled", true);
    p.createdAt = readCreatedAt(r);
    return p;
}

Json SavedPrinter::toJson() const {
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["name"] = json::toStd(name);
    out["connection_type"] = json::toStd(connectionTypeName(connectionType));
    out["address"] = json::toStd(address);
    out["port"] = json::toStd(port);
    out["is_default"] = isDefault;
    out["paper_size"] = json::toStd(paperSize);
    out["auto_print_conferencia"] = autoPrintConferencia;
    out["auto_print_comprovante_caixa"] = autoPrintComprovanteCaixa;
    out["auto_print_comprovante_mesa"] = autoPrintComprovanteMesa;
    out["auto_print_comprovante_delivery"] = autoPrintComprovanteDelivery;
    out["auto_print_comprovante_retirada"] = autoPrintComprovanteRetirada;
    out["auto_print_fiscal"] = autoPrintFiscal;
    out["auto_print_fechamento"] = autoPrintFechamento;
    out["auto_print_abertura"] = autoPrintAbertura;
    out["auto_print_movimento"] = autoPrintMovimento;
    out["mostrar_ultima_venda"] = mostrarUltimaVenda;
    out["vias_impressao"] = viasImpressao;
    // Same positional order as in fromJson, or a flag would come back under another origin.
    PrinterRecordReading::writeCancellationFlags(
        out, {receiveCancelamentoCaixa, receiveCancelamentoMesa, receiveCancelamentoDelivery,
              receiveCancelamentoRetirada});
    out["enabled"] = enabled;
    out["beep_on_print"] = beepOnPrint;
    out["created_at"] = json::toStd(createdAtText(createdAt));
    return out;
}
