#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/save_file_dialog.h"

// Answers every save dialog with the path the test chose (none: the user cancelled) and records
// what each dialog offered.
class FakeSaveFileDialog final : public SaveFileDialog {
public:
    struct Asked {
        QString title;
        QString suggestedName;
        std::optional<QString> extension;
    };

    QCoro::Task<std::optional<QString>> askSavePath(QString title, QString suggestedName,
                                                    std::optional<QString> extension) override {
        asked.append({title, suggestedName, extension});
        // A copy: GCC 12 moves a member named in co_return, which would empty nextPath.
        std::optional<QString> answer = nextPath;
        co_return answer;
    }

    std::optional<QString> nextPath;
    QList<Asked> asked;
};
