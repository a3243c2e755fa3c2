#include "platform/widgets/file_dialog_image_picker.h"

#include <QStandardPaths>

#include "platform/widgets/existing_file_dialog.h"

QCoro::Task<std::optional<QString>> FileDialogImagePicker::pickImage(ImageSource /*source*/) {
    co_return co_await pickExistingFile(
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("*.png *.jpg *.jpeg *.webp *.bmp *.gif"));
}
