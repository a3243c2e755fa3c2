#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/pos/domain/models/cart_model.h"
#include "features/pos/domain/models/partial_payment_model.h"
#include "features/pos/domain/models/waiter_payment_note_model.h"
#include "util/json_fwd.h"

class PosServiceInterface;

struct PosControllerDeps final {
    // The catalogue's loaded products, none while it is not registered or not loaded: a search
    // runs over them when there are any.
    std::function<const QList<Product>*()> loadedProducts;
};

// The POS cart that every order-taking screen fills, and the client of the back end's POS
// endpoints. No operation throws or shows a message: the REST client reports failed answers, and
// each operation logs what went wrong and answers its failure value.
class PosController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosController)

public:
    using LinePtr = std::shared_ptr<CartModel>;

    PosController(PosServiceInterface& service, PosControllerDeps deps, QObject* parent = nullptr);
    ~PosController() override;

    // Lines are shared objects: a tile changes the quantity of the line it shows, found by
    // identity.
    const QList<LinePtr>& cartList() const { return _cartList; }
    bool isLoading() const { return _isLoading; }

    void addToCart(CartModel line, std::optional<int> editingIndex = std::nullopt);
    void removeFromCart(int position);
    void setQuantity(bool increment, const LinePtr& line);
    void clearCartList();

    QCoro::Task<QList<Product>> searchProduct(QString text);
    QCoro::Task<bool> placeOrderForTable(Json body, std::function<void(qint64)> onOrderId);
    // The same, telling an order refused from one whose answer never came.
    QCoro::Task<PosOrderPlacement> placeOrder(Json body, std::function<void(qint64)> onOrderId);
    // The order a counter sale's unanswered first try created, looked for in the running orders
    // and the latest of the history.
    QCoro::Task<PosOrderSearch> findPlacedOrder(PosOrderTrace trace);

    struct CloseTableArgs {
        std::optional<QList<Json>> paymentSplit;
        std::optional<bool> serviceFeeApplied;
        double troco = 0;
        std::optional<QList<Json>> caixaSplit;
        std::optional<QString> employeeName;
        std::optional<QList<Json>> itens;
    };
    QCoro::Task<bool> closeTable(qint64 orderId, QString paymentMethod, CloseTableArgs args);
    // The body closeTable sends, keys in the order the back end documents.
    static Json closeTableBody(qint64 orderId, const QString& paymentMethod,
                               const CloseTableArgs& args);

    QCoro::Task<std::optional<PartialPaymentSummary>> listPartialPayments(qint64 orderId);
    struct PartialPaymentArgs {
        double amount = 0;
        QString paymentMethod;
        QList<Json> split;
        QList<Json> caixaSplit;
        QString descricaoCaixa;
        std::optional<QString> employeeName;
        QList<Json> itens;
        // The ids of the order's payments as listed before this one was sent. When the answer is
        // lost on the way back, a payment listed afterwards that is none of these, of the same
        // amount and method, is this one, booked; without them nothing tells, and the booking
        // stays failed.
        std::optional<QList<qint64>> knownPaymentIds;
    };
    QCoro::Task<std::optional<PartialPaymentSummary>> addPartialPayment(qint64 orderId,
                                                                        PartialPaymentArgs args);
    // A booking tells an accepted payment whose listing failed from a refused one: the money of
    // the first is on the server and must never be sent again.
    struct PartialBooking {
        bool accepted = false;
        std::optional<PartialPaymentSummary> summary;
    };
    QCoro::Task<PartialBooking> bookPartialPayment(qint64 orderId, PartialPaymentArgs args);
    QCoro::Task<std::optional<PartialPaymentSummary>> reversePartialPayment(
        qint64 orderId, qint64 paymentId, std::optional<QString> reason);
    QCoro::Task<bool> requestWaiterPayment(qint64 orderId);
    QCoro::Task<std::optional<WaiterPaymentNoteModel>> getLatestWaiterPaymentNote(qint64 orderId);
    QCoro::Task<bool> saveWaiterPayment(qint64 orderId, QList<Json> split);

    // The preferences of the cart sheet: the signed-in employee's e-mail and whether placing
    // without an employee still asks.
    QString employeeEmail() const;
    bool skipNoEmployeeWarning() const;
    void setSkipNoEmployeeWarning();

    // The new order's id of a place-order reply: "order_id", else "id", else the "id" of "order".
    static std::optional<qint64> orderIdOf(const Json& reply);

Q_SIGNALS:
    void cartChanged();

private:
    void setLoading(bool value);
    void cartTouched();

    PosServiceInterface& _service;
    PosControllerDeps _deps;
    QList<LinePtr> _cartList;
    bool _isLoading = false;
};
