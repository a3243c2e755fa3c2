#pragma once

#include "platform/image_picker.h"

// The desktop's image picker: a file dialog over the active window, filtered to image files. The
// camera is not offered on a PC; asking for it opens the same dialog.
class FileDialogImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(ImageSource source) override;
};
