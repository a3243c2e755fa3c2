#include "platform/widgets/file_dialog_file_picker.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

QCoro::Task<std::optional<QString>> FileDialogFilePicker::pickFile(QString extension) {
    // Window-modal and answered through its signal, as the image picker: no nested event loop.
    QPointer<QFileDialog> dialog =
        new QFileDialog(QApplication::activeWindow(), QString(), QDir::homePath(),
                        QStringLiteral("*.") + extension + QLatin1Char(' ') + QStringLiteral("*.") +
                            extension.toUpper());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || result != QDialog::Accepted) co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) co_return std::nullopt;
    co_return files.first();
}
