#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

// Lets the user choose several image files at once, as many as they like. Registered in the
// container; the desktop asks with a file dialog, tests answer with files of their own.
class MultiImagePicker {
public:
    virtual ~MultiImagePicker() = default;
    // The chosen images, each saved again as a JPEG at the quality (percent) so that they travel
    // small; empty when the user cancels.
    virtual QCoro::Task<QStringList> pickMultiImage(int imageQuality) = 0;
};
