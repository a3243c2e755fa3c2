#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// Asks for one existing file in a window-modal dialog answered through its signal: the program
// keeps running meanwhile, with no nested event loop. None when the dialog is cancelled or closed.
QCoro::Task<std::optional<QString>> pickExistingFile(QString folder, QString nameFilter);
// The same for as many existing files as the user selects; empty when cancelled.
QCoro::Task<QStringList> pickExistingFiles(QString folder, QString nameFilter);
