/*
 * Turns key and mouse back requests into one callback through an event filter installed on the
 * screen. Other events take their normal course.
 */
#include "common/widgets/back_request.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class BackRequestFilter final : public QObject {
public:
    // The screen is the filter's parent, so Qt deletes the filter, and the callback it holds,
    // together with the screen.
    BackRequestFilter(QWidget* screen, std::function<void()> back)
        : QObject(screen), _back(std::move(back)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isBackRequest(event)) return QObject::eventFilter(watched, event);
        event->accept();
        _back();
        // Returning true ends delivery here, so the screen's own handlers never see the event.
        return true;
    }

private:
    static bool isBackRequest(QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Escape || key == Qt::Key_Back;
        }
        return event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::BackButton;
    }

    std::function<void()> _back;
};

}  // namespace

void onBackRequest(QWidget* screen, std::function<void()> back) {
    screen->installEventFilter(new BackRequestFilter(screen, std::move(back)));
}
