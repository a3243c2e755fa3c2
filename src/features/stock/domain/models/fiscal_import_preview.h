#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One line of a supplier's purchase invoice as the back end read it from the XML. The screens
// show the code, description, NCM, unit, quantity and unit value; the barcode, CFOP and total
// are carried only.
struct FiscalImportItemModel final {
    // The line's number in the invoice; 0 when the invoice gives none, so numbers may repeat.
    qint64 numeroItem = 0;
    QString codigo;
    std::optional<QString> ean;
    QString descricao;
    QString ncm;
    QString cfop;
    QString unidade;
    double quantidade = 0;
    double valorUnitario = 0;
    double valorTotal = 0;

    // A text key holding anything but a string or null, or a line number that is not an
    // integer, makes the line unreadable (JsonReadError).
    static FiscalImportItemModel fromJson(const Json& json);
};

// The issuer of the invoice, as the document names it.
struct FiscalImportEmitter final {
    QString cnpj;
    QString name;
};

// The supplier the back end already keeps for that issuer.
struct FiscalImportSupplier final {
    std::optional<qint64> id;
    std::optional<QString> name;
};

// One pending import: what the back end read from the uploaded invoice, under the id that
// confirms it.
struct FiscalPurchaseImportPreviewModel final {
    qint64 importId = 0;
    FiscalImportEmitter emitter;
    std::optional<FiscalImportSupplier> supplier;
    QList<FiscalImportItemModel> items;

    // The supplier's name when the back end knows one, else the issuer's.
    QString supplierName() const;

    // Strict: no integer "import_id", an "emitter" or "supplier" that is not an object, "items"
    // that is not a list of objects, or an unreadable line throws JsonReadError.
    static FiscalPurchaseImportPreviewModel fromJson(const Json& json);
};

// One linked line as the confirmation sends it.
struct FiscalImportConfirmItem final {
    qint64 productId = 0;
    qint64 quantity = 0;
    double unitPrice = 0;

    // {"product_id", "quantity", "unit_price"}, in that order.
    Json toJson() const;
};

namespace FiscalImportJson {
// A JSON number as it is; anything else read as its text with "." as the decimal point, and 0
// when that text is not a number (absent, "3,5", true).
double lenientNumber(const Json& object, const char* key);
}  // namespace FiscalImportJson
