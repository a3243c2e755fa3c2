#pragma once

#include "platform/document_picker.h"

// The desktop's document picker: a file dialog over the active window, filtered to the types.
class FileDialogDocumentPicker final : public DocumentPicker {
public:
    QCoro::Task<std::optional<QString>> pickDocument(QStringList extensions) override;
};
