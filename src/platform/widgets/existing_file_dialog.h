#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Asks for one existing file in a window-modal dialog answered through its signal: the program
// keeps running meanwhile, with no nested event loop. None when the dialog is cancelled or closed.
QCoro::Task<std::optional<QString>> pickExistingFile(QString folder, QString nameFilter);
