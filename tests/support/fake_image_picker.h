#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/image_picker.h"

// Answers every pick with the file the test chose (none: the user cancelled) and records the
// sources asked for.
class FakeImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(ImageSource source) override {
        asked.append(source);
        co_return nextFile;
    }

    std::optional<QString> nextFile;
    QList<ImageSource> asked;
};
