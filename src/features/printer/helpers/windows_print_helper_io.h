#pragma once

#include <QString>

// The printing trace: "[WIN32 PRINT] " + text on the console and appended as one line to
// "win32_print_log.txt" in the system temporary folder. Errors of the file write are ignored.
void debugPrintWin32(const QString& text);
