#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "common/models/response_model.h"
#include "features/payment/domain/models/bank_info_body_model.h"
#include "features/payment/domain/models/wallet_payment_model.h"
#include "features/payment/domain/models/widthdrow_method_model.h"
#include "features/payment/domain/models/withdraw_model.h"
#include "util/json.h"

class PaymentServiceInterface;
class ProfileLoader;

// The restaurant's wallet as its screens show it: the withdraw requests (the full list and the
// one shown through the status filter), the withdraw methods with the chosen one's inputs, the
// wallet payments, the tab the wallet shows, and the commands that move money. It lives for the
// process, so a screen opened again finds what it left.
class PaymentController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentController)

public:
    // Who reloads the profile after a command that changes the balances; null leaves it.
    using ProfileSource = std::function<ProfileLoader*()>;

    static inline const QStringList statusList = {QStringLiteral("All"), QStringLiteral("Pending"),
                                                  QStringLiteral("Approved"),
                                                  QStringLiteral("Denied")};

    PaymentController(PaymentServiceInterface& service, ProfileSource profile,
                      QObject* parent = nullptr);
    ~PaymentController() override;

    // A withdraw request, a bank-data update or a collected-cash payment is in flight.
    bool isLoading() const { return _isLoading; }
    // A wallet adjustment is in flight.
    bool adjustmentLoading() const { return _adjustmentLoading; }

    // Unset until the first load.
    const std::optional<QList<WithdrawModel>>& withdrawList() const { return _withdrawList; }
    const std::optional<QList<WithdrawModel>>& allWithdrawList() const { return _allWithdrawList; }
    // Unset until the first successful load; a failed load keeps what was held.
    const std::optional<QList<WidthDrawMethodModel>>& widthDrawMethods() const {
        return _widthDrawMethods;
    }
    int methodIndex() const { return _methodIndex; }
    void setMethodIndex(int index) { _methodIndex = index; }
    // The method choice's labels, one per method in list order (the value is the position).
    const QStringList& methodList() const { return _methodList; }
    // The chosen method's fields, and one text per field, as setMethod last built them.
    const QList<MethodFields>& methodFields() const { return _methodFields; }
    const QStringList& textFieldList() const { return _textFieldList; }
    void setFieldText(int field, const QString& text);
    // Counts every rebuild of the inputs, so a sheet knows when to make its inputs anew.
    int methodGeneration() const { return _methodGeneration; }

    int tabIndex() const { return _tabIndex; }
    // Unset while it loads and after a failed load.
    const std::optional<QList<Transactions>>& transactions() const { return _transactions; }
    // The last load of the payment list failed (the list is then unset, not loading).
    bool paymentListFailed() const { return _paymentListFailed; }

    QCoro::Task<> getWithdrawList();
    void filterWithdrawList(int index);
    void setIndex(int index);
    QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> getWithdrawMethodList();
    void setMethod(bool willUpdate = true);
    // False when it failed, or was not sent because one is running already.
    QCoro::Task<bool> requestWithdraw(Json body);
    QCoro::Task<> getWalletPaymentList();
    QCoro::Task<> makeWalletAdjustment();
    // While another command runs it sends nothing and fails: one tap, one payment.
    QCoro::Task<ResponseModel> makeCollectCashPayment(QString paymentGateway, double amount);
    QCoro::Task<bool> updateBankInfo(BankInfoBodyModel body);

Q_SIGNALS:
    void isLoadingChanged(bool isLoading);

private:
    void setLoading(bool loading);
    void reloadProfile();

    PaymentServiceInterface& _service;
    ProfileSource _profile;
    bool _isLoading = false;
    bool _adjustmentLoading = false;
    std::optional<QList<WithdrawModel>> _withdrawList;
    std::optional<QList<WithdrawModel>> _allWithdrawList;
    std::optional<QList<WidthDrawMethodModel>> _widthDrawMethods;
    int _methodIndex = 0;
    QStringList _methodList;
    QList<MethodFields> _methodFields;
    QStringList _textFieldList;
    int _methodGeneration = 0;
    int _tabIndex = 0;
    std::optional<QList<Transactions>> _transactions;
    bool _paymentListFailed = false;
};
