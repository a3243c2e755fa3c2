#pragma once

#include "platform/save_file_dialog.h"

// The desktop's save dialog over the active window, opened in the documents folder with the
// suggested name.
class FileDialogSaveFileDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> askSavePath(QString title, QString suggestedName,
                                                    std::optional<QString> extension) override;
};
