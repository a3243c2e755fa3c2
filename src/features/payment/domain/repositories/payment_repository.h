/*
 * Declares the wallet repository that serves the interface's calls over an ApiClient. It keeps a
 * function for the sign-in token and not the text itself, so the token is looked up when a command
 * needs it.
 */
#pragma once

#include <functional>

#include "features/payment/domain/repositories/payment_repository_interface.h"

class ApiClient;

class PaymentRepository final : public PaymentRepositoryInterface {
public:
    // The sign-in token the commands carry in their bodies; the one accessor gives it.
    using TokenSource = std::function<QString()>;

    // The client is kept by reference and must outlive this object; the object in turn must
    // outlive its running tasks, which use its members. An empty token source is allowed.
    PaymentRepository(ApiClient& apiClient, TokenSource token);

    QCoro::Task<Json> getList(std::optional<int> offset) override;

    QCoro::Task<QList<WithdrawModel>> getWithdrawList() override;
    QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> getWithdrawMethodList() override;
    QCoro::Task<std::optional<QList<Transactions>>> getWalletPaymentList() override;
    QCoro::Task<bool> makeWalletAdjustment() override;
    QCoro::Task<ResponseModel> makeCollectCashPayment(QString paymentGateway,
                                                      double amount) override;
    QCoro::Task<bool> updateBankInfo(BankInfoBodyModel body) override;
    QCoro::Task<bool> requestWithdraw(Json body) override;

private:
    QString token() const;

    ApiClient& _apiClient;
    TokenSource _token;
};
