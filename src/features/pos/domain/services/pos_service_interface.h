/*
 * Sets the contract for point-of-sale work: placing orders, handling partial and waiter payments,
 * reading orders and remembering one warning choice. Network operations return tasks to be
 * awaited; the last three calls answer at once.
 */
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"
#include "features/restaurant/domain/models/product.h"
#include "util/json_fwd.h"

class PosServiceInterface {
public:
    // Virtual so that deleting an implementation through this interface runs its own destructor.
    virtual ~PosServiceInterface() = default;
    virtual QCoro::Task<Response> placeOrder(Json body) = 0;
    virtual QCoro::Task<Response> closeTable(Json body) = 0;
    // The optional separates no usable answer (nullopt) from a search without hits (an empty
    // list).
    virtual QCoro::Task<std::optional<QList<Product>>> searchProductList(QString text) = 0;
    virtual QCoro::Task<Response> listPartialPayments(qint64 orderId) = 0;
    virtual QCoro::Task<Response> addPartialPayment(qint64 orderId, Json body) = 0;
    virtual QCoro::Task<Response> deletePartialPayment(qint64 paymentId,
                                                       std::optional<QString> reason) = 0;
    virtual QCoro::Task<Response> requestWaiterPayment(qint64 orderId) = 0;
    virtual QCoro::Task<Response> getLatestWaiterPaymentNote(qint64 orderId) = 0;
    virtual QCoro::Task<Response> saveWaiterPayment(qint64 orderId, Json split) = 0;
    virtual QCoro::Task<Response> getRunningOrders() = 0;
    virtual QCoro::Task<Response> getLatestOrders() = 0;
    virtual QCoro::Task<Response> getOrderLines(qint64 orderId) = 0;
    // The signed-in employee's e-mail, empty when none is stored.
    virtual QString employeeEmail() const = 0;
    virtual bool skipNoEmployeeWarning() const = 0;
    // Takes no argument: the choice can be switched on here but not off.
    virtual void setSkipNoEmployeeWarning() = 0;
};
