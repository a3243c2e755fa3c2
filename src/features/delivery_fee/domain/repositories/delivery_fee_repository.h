#pragma once

#include "features/delivery_fee/domain/repositories/delivery_fee_repository_interface.h"

class ApiClient;

class DeliveryFeeRepository final : public DeliveryFeeRepositoryInterface {
public:
    explicit DeliveryFeeRepository(ApiClient& apiClient);

    QCoro::Task<std::optional<QList<DeliveryFeeModel>>> getList(
        std::optional<QString> search) override;
    // Saves report their own refusal text, so the REST client shows nothing for them.
    QCoro::Task<DeliveryFeeSaveResult> add(DeliveryFeeModel model) override;
    QCoro::Task<DeliveryFeeSaveResult> update(qint64 id, Json body) override;
    QCoro::Task<bool> remove(qint64 id) override;

    // The list's address: the search as a query value, blanks as "+".
    static QString listUri(const std::optional<QString>& search);
    // The refusal text of a failed save's body: the first text under "errors" (an object of
    // lists or texts), else "message"; none when the body holds neither.
    static std::optional<QString> extractErrorMessage(const Json& body);

    static inline const QString addFailedText = QStringLiteral("Erro ao salvar a taxa de entrega.");
    static inline const QString updateFailedText =
        QStringLiteral("Erro ao atualizar a taxa de entrega.");

private:
    ApiClient& _apiClient;
};
