/*
 * Queues one emission behind a flag that is cleared before changed() goes out, so a slot that
 * calls notify() gets another turn.
 */
#include "common/controller.h"

#include <QMetaObject>

void Controller::notify() {
    if (_notifyPending) return;
    _notifyPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _notifyPending = false;
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}
