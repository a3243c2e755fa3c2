#pragma once

#include <QString>
#include <QTemporaryDir>

// Fresh folders per test so no test sees another's files or settings.
namespace TestPaths {

// The folder of the built programs (quellix, the back-end double).
QString binDir();

// Where the tests write pictures of screens and reports for people to look at: the screenshots
// folder beside the built programs' folder (build-test/screenshots), for a test run by hand too.
QString screenshotDir();

// The checkout the tests were built from: QUELLIX_SOURCE_DIR, which CTest sets for every test;
// for a test program started by hand, the source folder its build was configured from.
QString sourceDir();

}  // namespace TestPaths
