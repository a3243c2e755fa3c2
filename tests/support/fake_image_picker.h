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
        // A copy: GCC 12 moves a member named in co_return, which would empty nextFile.
        std::optional<QString> answer = nextFile;
        co_return answer;
    }

    std::optional<QString> nextFile;
    QList<ImageSource> asked;
};
