/*
 * Joins the signals of several controllers into schedule(), where a flag lets only one callback
 * wait in the event queue at a time.
 */
#include "common/controller_follower.h"

#include <QMetaObject>

ControllerFollower::ControllerFollower(QObject* owner,
                                       std::initializer_list<Controller*> controllers,
                                       std::function<void()> onChange)
    : QObject(owner), _onChange(std::move(onChange)) {
    for (Controller* controller : controllers) follow(controller);
}

ControllerFollower::~ControllerFollower() = default;

void ControllerFollower::follow(Controller* controller) {
    // Following a controller twice connects it twice, yet the flag still yields one run.
    if (controller) connect(controller, &Controller::changed, this, &ControllerFollower::schedule);
}

void ControllerFollower::schedule() {
    if (_pending) return;
    _pending = true;
    // Queued on this object: it never runs once the screen that owns the follower is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the callback, so a change made while it runs schedules another run
            // instead of being dropped.
            _pending = false;
            if (_onChange) _onChange();
        },
        Qt::QueuedConnection);
}
