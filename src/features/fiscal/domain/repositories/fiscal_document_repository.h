#pragma once

#include "features/fiscal/domain/repositories/fiscal_document_repository_interface.h"

class ApiClient;

// The order's fiscal document as the back end reports it, one request per question: the callers
// that wait ask again themselves.
class FiscalDocumentRepository final : public FiscalDocumentRepositoryInterface {
public:
    explicit FiscalDocumentRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    // None for any answer but 200 with an object under "data" (the client has shown a failure);
    // throws JsonReadError when that object holds a value of the wrong type.
    QCoro::Task<std::optional<FiscalDocumentStatusModel>> getByOrderId(qint64 orderId) override;

private:
    ApiClient& _apiClient;
};
