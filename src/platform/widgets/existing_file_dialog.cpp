#include "platform/widgets/existing_file_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

QCoro::Task<std::optional<QString>> pickExistingFile(QString folder, QString nameFilter) {
    QPointer<QFileDialog> dialog =
        new QFileDialog(QApplication::activeWindow(), QString(), folder, nameFilter);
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
