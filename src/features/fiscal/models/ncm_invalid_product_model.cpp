/*
 * Reads a product from JSON and works out afresh, at each call, which of its fiscal codes are
 * still missing, so the answer follows the codes as they are edited.
 */
#include "features/fiscal/models/ncm_invalid_product_model.h"

#include "util/json.h"
#include "util/json_reader.h"

NcmInvalidProductModel NcmInvalidProductModel::fromJson(const Json& json) {
    const JsonReader reader(json);
    NcmInvalidProductModel out;
    out.id = reader.requireInteger("id");
    out.name = reader.asText("name").value_or(QString());
    // The back end writes the category ids as numbers or as texts, depending on the product.
    out.categoryId = reader.integerOrText("category_id");
    out.subCategoryId = reader.integerOrText("sub_category_id");
    out.ncm = reader.asText("ncm");
    out.cfop = reader.asText("cfop");
    out.csosnCst = reader.asText("csosn_cst");
    return out;
}

// An empty ncm, a cfop of "5102" and an unset csosnCst give "NCM" and "CSOSN". A code made of
// spaces is not empty, so it counts as present.
QStringList NcmInvalidProductModel::camposFaltando() const {
    QStringList out;
    if (fiscalCodeMissing(ncm)) out.append(QStringLiteral("NCM"));
    if (fiscalCodeMissing(cfop)) out.append(QStringLiteral("CFOP"));
    if (fiscalCodeMissing(csosnCst)) out.append(QStringLiteral("CSOSN"));
    return out;
}
