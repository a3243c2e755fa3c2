#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_order/helpers/delivery_order_placing.h"
#include "features/delivery_order/helpers/order_confirmation_rules.h"
#include "features/delivery_order/helpers/order_customer_data.h"

class CustomButtonWidget;
class CustomTextFieldWidget;
class PosController;
class ProfileController;
class QLabel;
class QVBoxLayout;

// What the confirmation step works with, built in the delivery entry's routes.
struct OrderConfirmationDeps final {
    PosController* pos = nullptr;
    ProfileController* profile = nullptr;
    DeliveryFeeController* fees = nullptr;
};

// The delivery entry's last step: the cart, its totals, the customer and the order once more,
// the neighbourhood fee of a delivery order found in the fee table, picked from it or typed,
// and the button that places the order.
class OrderConfirmationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrderConfirmationScreen)

public:
    OrderConfirmationScreen(OrderConfirmationDeps deps, OrderCustomerData data,
                            DeliveryOrderPlacing::Operation placing, QWidget* parent = nullptr);
    ~OrderConfirmationScreen() override;

    const ConfirmationFee& fee() const { return _fee; }
    double total() const;

    QCoro::Task<> lookupFee();
    QCoro::Task<> pickFeeFromList();
    // "Confirmar e Enviar".
    QCoro::Task<> confirm();

private:
    QWidget* _sectionHeader(const QString& icon, const QString& title);
    QWidget* _infoRow(const QString& icon, const QString& text);
    QWidget* _summaryRow(const QString& label, const QString& value, const char* role, bool isBold,
                         const QString& name);
    QWidget* _customerCard();
    QWidget* _feeCard();
    QWidget* _detailsCard();
    QWidget* _itemCard(const CartModel& line, int index);
    CartAmounts _amounts() const;
    void _refreshCart();
    void _refreshFee();
    // The fee field shows the fee as it now stands, and the totals follow it.
    void _showFeeInput();
    void _refreshButton();

    OrderConfirmationDeps _deps;
    OrderCustomerData _data;
    DeliveryOrderPlacing::Operation _placing;
    ConfirmationFee _fee;
    bool _sending = false;

    QVBoxLayout* _items = nullptr;
    QVBoxLayout* _summary = nullptr;
    QWidget* _feeLookingUp = nullptr;
    QWidget* _feeEntry = nullptr;
    CustomTextFieldWidget* _feeInput = nullptr;
    QLabel* _feeNeighborhood = nullptr;
    QWidget* _feeHint = nullptr;
    QLabel* _feeHintIcon = nullptr;
    QLabel* _feeHintText = nullptr;
    CustomButtonWidget* _send = nullptr;
};

// The active fees of the table to choose one from; the one tapped, or none.
class DeliveryFeePickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryFeePickerSheet)

public:
    explicit DeliveryFeePickerSheet(DeliveryFeeController::FeeList fees, QWidget* parent = nullptr);
    ~DeliveryFeePickerSheet() override;

    static QCoro::Task<DeliveryFeeController::FeePtr> pick(DeliveryFeeController::FeeList fees);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _panel = nullptr;
};
