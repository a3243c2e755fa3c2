#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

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

}  // namespace Screenshot
