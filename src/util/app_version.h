#pragma once

#include <QString>

// The version of the program that is running: the one the application was given at start, else
// the one it was built as (tests and tools never set it, and must show the same number).
QString runningAppVersion();
