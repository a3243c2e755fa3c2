/*
 * Keeps per back-end order which fee switches were set and when a waiter request was last
 * accepted.
 */
#include "features/table/controllers/table_controller.h"

std::optional<QHash<QString, bool>> TableController::feeSwitchesOf(qint64 orderId) const {
    const auto it = _feeSwitchesByOrder.constFind(orderId);
    if (it == _feeSwitchesByOrder.cend()) return std::nullopt;
    return *it;
}

void TableController::rememberFeeSwitches(qint64 orderId, QHash<QString, bool> switches) {
    _feeSwitchesByOrder.insert(orderId, std::move(switches));
}

void TableController::forgetFeeSwitches(qint64 orderId) {
    _feeSwitchesByOrder.remove(orderId);
}

bool TableController::claimWaiterRequest(qint64 orderId, const QDateTime& now, qint64 windowMs) {
    const auto it = _waiterRequestAt.constFind(orderId);
    // With a window of 5000 ms, a request 5000 ms after the last is refused and one at 5001 is
    // accepted. A refused request does not restart the window.
    if (it != _waiterRequestAt.cend() && it->msecsTo(now) <= windowMs) return false;
    _waiterRequestAt.insert(orderId, now);
    return true;
}
