/*
 * Turns the back end's answer to an invoice file into a preview, and the confirmed lines back into
 * JSON. Reading is tolerant: apart from the import id, absent fields fall back to empty text,
 * zero, none or an empty list.
 */
#include "features/stock/domain/models/fiscal_import_preview.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalImportJson {

// A number is taken as it is, and other values go through numberOrText. A missing key and an
// unreadable value both give 0, so callers cannot tell them from a real zero.
double lenientNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number()) return it->get<double>();
    return json::numberOrText(*it).value_or(0);
}

}  // namespace FiscalImportJson

FiscalImportItemModel FiscalImportItemModel::fromJson(const Json& json) {
    json::requireObject(json, "fiscal import item");
    const JsonReader r(json);
    FiscalImportItemModel line;
    line.numeroItem = r.integer("numero_item").value_or(0);
    line.codigo = r.text("codigo").value_or(QString());
    // Kept optional, unlike the other texts, so a line without this code differs from one with an
    // empty code.
    line.ean = r.text("ean");
    line.descricao = r.text("descricao").value_or(QString());
    line.ncm = r.text("ncm").value_or(QString());
    line.cfop = r.text("cfop").value_or(QString());
    line.unidade = r.text("unidade").value_or(QString());
    line.quantidade = FiscalImportJson::lenientNumber(json, "quantidade");
    line.valorUnitario = FiscalImportJson::lenientNumber(json, "valor_unitario");
    line.valorTotal = FiscalImportJson::lenientNumber(json, "valor_total");
    return line;
}

// The supplier's name wins whenever it is present, even if empty; without a supplier or its name,
// the emitter's is used.
QString FiscalPurchaseImportPreviewModel::supplierName() const {
    if (supplier && supplier->name) return *supplier->name;
    return emitter.name;
}

FiscalPurchaseImportPreviewModel FiscalPurchaseImportPreviewModel::fromJson(const Json& json) {
    json::requireObject(json, "fiscal import preview");
    const JsonReader r(json);
    FiscalPurchaseImportPreviewModel preview;
    // Has no fallback, since confirming the import needs this id.
    preview.importId = r.requireInteger("import_id");
    if (const std::optional<Json> emitter = r.object("emitter")) {
        const JsonReader e(*emitter);
        preview.emitter.cnpj = e.text("cnpj").value_or(QString());
        preview.emitter.name = e.text("name").value_or(QString());
    }
    if (const std::optional<Json> supplier = r.object("supplier")) {
        const JsonReader s(*supplier);
        // Id and name may each be absent even when the supplier object is there.
        preview.supplier = FiscalImportSupplier{s.integer("id"), s.text("name")};
    }
    preview.items =
        r.records<FiscalImportItemModel>("items").value_or(QList<FiscalImportItemModel>());
    return preview;
}

// Carries only the line's own data; the import id is handed to the service separately.
Json FiscalImportConfirmItem::toJson() const {
    Json item = Json::object();
    item["product_id"] = productId;
    item["quantity"] = quantity;
    item["unit_price"] = unitPrice;
    return item;
}
