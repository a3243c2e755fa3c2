#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/disbursement/domain/models/disbursement_method_model.h"
#include "features/disbursement/domain/models/disbursement_report_model.h"
#include "features/payment/domain/models/widthdrow_method_model.h"
#include "util/json.h"

class DisbursementServiceInterface;
class PaymentController;

// The payout side of the wallet as its screens and the payout-method check share it: the saved
// payout methods (every page joined), the payout report, the platform's method kinds (taken from
// the wallet) with the inputs of the kind being added, and the flags of the commands in flight.
// It lives for the process, so a screen opened again finds what was loaded before.
class DisbursementController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisbursementController)

public:
    // The wallet's controller, whose method kinds this side fills in; null when there is none.
    using WalletSource = std::function<PaymentController*()>;

    DisbursementController(DisbursementServiceInterface& service, WalletSource wallet,
                           QObject* parent = nullptr);
    ~DisbursementController() override;

    // None until the first successful load; a failed load keeps what was held.
    const std::optional<DisbursementMethodBody>& disbursementMethodBody() const {
        return _disbursementMethodBody;
    }
    const std::optional<DisbursementReportModel>& disbursementReportModel() const {
        return _disbursementReportModel;
    }
    // The platform's method kinds as setMethod last took them from the wallet.
    const std::optional<QList<WidthDrawMethodModel>>& methods() const { return _methods; }
    // One entry per kind, in the kinds' order; an entry's value is its position.
    const QStringList& methodList() const { return _methodList; }
    int selectedMethodIndex() const { return _selectedMethodIndex; }
    // The selected kind's inputs and one text per input, as setMethod last built them.
    const QList<MethodFields>& methodFields() const { return _methodFields; }
    const QStringList& textFieldList() const { return _textFieldList; }
    void setFieldText(int field, const QString& text);
    // Counts every rebuild of the inputs, so a screen knows when to make its inputs anew.
    int methodGeneration() const { return _methodGeneration; }

    // A store or make-default request is in flight.
    bool isLoading() const { return _isLoading; }
    // A delete request is in flight.
    bool isDeleting() const { return _isDeleting; }
    // The row of the saved-method list whose make-default request runs; -1 for none.
    int defaultIndex() const { return _defaultIndex; }

    // Reads every page of 10, in order, while fewer methods than the total are held and the last
    // page brought new ones. A failed page fails the whole load, which keeps what was held.
    QCoro::Task<bool> getDisbursementMethodList();
    void setMethodId(int index);
    // Completes once the kinds are in place (asked of the wallet when it holds none).
    QCoro::Task<> setMethod(bool initCall = false, bool willUpdate = true);
    // While a store runs, another sends nothing.
    QCoro::Task<> addWithdrawMethod(Json body);
    QCoro::Task<> makeDefaultMethod(Json body, int index);
    QCoro::Task<> deleteMethod(qint64 id);
    QCoro::Task<> getDisbursementReport();

Q_SIGNALS:
    void deletingChanged(bool deleting);

private:
    void setFlags(bool loading, bool deleting);
    void reloadMethods();

    DisbursementServiceInterface& _service;
    WalletSource _wallet;
    std::optional<DisbursementMethodBody> _disbursementMethodBody;
    std::optional<DisbursementReportModel> _disbursementReportModel;
    std::optional<QList<WidthDrawMethodModel>> _methods;
    QStringList _methodList;
    int _selectedMethodIndex = 0;
    QList<MethodFields> _methodFields;
    QStringList _textFieldList;
    int _methodGeneration = 0;
    bool _isLoading = false;
    bool _isDeleting = false;
    int _defaultIndex = -1;
};
