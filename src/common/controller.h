#pragma once

#include <QObject>

// Base of every controller: state changes are announced with one changed() per turn of the event
// loop, however many changes happened in it, so screens rebuild once and never in the middle of a
// change.
class Controller : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Controller)

public:
    explicit Controller(QObject* parent = nullptr) : QObject(parent) {}
    ~Controller() override = default;

Q_SIGNALS:
    void changed();

protected:
    // Schedules changed() for the next turn of the event loop; repeated calls before it coalesce.
    void notify();

private:
    bool _notifyPending = false;
};
