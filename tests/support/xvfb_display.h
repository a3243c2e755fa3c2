#pragma once

#include <QProcess>
#include <QString>

// A private X display for tests that must see the program's real window, as a person would.
class XvfbDisplay final {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts the server; false when Xvfb is missing or does not come up.
    bool start(int width = 1280, int height = 800);
    // ":N"
    QString display() const { return _display; }
    // The names of the top-level windows mapped on the display now.
    QStringList windowNames() const;
    // Waits until a window with this name is mapped, the events running meanwhile; false after
    // timeoutMs.
    bool waitForWindow(const QString& name, int timeoutMs) const;
    // A PNG of the whole screen (ImageMagick's import, when present); false when it could not be
    // taken.
    bool screenshot(const QString& pngPath) const;
    // For a failure's message: whether the server still runs, and the end of what it printed.
    QString serverState();

private:
    QProcess _server;
    QString _display;
    QString _serverOutput;
};
