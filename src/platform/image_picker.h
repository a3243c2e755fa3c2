#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Where a picked image comes from.
enum class ImageSource { gallery, camera };

// Lets the user choose one image file. Registered in the container; the desktop asks with a file
// dialog, tests answer with a file of their own.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    // The chosen file's path, or nothing when the user cancels.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source) = 0;
};
