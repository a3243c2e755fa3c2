#pragma once

#include <QString>
#include <QTemporaryDir>

// Fresh folders per test so no test sees another's files or settings.
namespace TestPaths {

// The folder of the built programs (quellix, the back-end double).
QString binDir();

}  // namespace TestPaths
