#pragma once

#include "features/stock/domain/repositories/stock_repository_interface.h"

class ApiClient;

class StockRepository final : public StockRepositoryInterface {
public:
    explicit StockRepository(ApiClient& client);
    ~StockRepository() override;
    Q_DISABLE_COPY_MOVE(StockRepository)

    QCoro::Task<std::optional<StockListModel>> getStockList(std::optional<QString> itemType,
                                                            int page,
                                                            std::optional<QString> search) override;
    QCoro::Task<std::optional<StockHistoryModel>> getStockHistory(int page) override;
    QCoro::Task<StockResult<QList<SupplierModel>>> getSuppliers(
        std::optional<QString> search) override;
    QCoro::Task<StockResult<SupplierModel>> createSupplier(NewSupplier supplier) override;

    // The path of a page of levels, its query in the back end's order.
    static QString stockListPath(const std::optional<QString>& itemType, int page,
                                 const std::optional<QString>& search);
    // A value that goes into a query or a path, percent-encoded whole.
    static QString encoded(const QString& value);
    // The back end's first error message, else `fallback` with the status: "… (HTTP 422)."
    static QString failureText(const Json& body, int status, const QString& fallback);

private:
    ApiClient& _client;
};
