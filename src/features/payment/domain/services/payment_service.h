/*
 * Declares the layer between the wallet's callers and its repository, with an interface on either
 * side, so that another repository can be put in without a change here.
 */
#pragma once

#include "features/payment/domain/services/payment_service_interface.h"

// A forward declaration is enough while only a reference is held; the source file includes the
// full interface to call it.
class PaymentRepositoryInterface;

// Hands every call to the repository unchanged.
class PaymentService final : public PaymentServiceInterface {
public:
    // The repository is not owned and must outlive the service.
    explicit PaymentService(PaymentRepositoryInterface& repository);

    QCoro::Task<QList<WithdrawModel>> getWithdrawList() override;
    QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> getWithdrawMethodList() override;
    QCoro::Task<std::optional<QList<Transactions>>> getWalletPaymentList() override;
    QCoro::Task<bool> makeWalletAdjustment() override;
    QCoro::Task<ResponseModel> makeCollectCashPayment(QString paymentGateway,
                                                      double amount) override;
    QCoro::Task<bool> updateBankInfo(BankInfoBodyModel body) override;
    QCoro::Task<bool> requestWithdraw(Json body) override;

private:
    PaymentRepositoryInterface& _repository;
};
