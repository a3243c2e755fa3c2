#pragma once

#include "platform/file_picker.h"

// The desktop's file picker: a file dialog over the active window, filtered to one extension.
class FileDialogFilePicker final : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickFile(QString extension) override;
};
