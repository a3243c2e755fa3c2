#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

#include "common/controller.h"

// How a screen follows the controllers it shows: every changed() of them (and of any finer signal
// it follows), however many arrive in one turn of the event loop, runs `onChange` once, in the next
// turn. It is a child of the screen, so it stops with it; a null controller is skipped, as a
// neighbour that is not registered shows nothing.
class ControllerFollower final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControllerFollower)

public:
    ControllerFollower(QObject* owner, std::initializer_list<Controller*> controllers,
                       std::function<void()> onChange);
    ~ControllerFollower() override;

    void follow(Controller* controller);
    // A finer signal of a controller, or the notifier of an interface.
    template <class Sender, class Signal>
    void follow(const Sender* sender, Signal signal) {
        if (sender) connect(sender, signal, this, &ControllerFollower::schedule);
    }

    // Asks for onChange in the next turn; asking again before it runs changes nothing.
    void schedule();
    // Whether onChange is asked for and has not run yet.
    bool isPending() const { return _pending; }

private:
    std::function<void()> _onChange;
    bool _pending = false;
};
