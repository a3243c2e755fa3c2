#include "platform/widgets/file_dialog_image_picker.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <qcoro/qcorosignal.h>

QCoro::Task<std::optional<QString>> FileDialogImagePicker::pickImage(ImageSource /*source*/) {
    // A window-modal dialog answered through its signal: the program keeps running meanwhile,
    // with no nested event loop.
    QPointer<QFileDialog> dialog =
        new QFileDialog(QApplication::activeWindow(), QString(),
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                        QStringLiteral("*.png *.jpg *.jpeg *.webp *.bmp *.gif"));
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
