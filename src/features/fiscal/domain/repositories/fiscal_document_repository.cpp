/*
 * Asks for one order's document, its id as the last path segment, and checks status and JSON shape
 * before the model reads the data.
 */
#include "features/fiscal/domain/repositories/fiscal_document_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"

QCoro::Task<std::optional<FiscalDocumentStatusModel>> FiscalDocumentRepository::getByOrderId(
    qint64 orderId) {
    const Response response = co_await _apiClient.getData(
        AppConstants::fiscalDocumentsByOrderUri + QLatin1Char('/') + QString::number(orderId));
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    // Points into the response's body, so the response must live until the model is built.
    const auto data = response.body.find("data");
    if (data == response.body.end() || !data->is_object()) co_return std::nullopt;
    co_return FiscalDocumentStatusModel::fromJson(*data);
}
