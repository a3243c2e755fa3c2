/*
 * Puts one banner on the navigator and forgets it once the navigator reports it closed. show
 * stores the request, attempt carries it out or schedules itself again, and remove raises
 * _generation, by which pending timers and closings see that they are outdated.
 */
#include "helper/alerts/alert_overlay.h"

#include <QTimer>

#include <memory>

#include "helper/runtime/detached_task.h"

void AlertOverlay::show(std::function<ViewFactory()> make, std::function<bool()> keepTrying,
                        int retryMs) {
    if (_view) return;
    _make = std::move(make);
    _keepTrying = std::move(keepTrying);
    _retryMs = retryMs;
    attempt();
}

void AlertOverlay::attempt() {
    // Two show calls made before there is a navigator leave two chains of retries; once one has
    // put up a banner, the other ends here.
    if (_view) return;
    if (!Navigation::navigator()) {
        if (!_keepTrying || !_keepTrying()) return;
        const unsigned generation = _generation;
        QTimer::singleShot(_retryMs, [this, generation] {
            if (generation == _generation) attempt();
        });
        return;
    }
    const ViewFactory factory = _make ? _make() : ViewFactory();
    if (!factory) return;
    const unsigned generation = _generation;
    // The view is built inside the navigator's call, so its pointer comes back through this shared
    // cell, which stays null if nothing was built.
    auto made = std::make_shared<const QWidget*>(nullptr);
    QCoro::Task<QVariant> shown =
        Navigation::showView(ViewKind::overlay, [factory, made]() -> QWidget* {
            QWidget* view = factory();
            *made = view;
            return view;
        });
    // The navigator builds the view while it is asked to show it; a view it did not build cannot
    // be removed later, so it is not remembered.
    _view = *made;
    // The values are passed as parameters because a coroutine keeps copies of those; captures
    // would die with the temporary lambda.
    runDetached(
        [](AlertOverlay* self, QCoro::Task<QVariant> closing, const QWidget* view,
           unsigned generation) -> QCoro::Task<> {
            co_await std::move(closing);
            if (view && generation == self->_generation && self->_view == view)
                self->_view = nullptr;
        }(this, std::move(shown), *made, generation),
        QStringLiteral("banner de alerta"));
}

void AlertOverlay::remove() {
    ++_generation;
    const QWidget* view = _view;
    // Cleared before closeView, so a closing that completes during that call finds nothing left to
    // forget.
    _view = nullptr;
    if (view) {
        Navigation::closeView(view);
    }
}
