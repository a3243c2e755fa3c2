#pragma once

#include <QList>
#include <QStringList>

#include "platform/multi_image_picker.h"

// Answers every pick with the files the test chose (none: the user cancelled) and records the
// qualities asked for.
class FakeMultiImagePicker final : public MultiImagePicker {
public:
    QCoro::Task<QStringList> pickMultiImage(int imageQuality) override {
        askedQualities.append(imageQuality);
        // A copy: GCC 12 moves a member named in co_return, which would empty nextFiles.
        QStringList answer = nextFiles;
        co_return answer;
    }

    QStringList nextFiles;
    QList<int> askedQualities;
};
