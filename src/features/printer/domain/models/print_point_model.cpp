/*
 * Reads, writes and copies the records of the print points. fromJson fills missing keys with
 * defaults and rejects values of the wrong type, toJson writes the fields back under the same
 * keys, and toSavedPrinter hands the transport part to code that works on printers. The
 * cancellation flags go through PrinterRecordReading in both directions, which also knows the
 * older key they once shared.
 */
#include "features/printer/domain/models/print_point_model.h"

#include "features/printer/domain/models/printer_record_reading.h"
#include "features/printer/domain/models/saved_printer.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

QList<qint64> readProductIds(const JsonReader& r) {
    QList<qint64> ids;
    const std::optional<Json> list = r.array("product_ids");
    if (!list) return ids;
    ids.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& entry : *list) {
        // A floating-point number, even 12.0, is not an integer to the JSON library and throws, so
        // one bad entry rejects the whole record.
        if (!entry.is_number_integer())
            throw JsonReadError("product_ids",
                                std::string("expected integer, got ") + entry.type_name());
        // The library keeps non-negative parsed integers as unsigned, so each kind is read in its
        // own type; -1 takes the signed way.
        ids.append(entry.is_number_unsigned() ? static_cast<qint64>(entry.get<quint64>())
                                              : entry.get<qint64>());
    }
    return ids;
}

}  // namespace

PrintPointModel PrintPointModel::copyWith(std::optional<bool> enabledValue,
                                          std::optional<QList<qint64>> productIdsValue) const {
    PrintPointModel copy = *this;
    // An empty optional keeps the old value, while an optional holding an empty list clears the
    // products.
    if (enabledValue) copy.enabled = *enabledValue;
    if (productIdsValue) copy.productIds = std::move(*productIdsValue);
    return copy;
}

// The result carries the point's own id, so a status set under that printer's id belongs to the
// point.
SavedPrinter PrintPointModel::toSavedPrinter() const {
    return SavedPrinter{
        .id = id,
        .name = printerName,
        .connectionType = connectionType,
        .address = address,
        .port = port,
        .paperSize = paperSize,
        .beepOnPrint = beepOnPrint,
    };
}

PrintPointModel PrintPointModel::fromJson(const Json& json) {
    json::requireObject(json, "PrintPointModel");
    const JsonReader r(json);
    using PrinterRecordReading::flagOr;
    PrintPointModel p{
        .id = r.text("id").value_or(QString()),
        .printerName = r.text("printer_name").value_or(QString()),
        .connectionType = connectionTypeFromName(r.text("connection_type").value_or(QString())),
        .address = r.text("address").value_or(QString()),
        .port = r.text("port").value_or(QStringLiteral("9100")),
        .paperSize = r.text("paper_size").value_or(QStringLiteral("80mm")),
        .productIds = readProductIds(r),
        .comandaCaixa = flagOr(r, "comanda_caixa", true),
        .comandaMesa = flagOr(r, "comanda_mesa", true),
        .comandaDelivery = flagOr(r, "comanda_delivery", true),
        .comandaRetirada = flagOr(r, "comanda_retirada", true),
    };
    // Filled after construction, since the reader writes through pointers to the members of p. The
    // four are matched to their keys by position, so the order has to stay caixa, mesa, delivery,
    // retirada.
    PrinterRecordReading::readCancellationFlags(
        r, {&p.receiveCancelamentoCaixa, &p.receiveCancelamentoMesa, &p.receiveCancelamentoDelivery,
            &p.receiveCancelamentoRetirada});
    p.enabled = flagOr(r, "enabled", true);
    p.beepOnPrint = flagOr(r, "beep_on_print", true);
    return p;
}

Json PrintPointModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["printer_name"] = json::toStd(printerName);
    out["connection_type"] = json::toStd(connectionTypeName(connectionType));
    out["address"] = json::toStd(address);
    out["port"] = json::toStd(port);
    out["paper_size"] = json::toStd(paperSize);
    Json ids = Json::array();
    for (qint64 productId : productIds) ids.push_back(productId);
    out["product_ids"] = std::move(ids);
    out["comanda_caixa"] = comandaCaixa;
    out["comanda_mesa"] = comandaMesa;
    out["comanda_delivery"] = comandaDelivery;
    out["comanda_retirada"] = comandaRetirada;
    // Values are paired with their keys by position too, in the same order as for reading.
    PrinterRecordReading::writeCancellationFlags(
        out, {receiveCancelamentoCaixa, receiveCancelamentoMesa, receiveCancelamentoDelivery,
              receiveCancelamentoRetirada});
    out["enabled"] = enabled;
    out["beep_on_print"] = beepOnPrint;
    return out;
}
