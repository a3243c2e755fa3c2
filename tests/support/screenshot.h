#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

#include "support/event_loop.h"
#include "support/test_paths.h"
#include "support/test_theme.h"

// Pictures of screens for people to look at: build-test/screenshots/<name>.png. Header-only, so
// the test support library itself stays free of widgets; only GUI tests include it.
namespace Screenshot {

inline QString dir() {
    return TestPaths::screenshotDir();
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

// How a test puts its screen in the light (false) or the dark (true) theme.
using ThemeSwitch = std::function<void(bool dark)>;

// A picture in the light theme as `lightName` and one in the dark theme as `darkName`, each
// taken once the restyling the switch queued has run; the light theme is back at the end, even
// when a picture failed. False as save() is.
[[nodiscard]] inline bool saveInBothThemes(
    QWidget& widget, const QString& lightName, const QString& darkName,
    const ThemeSwitch& use = [](bool dark) { TestTheme::apply(dark); }) {
    use(false);
    EventLoop::runQueued();
    bool saved = save(widget, lightName);
    use(true);
    EventLoop::runQueued();
    saved = save(widget, darkName) && saved;
    use(false);
    EventLoop::runQueued();
    return saved;
}

// The same as `name` + "_light" and `name` + "_dark".
[[nodiscard]] inline bool saveLightAndDark(
    QWidget& widget, const QString& name,
    const ThemeSwitch& use = [](bool dark) { TestTheme::apply(dark); }) {
    return saveInBothThemes(widget, name + QStringLiteral("_light"), name + QStringLiteral("_dark"),
                            use);
}

// Both themes built straight from `accent`.
inline ThemeSwitch withAccent(const QColor& accent) {
    return [accent](bool dark) { TestTheme::apply(dark, accent); };
}

}  // namespace Screenshot
