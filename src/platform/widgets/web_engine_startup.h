#pragma once

#include <QByteArray>

// What Qt WebEngine needs before the application object exists. Chromium refuses to start as the
// system's administrator with its sandbox on, and without a graphics device it must draw in
// software; the program sets this itself, unless the environment already says otherwise.
namespace WebEngineStartup {

struct Environment {
    // QTWEBENGINE_DISABLE_SANDBOX=1
    bool disableSandbox = false;
    // QTWEBENGINE_CHROMIUM_FLAGS
    QByteArray chromiumFlags;
};

// The environment for a process with these traits, starting from the flags already given.
Environment environmentFor(bool runningAsRoot, bool hasGpu, const QByteArray& givenFlags);

// Applies environmentFor() to this process and shares the OpenGL contexts, as Qt WebEngine asks.
// Called before the QApplication is made.
void prepare();

}  // namespace WebEngineStartup
