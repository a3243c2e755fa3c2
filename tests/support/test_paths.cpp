#include "support/test_paths.h"

#include <QCoreApplication>

namespace TestPaths {

QString binDir() {
    const QString fromEnv = qEnvironmentVariable("QUELLIX_TEST_BIN_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

}  // namespace TestPaths
