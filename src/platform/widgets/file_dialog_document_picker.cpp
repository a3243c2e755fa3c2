/*
 * Turns the extensions into one space-separated name filter and awaits a single file, starting in
 * the home folder.
 */
#include "platform/widgets/file_dialog_document_picker.h"

#include <QDir>

#include "platform/widgets/existing_file_dialog.h"

QCoro::Task<std::optional<QString>> FileDialogDocumentPicker::pickDocument(QStringList extensions) {
    QStringList patterns;
    // "pdf" and "txt" give "*.pdf *.PDF *.txt *.TXT".
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    // No extensions means any file.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    co_return co_await pickExistingFile(QDir::homePath(), patterns.join(QLatin1Char(' ')));
}
