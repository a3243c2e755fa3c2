/*
 * Picks images through the shared file dialog, starting in the pictures folder. A single pick
 * returns the chosen path itself, while a multiple pick passes the chosen files to
 * saveImagesAtQuality with a new folder inside a temporary directory the picker owns.
 */
#include "platform/widgets/file_dialog_image_picker.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include "platform/image_quality.h"
#include "platform/widgets/existing_file_dialog.h"

namespace {

QString pictures() {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

const QString imageFilter = QStringLiteral("*.png *.jpg *.jpeg *.webp *.bmp *.gif");

}  // namespace

FileDialogImagePicker::FileDialogImagePicker() = default;
FileDialogImagePicker::~FileDialogImagePicker() = default;

QCoro::Task<std::optional<QString>> FileDialogImagePicker::pickImage(ImageSource /*source*/) {
    co_return co_await pickExistingFile(pictures(), imageFilter);
}

QCoro::Task<QStringList> FileDialogImagePicker::pickMultiImage(int imageQuality) {
    const QStringList chosen = co_await pickExistingFiles(pictures(), imageFilter);
    if (chosen.isEmpty()) co_return QStringList();
    // Made once and kept: replacing it would delete the folders of earlier picks.
    if (!_saved) _saved = std::make_unique<QTemporaryDir>();
    // A failure here looks the same to the caller as a cancelled dialog.
    if (!_saved->isValid()) co_return QStringList();
    // A folder per pick: the files of an earlier pick may still wait in the chat's strip.
    const QString folder = _saved->filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir().mkpath(folder)) co_return QStringList();
    co_return saveImagesAtQuality(chosen, imageQuality, folder);
}
