#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include "support/event_loop.h"

// Pictures of screens for people to look at: build-test/screenshots/<name>.png. Header-only, so
// the test support library itself stays free of widgets; only GUI tests include it.
namespace Screenshot {

inline QString dir() {
    const QString bin = qEnvironmentVariable("QUELLIX_TEST_BIN_DIR");
    const QString base = bin.isEmpty() ? QDir::currentPath() : QFileInfo(bin).absolutePath();
    return base + QStringLiteral("/screenshots");
}

// False when the widget painted nothing or the file could not be written.
[[nodiscard]] inline bool save(QWidget& widget, const QString& name) {
    if (!QDir().mkpath(dir())) return false;
    const QPixmap shot = widget.grab();
    return !shot.isNull() && shot.save(dir() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Once the widget has come to rest: no animation below it runs (an opening sheet, a slide) and
// what the last change queued (a rebuild, its layout) has run. However late a busy machine runs
// them, the picture shows where the screen ends, not a moment on the way. False as save() is, or
// when an animation still runs at the tests' wait limit.
[[nodiscard]] inline bool saveAtRest(QWidget& widget, const QString& name) {
    if (!EventLoop::waitUntil([&widget] { return EventLoop::animationsStopped(widget); }))
        return false;
    EventLoop::runQueued();
    return save(widget, name);
}

}  // namespace Screenshot
