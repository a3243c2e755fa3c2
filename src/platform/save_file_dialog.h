#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Asks the user where to save a file. Registered in the container; the desktop asks with the
// system's save dialog, tests answer with a path of their own.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    // The chosen path, or nothing when the user cancels. `extension` (without the dot) limits
    // the dialog to files of that type; none offers every file.
    virtual QCoro::Task<std::optional<QString>> askSavePath(QString title, QString suggestedName,
                                                            std::optional<QString> extension) = 0;
};
