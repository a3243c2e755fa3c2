/*
 * Forwards each point-of-sale operation to the repository and returns its result unchanged. It
 * adds no checks, error handling or state, so failures reach the caller just as the repository
 * hands them over.
 */
#include "features/pos/domain/services/pos_service.h"

#include "features/pos/domain/repositories/pos_repository_interface.h"
#include "util/json.h"

// Keeps a reference, not ownership: the repository must outlive the service and its unfinished
// tasks.
PosService::PosService(PosRepositoryInterface& repository) : _repository(repository) {}

// The body belongs to this coroutine and is not used again, so it is moved on instead of copied.
// The other calls with JSON or text arguments do the same.
QCoro::Task<Response> PosService::placeOrder(Json body) {
    co_return co_await _repository.placeOrder(std::move(body));
}
QCoro::Task<Response> PosService::closeTable(Json body) {
    co_return co_await _repository.closeTable(std::move(body));
}
// A nullopt from the repository passes through as it is, so callers can still tell a failed search
// from an empty one.
QCoro::Task<std::optional<QList<Product>>> PosService::searchProductList(QString text) {
    co_return co_await _repository.searchProductList(std::move(text));
}
QCoro::Task<Response> PosService::listPartialPayments(qint64 orderId) {
    co_return co_await _repository.listPartialPayments(orderId);
}
QCoro::Task<Response> PosService::addPartialPayment(qint64 orderId, Json body) {
    co_return co_await _repository.addPartialPayment(orderId, std::move(body));
}
QCoro::Task<Response> PosService::deletePartialPayment(qint64 paymentId,
                                                       std::optional<QString> reason) {
    co_return co_await _repository.deletePartialPayment(paymentId, std::move(reason));
}
QCoro::Task<Response> PosService::requestWaiterPayment(qint64 orderId) {
    co_return co_await _repository.requestWaiterPayment(orderId);
}
QCoro::Task<Response> PosService::getLatestWaiterPaymentNote(qint64 orderId) {
    co_return co_await _repository.getLatestWaiterPaymentNote(orderId);
}
// The split goes on bare; the repository puts it into the request body.
QCoro::Task<Response> PosService::saveWaiterPayment(qint64 orderId, Json split) {
    co_return co_await _repository.saveWaiterPayment(orderId, std::move(split));
}
QString PosService::employeeEmail() const {
    return _repository.employeeEmail();
}
bool PosService::skipNoEmployeeWarning() const {
    return _repository.skipNoEmployeeWarning();
}
void PosService::setSkipNoEmployeeWarning() {
    _repository.setSkipNoEmployeeWarning();
}

// This and the two readers below return failed answers too, so the caller has to look at the
// status.
QCoro::Task<Response> PosService::getRunningOrders() {
    co_return co_await _repository.getRunningOrders();
}

QCoro::Task<Response> PosService::getLatestOrders() {
    co_return co_await _repository.getLatestOrders();
}

QCoro::Task<Response> PosService::getOrderLines(qint64 orderId) {
    co_return co_await _repository.getOrderLines(orderId);
}
