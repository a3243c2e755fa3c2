/*
 * Asks for a path to save to and resumes when the dialog finishes, giving nullopt when it was
 * rejected, is already gone or names no file.
 */
#include "platform/widgets/file_dialog_save_file_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

QCoro::Task<std::optional<QString>> FileDialogSaveFileDialog::askSavePath(
    QString title, QString suggestedName, std::optional<QString> extension) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString filter = extension ? QStringLiteral("*.") + *extension : QString();
    // Window-modal and answered through its signal: the program keeps running meanwhile, with no
    // nested event loop.
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title,
                                                   QDir(folder).filePath(suggestedName), filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as a new file needs.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Completes a name typed without a suffix: "report" with the extension "pdf" comes back as
    // "report.pdf".
    if (extension) dialog->setDefaultSuffix(*extension);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The pointer is tested first, since the dialog deletes itself on close and its selection is
    // still to be read.
    if (!dialog || result != QDialog::Accepted) co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) co_return std::nullopt;
    co_return files.first();
}
