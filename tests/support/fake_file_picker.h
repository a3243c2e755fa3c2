#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/file_picker.h"

// Answers every pick with the file the test chose (none: the user cancelled) and records the
// extension each pick asked for.
class FakeFilePicker final : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickFile(QString extension) override {
        asked.append(extension);
        // A copy: GCC 12 moves a member named in co_return, which would empty the answer.
        std::optional<QString> picked = answer;
        co_return picked;
    }

    std::optional<QString> answer;
    QStringList asked;
};
