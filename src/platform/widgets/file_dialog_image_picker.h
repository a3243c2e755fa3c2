#pragma once

#include <QTemporaryDir>

#include <memory>

#include "platform/image_picker.h"
#include "platform/multi_image_picker.h"

// The desktop's image picker: a file dialog over the active window, filtered to image files. The
// camera is not offered on a PC; asking for it opens the same dialog. Images saved again at a
// quality live in a folder of the picker's own, removed when the program ends.
class FileDialogImagePicker final : public ImagePicker, public MultiImagePicker {
public:
    FileDialogImagePicker();
    ~FileDialogImagePicker() override;

    QCoro::Task<std::optional<QString>> pickImage(ImageSource source) override;
    QCoro::Task<QStringList> pickMultiImage(int imageQuality) override;

private:
    std::unique_ptr<QTemporaryDir> _saved;
};
