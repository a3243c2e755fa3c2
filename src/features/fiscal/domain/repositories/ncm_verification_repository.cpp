/*
 * Fetches the products whose fiscal codes need attention and writes codes to many of them with one
 * post. Both calls go through the shared ApiClient and turn its answer into a plain result. The
 * JSON of the write comes from a separate function without state, so the rules for leaving a code
 * out sit in one place.
 */
#include "features/fiscal/domain/repositories/ncm_verification_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

QCoro::Task<std::optional<QList<NcmInvalidProductModel>>>
NcmVerificationRepository::getInvalidProducts() {
    const Response response =
        co_await _apiClient.getData(AppConstants::fiscalNcmInvalidProductsUri);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    // An empty array passes and gives an empty list, so a caller can tell that no product is
    // listed from an answer that could not be read.
    if (data == response.body.end() || !data->is_array()) co_return std::nullopt;
    QList<NcmInvalidProductModel> out;
    for (const Json& element : *data) {
        // An element the list cannot use (no object, no integer id) is left out rather than
        // costing the user every other product.
        if (!element.is_object()) continue;
        try {
            out.append(NcmInvalidProductModel::fromJson(element));
        } catch (const JsonReadError&) {
        }
    }
    co_return out;
}

// Ids 7 and 9 with ncm "6109.10-00", an empty cfop and no csosn give
// {"product_ids":[7,9],"ncm":"61091000"}.
Json NcmVerificationRepository::bulkUpdateBody(const QList<qint64>& productIds,
                                               const std::optional<QString>& ncm,
                                               const std::optional<QString>& cfop,
                                               const std::optional<QString>& csosn) {
    Json ids = Json::array();
    for (const qint64 id : productIds) ids.push_back(id);
    Json body{{"product_ids", std::move(ids)}};
    if (ncm) {
        // An NCM without a single digit, such as "--", leaves this empty, and the key is then left
        // out rather than sent blank.
        QString digits;
        for (const QChar c : *ncm)
            if (c.isDigit()) digits.append(c);
        if (!digits.isEmpty()) body["ncm"] = json::toStd(digits);
    }
    if (cfop && !cfop->isEmpty()) body["cfop"] = json::toStd(*cfop);
    if (csosn && !csosn->isEmpty()) body["csosn"] = json::toStd(*csosn);
    return body;
}

QCoro::Task<bool> NcmVerificationRepository::bulkUpdateCodes(QList<qint64> productIds,
                                                             std::optional<QString> ncm,
                                                             std::optional<QString> cfop,
                                                             std::optional<QString> csosn) {
    const Json body = bulkUpdateBody(productIds, ncm, cfop, csosn);
    const Response response =
        co_await _apiClient.postData(AppConstants::fiscalNcmBulkUpdateUri, body);
    co_return response.isOkOrCreated();
}
