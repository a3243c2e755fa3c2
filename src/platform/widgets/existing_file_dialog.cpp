/*
 * Both pickers await one shared coroutine, which opens a dialog over the active window and
 * suspends until it finishes. An empty list stands for no choice, and the single pick turns that
 * into nullopt.
 */
#include "platform/widgets/existing_file_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace {

QCoro::Task<QStringList> askForFiles(QString folder, QString nameFilter,
                                     QFileDialog::FileMode mode) {
    // Guarded because WA_DeleteOnClose lets Qt delete the dialog on its own: the pointer then
    // reads null, and the test after the await catches that before selectedFiles() is called.
    QPointer<QFileDialog> dialog =
        new QFileDialog(QApplication::activeWindow(), QString(), folder, nameFilter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(mode);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || result != QDialog::Accepted) co_return QStringList();
    co_return dialog->selectedFiles();
}

}  // namespace

QCoro::Task<std::optional<QString>> pickExistingFile(QString folder, QString nameFilter) {
    const QStringList files =
        co_await askForFiles(std::move(folder), std::move(nameFilter), QFileDialog::ExistingFile);
    if (files.isEmpty()) co_return std::nullopt;
    co_return files.first();
}

QCoro::Task<QStringList> pickExistingFiles(QString folder, QString nameFilter) {
    co_return co_await askForFiles(std::move(folder), std::move(nameFilter),
                                   QFileDialog::ExistingFiles);
}
