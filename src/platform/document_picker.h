#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// Lets the user choose one existing file among several types. Registered in the container; the
// desktop asks with a file dialog, tests answer with a file of their own.
class DocumentPicker {
public:
    virtual ~DocumentPicker() = default;
    // The chosen file's path, or nothing when the user cancels. Extensions come without the dot
    // ("pdf"); with none given every file may be chosen.
    virtual QCoro::Task<std::optional<QString>> pickDocument(QStringList extensions) = 0;
};
