#include "features/fiscal/domain/repositories/fiscal_document_repository.h"

#include "api/api_client.h"
#include "helper/get_di.h"
#include "util/app_constants.h"
#include "util/json.h"

QCoro::Task<std::optional<FiscalDocumentStatusModel>> FiscalDocumentRepository::getByOrderId(
    qint64 orderId) {
    const Response response = co_await _apiClient.getData(
        AppConstants::fiscalDocumentsByOrderUri + QLatin1Char('/') + QString::number(orderId));
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    if (data == response.body.end() || !data->is_object()) co_return std::nullopt;
    co_return FiscalDocumentStatusModel::fromJson(*data);
}

FiscalDocumentRepositoryInterface* resolveFiscalDocumentRepository() {
    if (auto* registered = Get::tryFind<FiscalDocumentRepositoryInterface>()) return registered;
    ApiClient* client = Get::tryFind<ApiClient>();
    if (!client) return nullptr;
    FiscalDocumentRepositoryInterface& made = Get::put<FiscalDocumentRepositoryInterface>(
        std::make_shared<FiscalDocumentRepository>(*client));
    // Printing's lookup for the fiscal block is the same question.
    if (!Get::tryFind<FiscalDocumentLookup>())
        Get::alias<FiscalDocumentLookup, FiscalDocumentRepositoryInterface>();
    return &made;
}
