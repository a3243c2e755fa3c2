/*
 * Settles the environment Qt WebEngine starts with. prepare() gathers the user, the graphics
 * device and the flags already given, environmentFor() turns them into settings without touching
 * the process, and prepare() writes those back.
 */
#include "platform/widgets/web_engine_startup.h"

#include <QCoreApplication>
#include <QDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QByteArray webEngineNoGpuFlag = QByteArrayLiteral("--disable-gpu");

bool webEngineRunningAsRoot() {
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// A render node, or a platform that draws into memory only.
bool webEngineHasGpu() {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) return false;
    // Render nodes are device files, which QDir lists only with the System filter; without it the
    // list would come back empty and no GPU would be found.
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
#else
    return true;
#endif
}

}  // namespace

namespace WebEngineStartup {

Environment environmentFor(bool runningAsRoot, bool hasGpu, const QByteArray& givenFlags) {
    Environment environment;
    environment.disableSandbox = runningAsRoot;
    environment.chromiumFlags = givenFlags.trimmed();
    // Compared as whole words, so the flag is not added twice. Without a GPU, "--foo" becomes
    // "--foo --disable-gpu".
    if (!hasGpu && !environment.chromiumFlags.split(' ').contains(webEngineNoGpuFlag)) {
        if (!environment.chromiumFlags.isEmpty()) environment.chromiumFlags += ' ';
        environment.chromiumFlags += webEngineNoGpuFlag;
    }
    return environment;
}

void prepare() {
    const Environment environment = environmentFor(webEngineRunningAsRoot(), webEngineHasGpu(),
                                                   qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    // A value already set is kept, whatever it is.
    if (environment.disableSandbox && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!environment.chromiumFlags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", environment.chromiumFlags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace WebEngineStartup
