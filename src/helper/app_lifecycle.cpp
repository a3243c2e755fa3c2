/*
 * Turns Qt's application states into a foreground flag and runs the registered callbacks when the
 * program comes back. init connects the signal to handleLifecycleState, where hidden, paused and
 * detached clear the flag, and resumed sets it and runs the callbacks in the order they were
 * added. The flag starts true, so the first activation at start-up runs none.
 */
#include "helper/app_lifecycle.h"

#include <QGuiApplication>

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle lifecycle;
    return lifecycle;
}

AppLifecycle::AppLifecycle() = default;
AppLifecycle::~AppLifecycle() = default;

void AppLifecycle::init() {
    if (_initialised) return;
    // Set before the application is looked up, so init has to come after the QGuiApplication is
    // created: a later call returns at once.
    _initialised = true;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        switch (s) {
            case Qt::ApplicationActive:
                handleLifecycleState(LifecycleState::resumed);
                break;
            case Qt::ApplicationInactive:
                handleLifecycleState(LifecycleState::inactive);
                break;
            case Qt::ApplicationHidden:
                handleLifecycleState(LifecycleState::hidden);
                break;
            case Qt::ApplicationSuspended:
                handleLifecycleState(LifecycleState::paused);
                break;
        }
    });
}

void AppLifecycle::addOnResume(const void* owner, const std::string& method, Callback callback) {
    _callbacks.push_back(Registration{owner, method, std::move(callback)});
}

void AppLifecycle::removeOnResume(const void* owner, const std::string& method) {
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it) {
        if (it->owner == owner && it->method == method) {
            // Erasing invalidates the iterator, so the loop must end here; a second registration
            // of the same pair stays.
            _callbacks.erase(it);
            return;
        }
    }
}

void AppLifecycle::handleLifecycleState(LifecycleState state) {
    switch (state) {
        case LifecycleState::resumed: {
            // Active, inactive, active runs nothing, while active, hidden, active runs each
            // callback once.
            if (_isForeground) return;
            // Set before the callbacks, so that they already see isForeground() as true.
            _isForeground = true;
            // From a copy: a callback that adds or removes callbacks changes only the next resume.
            const auto callbacks = _callbacks;
            for (const auto& r : callbacks) {
                try {
                    if (r.callback) r.callback();
                } catch (...) {
                    // One failing callback must not keep the others from running.
                }
            }
            return;
        }
        case LifecycleState::paused:
        case LifecycleState::detached:
        case LifecycleState::hidden:
            _isForeground = false;
            return;
        // Losing the focus does not count as leaving the foreground, so the flag keeps its value.
        case LifecycleState::inactive:
            return;
    }
}
