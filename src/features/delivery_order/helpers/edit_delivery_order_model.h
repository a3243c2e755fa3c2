#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_order/helpers/edit_delivery_order_form.h"
#include "features/order/domain/models/order_model.h"
#include "features/restaurant/domain/models/product.h"

class CrediarioController;
class OrderController;
class PosController;
class ProductActionsInterface;

// What the editor works with; everything but the order controller may be absent, and a step
// whose owner is missing finds nothing.
struct EditDeliveryOrderDeps final {
    OrderController* orders = nullptr;
    // Loads each line's product.
    ProductActionsInterface* products = nullptr;
    DeliveryFeeController* fees = nullptr;
    CrediarioController* crediario = nullptr;
    PosController* pos = nullptr;
};

// The sheets the editor opens and how it closes (the real ones, or fakes in tests).
struct EditDeliveryOrderPrompts final {
    // The neighbourhood picker; null when closed without a choice.
    std::function<QCoro::Task<DeliveryFeeController::FeePtr>(DeliveryFeeController::FeeList)>
        pickFee;
    // The courier sheet, which assigns by itself; ends when it has closed.
    std::function<QCoro::Task<>(qint64 orderId, qint64 currentCourierId)> courierSheet;
    // The options sheet of one line; ends when it has closed.
    std::function<QCoro::Task<>(EditDeliveryOrderForm::ItemPtr)> optionsSheet;
    // Closes the editor after a successful save.
    std::function<void()> close;
};

// The state of one delivery order editor and what it does: the lines' products loaded side by
// side, the fee found or picked, the address filled from the house account, the courier, and the
// save. It lives as long as the flows it starts (a shared pointer); after detach() a flow that
// ends late changes its own data only: nothing is redrawn, opened or closed.
class EditDeliveryOrderModel final : public QObject,
                                     public std::enable_shared_from_this<EditDeliveryOrderModel> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditDeliveryOrderModel)

public:
    EditDeliveryOrderModel(OrderModel order, EditDeliveryOrderDeps deps,
                           EditDeliveryOrderPrompts prompts, QObject* parent = nullptr);
    ~EditDeliveryOrderModel() override;

    // Fills the form from the order and the order controller's lines and starts every line's
    // product load.
    void start();
    // The editor is gone.
    void detach();
    bool attached() const { return _attached; }

    const OrderModel& order() const { return _order; }
    EditDeliveryOrderForm& form() { return _form; }
    const EditDeliveryOrderForm& form() const { return _form; }

    // "Entrega": the address of the house-account customer of the typed phone, when the address
    // is empty and the phone has at least 10 digits.
    QCoro::Task<> maybeAutoFillAddress();
    // The fee of the typed address; says so when no neighbourhood matches.
    QCoro::Task<> findFeeForAddress();
    // The fee picked from the active ones.
    QCoro::Task<> pickNeighborhood();
    // The courier sheet; the order is read again however it closed.
    QCoro::Task<> openCourierSheet();
    // Suggestions of the product search.
    QCoro::Task<QList<Product>> searchProducts(QString text);
    // A product chosen in the search: a new line, its product loaded, then its sheet when it has
    // options to choose.
    QCoro::Task<> addProduct(Product product);
    QCoro::Task<> openOptions(EditDeliveryOrderForm::ItemPtr line);
    // True when the edit was accepted; the editor is then closed.
    QCoro::Task<bool> save();

    void notifyChanged();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> resolveLine(EditDeliveryOrderForm::ItemPtr line);
    QCoro::Task<> maybeSaveCustomerData();
    // The house-account customer whose phone digits are these; loads the customers when none are
    // held.
    QCoro::Task<std::optional<CrediarioCliente>> customerOfPhone(QString digits);

    OrderModel _order;
    EditDeliveryOrderDeps _deps;
    EditDeliveryOrderPrompts _prompts;
    EditDeliveryOrderForm _form;
    bool _attached = true;
};
