#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Lets the user choose one existing file of a given type. Registered in the container; the desktop
// asks with a file dialog, tests answer with a file of their own.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen file's path, or nothing when the user cancels. `extension` is given without the
    // dot ("pfx").
    virtual QCoro::Task<std::optional<QString>> pickFile(QString extension) = 0;
};
