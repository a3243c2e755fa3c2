#pragma once

#include <QObject>

// Keeps the mouse wheel from changing a value the user is not working on. A combo box, spin box
// or slider inside a scrolling page takes the wheel only while it has the focus; otherwise the
// wheel goes on to the page, which scrolls. Without this a cashier scrolling a settings page over
// a combo box changes it, and saves what nobody chose. Such controls also stop taking the focus
// from the wheel itself, so a turn of the wheel never makes them the focused control. One guard
// serves the whole program.
class WheelFocusGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WheelFocusGuard)

public:
    // Installs the guard on the application once; later calls do nothing.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WheelFocusGuard() = default;
};
