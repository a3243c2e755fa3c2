/*
 * Runs snackbars through a queue: enqueue() stores a maker and a duration, showNext() builds the
 * card, slides it in and starts the timer, and closeCurrent() slides it out again. finishClose()
 * then removes the card, runs the callbacks gathered for that moment and calls showNext() for the
 * next one. _current stays set until the slide out is over, which keeps a second card from
 * starting.
 */
#include "common/widgets/snackbar_presenter.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QWidget>

#include "common/widgets/app_snackbar_widget.h"
#include "common/widgets/custom_snackbar_widget.h"

SnackbarPresenter::SnackbarPresenter(QWidget* host, SnackbarTimings timings)
    : QObject(host), _host(host), _timings(timings) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, [this] { closeCurrent(); });
    if (_host) _host->installEventFilter(this);
}

SnackbarPresenter::~SnackbarPresenter() = default;

void SnackbarPresenter::showCustom(const QString& message, bool isError) {
    // Only the card on screen is cut short: the new message joins the end of the queue, behind
    // requests already waiting.
    if (_current) closeCurrent();
    enqueue({[message, isError](QWidget* parent) -> SnackbarWidget* {
                 return new CustomSnackbarWidget(message, isError, parent);
             },
             _timings.customDurationMs});
}

void SnackbarPresenter::showApp(const AppSnackbarRequest& request) {
    enqueue({[this, request](QWidget* parent) -> SnackbarWidget* {
                 auto* widget = new AppSnackbarWidget(request, parent);
                 connect(widget, &AppSnackbarWidget::actionTriggered, this,
                         [this, widget](int index) {
                             const auto actions = widget->actions();
                             if (index < 0 || index >= actions.size()) return;
                             // Copied, so that the action does not depend on the widget, which is
                             // on its way to deletion by then.
                             const auto onAction = actions[index].onAction;
                             // The action runs once its snackbar has gone.
                             closeCurrent([onAction] {
                                 if (onAction) onAction();
                             });
                         });
                 return widget;
             },
             request.durationMs});
}

void SnackbarPresenter::enqueue(Pending pending) {
    _queue.append(std::move(pending));
    if (!_current) showNext();
}

QRect SnackbarPresenter::hiddenGeometry(const SnackbarWidget* widget) const {
    QRect r = widget->restingGeometry();
    // Bottom -1 is the row just above the host; in a host 600 high, top 600 is the first row below
    // it.
    if (widget->placement().edge == SnackbarWidget::Edge::top) {
        r.moveBottom(-1);
    } else {
        r.moveTop(_host ? _host->height() : r.bottom() + 1);
    }
    return r;
}

void SnackbarPresenter::showNext() {
    if (_current || _queue.isEmpty() || !_host) return;
    const Pending pending = _queue.takeFirst();
    SnackbarWidget* widget = pending.make(_host);
    _current = widget;
    connect(widget, &SnackbarWidget::dismissRequested, this, [this] { closeCurrent(); });

    const QRect resting = widget->restingGeometry();
    widget->show();
    widget->raise();
    if (_timings.slideMs > 0) {
        // The animation has no start value and so begins at the widget's current geometry, which
        // must be the hidden one by then.
        widget->setGeometry(hiddenGeometry(widget));
        auto* animation = new QPropertyAnimation(widget, "geometry", widget);
        animation->setDuration(_timings.slideMs);
        animation->setEasingCurve(QEasingCurve::OutCirc);
        animation->setEndValue(resting);
        _animation = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        widget->setGeometry(resting);
    }
    // The time counts from the start of the slide in: with the defaults, 2000 ms leave about 1000
    // at rest.
    _timer.start(pending.durationMs);
}

void SnackbarPresenter::closeCurrent(std::function<void()> after) {
    if (after) _afterClose.append(std::move(after));
    if (!_current) {
        finishClose();
        return;
    }
    if (_closing) return;
    _closing = true;
    _timer.stop();
    // A slide in that is half done stops here, and the slide out starts from that place without a
    // jump.
    if (_animation) _animation->stop();
    if (_timings.slideMs > 0) {
        auto* animation = new QPropertyAnimation(_current.data(), "geometry", _current.data());
        animation->setDuration(_timings.slideMs);
        animation->setEasingCurve(QEasingCurve::OutCirc);
        animation->setEndValue(hiddenGeometry(_current));
        connect(animation, &QPropertyAnimation::finished, this, [this] { finishClose(); });
        _animation = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        finishClose();
    }
}

void SnackbarPresenter::finishClose() {
    if (SnackbarWidget* widget = _current) {
        _current = nullptr;
        widget->hide();
        // Deleted later because the card's own mouse handler can lead here and still has to
        // return.
        widget->deleteLater();
    }
    _closing = false;
    // The state is reset and the list emptied before the callbacks run, so one that requests a
    // snackbar or closes again finds the presenter ready.
    const auto after = std::exchange(_afterClose, {});
    for (const auto& f : after) f();
    showNext();
}

bool SnackbarPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _host && event->type() == QEvent::Resize && _current && !_closing && !_animation)
        _current->setGeometry(_current->restingGeometry());
    return QObject::eventFilter(watched, event);
}
