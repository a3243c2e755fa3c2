#pragma once

// The back end's table floor for the double: one table-settings document per restaurant, served
// to every client of that restaurant, every push recorded, and the waiters' payment requests. A
// request's restaurant is the one its bearer token was bound to (bindToken), else the one the
// double's sign-in noted for the token, else the double's own restaurant 10. Everything is kept in
// the double's state, so the standalone program serves it as the tests do.

#include <QList>
#include <QString>

#include "util/json.h"

class BackendDouble;

namespace TableFloorDouble {

inline constexpr qint64 defaultRestaurantId = 10;

void install(BackendDouble& backend);

// Every read of a floor answers this long after it came (a time picked between the two, both
// included), as over the internet; the document is taken when the read comes. 0, 0: at once.
void setReadDelay(BackendDouble& backend, int minMs, int maxMs);
// The `nth` push (from 1) of the token's PC is cut off: its connection closes without an answer,
// before the document is stored or, with `stored`, after.
void cutPush(BackendDouble& backend, const QString& token, int nth, bool stored);
// The restaurant whose floor a token reaches.
void bindToken(BackendDouble& backend, const QString& token, qint64 restaurantId);
// The document as the server holds it now (an object with no keys before anything was pushed).
Json floorOf(BackendDouble& backend, qint64 restaurantId = defaultRestaurantId);
void setFloor(BackendDouble& backend, qint64 restaurantId, Json document);
// Every body pushed for the restaurant, oldest first.
QList<Json> pushesOf(BackendDouble& backend, qint64 restaurantId = defaultRestaurantId);
// A waiter's payment request (ids grow with each one added) and the orders awaiting the cashier.
void addWaiterNote(BackendDouble& backend, qint64 restaurantId, Json note);
void setOutstanding(BackendDouble& backend, qint64 restaurantId, Json orderIds);

}  // namespace TableFloorDouble
