/*
 * Declares the fiscal report source that works over the API client. The calls share no state
 * besides that client, so they need no order among themselves and a repeated call asks the back
 * end again.
 */
#pragma once

#include "features/fiscal/domain/repositories/fiscal_report_repository_interface.h"

class ApiClient;

class FiscalReportRepository final : public FiscalReportRepositoryInterface {
public:
    explicit FiscalReportRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<std::optional<FiscalReportList>> getList(QDate start, QDate end, QString tipo,
                                                         FiscalReportFilters filters) override;
    QCoro::Task<std::optional<QString>> cancelar(qint64 orderId, QString justificativa) override;
    QCoro::Task<bool> temNotaCancelavel(qint64 orderId) override;
    QCoro::Task<bool> reemitir(qint64 orderId) override;
    QCoro::Task<std::optional<QString>> getXml(qint64 orderId) override;
    QCoro::Task<std::optional<QString>> getXmlEntrada(qint64 entradaId) override;

    // The report's path with its query, parameters in the back end's order.
    static QString listUri(const QDate& start, const QDate& end, const QString& tipo,
                           const FiscalReportFilters& filters);

private:
    // Reads the text under "data" and "xml" of the answer; getXml and getXmlEntrada differ just in
    // the path they pass.
    QCoro::Task<std::optional<QString>> xmlAt(QString uri);

    // Borrowed: it must outlive this object and its waiting coroutines.
    ApiClient& _apiClient;
};
