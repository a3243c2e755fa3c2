#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/payment/domain/models/payment_method_model.h"
#include "interface/payment_methods_module.h"

class PaymentMethodRepository;
class PreferencesStore;

// The restaurant's payment-method list, the per-device module switch and the loading flag.
class PaymentMethodController final : public Controller, public PaymentMethodsModule {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentMethodController)

public:
    PaymentMethodController(PaymentMethodRepository& repository, PreferencesStore& store,
                            QObject* parent = nullptr);

    const QList<PaymentMethodModel>& methods() const { return _methods; }
    bool isLoading() const { return _isLoading; }
    bool moduleEnabled() const override { return _moduleEnabled; }
    QList<PaymentMethodModel> enabledMethods() const;

    // Reads the module switch; a switch that is on starts a load, not awaited.
    void onInit();
    QCoro::Task<> load() override;
    QCoro::Task<bool> save();
    // `newPosition` counted before the removal, as a reorderable list reports it.
    void reorder(int oldPosition, int newPosition);
    void toggleMethod(const QString& methodKey);
    QCoro::Task<> toggleModule() override;

private:
    PaymentMethodRepository& _repository;
    PreferencesStore& _store;
    QList<PaymentMethodModel> _methods = PaymentMethodModel::defaults();
    bool _isLoading = false;
    bool _moduleEnabled = false;
};
