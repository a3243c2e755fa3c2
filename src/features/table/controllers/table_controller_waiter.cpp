// The cashier's side of the waiters' payment requests and of the payments waiters saved.

#include "features/table/controllers/table_controller.h"

#include "api/response.h"
#include "features/table/domain/repositories/table_repository.h"
#include "helper/alerts/payment_request_alert.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Ending of the settings key for the highest note id already dealt with; the restaurant's prefix
// goes in front, so each restaurant keeps its own mark.
const QString lastSeenName = QStringLiteral("waiter_note_last_seen_id");

// An integer, or a text holding one; `otherwise` for anything else.
qint64 waiterNoteId(const Json& value, qint64 otherwise) {
    // Native integers are returned at once; anything else goes through the text reader, so both 12
    // and "12" give 12.
    if (value.is_number_integer()) return value.get<qint64>();
    return json::integerOrText(value.is_string() ? value
                                                 : Json(json::toStd(json::scalarText(value))))
        .value_or(otherwise);
}

QString waiterAnnouncement(const Json& note) {
    const JsonReader r(note);
    const QString waiter = anyText(r, "employee_name").value_or(QStringLiteral("Garçom"));
    const QString table = anyText(r, "table_number").value_or(QStringLiteral("?"));
    return QStringLiteral("Garçom ") + waiter +
           QStringLiteral(" solicitou receber pagamento na mesa ") + table + QLatin1Char('.');
}

}  // namespace

QCoro::Task<> TableController::pollWaiterPaymentNotes() {
    checkRestaurant();
    const QString key = restaurantPrefix() + lastSeenName;
    // Both flags must be taken before the next lines fill the member and before the mark is
    // written below, since either would change the answer.
    const bool firstPoll = !_lastSeenWaiterNoteId;
    const bool neverPolledHere = firstPoll && !_repository.contains(key);
    if (firstPoll) _lastSeenWaiterNoteId = _repository.readInt(key).value_or(0);
    try {
        const Response response =
            co_await _repository.getPendingWaiterPaymentNotes(_lastSeenWaiterNoteId.value_or(0));
        if (!response.hasStatus(200) || !response.body.is_object()) co_return;
        const Json* notes = response.body.contains("notes") ? &response.body["notes"] : nullptr;
        if (!notes || !notes->is_array() || notes->empty()) co_return;
        const bool cashRegisterOpen = _deps.cashRegisterOpen && _deps.cashRegisterOpen();
        // Progress is gathered in a local copy and reaches the member and the store only after the
        // whole list was read.
        qint64 seen = _lastSeenWaiterNoteId.value_or(0);
        // A request is seen once announced; one passed over holds back every later id, so the
        // next poll brings it again and it is announced in its turn.
        bool heldBack = false;
        bool announced = false;
        for (const Json& note : *notes) {
            if (!note.is_object()) throw JsonReadError("notes", "object expected");
            // A note without a readable id counts as 0, which can never move the mark, because the
            // mark only grows through max.
            const qint64 id = waiterNoteId(note.contains("id") ? note["id"] : Json(), 0);
            const bool requested = note.value("status", Json()) == Json("requested");
            // With no stored mark for this restaurant, the backlog is passed over silently and the
            // mark moves to its highest id. Notes in another status need no alert.
            if (neverPolledHere || !requested) {
                // Example with mark 10, an open register and no alert showing: request 11 is
                // announced, request 12 is held back, and note 13 in another status must not raise
                // the mark. It stays at 11, so 12 is asked for again.
                if (!heldBack) seen = std::max(seen, id);
                continue;
            }
            // At most one alert starts per poll, and none while the register is closed or an
            // earlier alert is active.
            if (!heldBack && !announced && cashRegisterOpen && !PaymentRequestAlert::isActive()) {
                PaymentRequestAlert::trigger(waiterAnnouncement(note));
                announced = true;
                seen = std::max(seen, id);
            } else {
                heldBack = true;
            }
        }
        _lastSeenWaiterNoteId = seen;
        _repository.writeInt(key, seen);
    } catch (...) {
        // A note that cannot be read leaves the mark where it was; the next poll asks again.
    }
    co_await refreshPendingConfirmations();
}

QCoro::Task<> TableController::refreshPendingConfirmations() {
    try {
        const Response response = co_await _repository.getOutstandingWaiterPayments();
        if (!response.hasStatus(200) || !response.body.is_object()) co_return;
        QSet<qint64> ids;
        // A successful answer without this list leaves the new set empty, which clears every
        // pending mark.
        const Json* list =
            response.body.contains("order_ids") ? &response.body["order_ids"] : nullptr;
        // The fallback -1 fails the test for positive ids, so unreadable entries are dropped
        // without failing the rest; duplicates merge in the set.
        if (list && list->is_array())
            for (const Json& entry : *list)
                if (const qint64 id = waiterNoteId(entry, -1); id > 0) ids.insert(id);
        // The whole set is replaced, so an order marked locally stays marked only if this answer
        // lists it too.
        _pendingConfirmationOrderIds = ids;
        notify();
    } catch (...) {
        // The set stays as it was.
    }
}

void TableController::markPendingConfirmation(qint64 orderId) {
    _pendingConfirmationOrderIds.insert(orderId);
    notify();
}

// Listeners are notified only when the order was really in the set, so clearing twice is harmless.
void TableController::clearPendingConfirmation(qint64 orderId) {
    if (_pendingConfirmationOrderIds.remove(orderId)) notify();
}

bool TableController::hasPendingConfirmation(std::optional<qint64> orderId) const {
    return orderId && _pendingConfirmationOrderIds.contains(*orderId);
}
