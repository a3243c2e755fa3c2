#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/document_picker.h"

// Answers every pick with the file the test chose (none: the user cancelled) and records the
// extensions each pick offered.
class FakeDocumentPicker final : public DocumentPicker {
public:
    QCoro::Task<std::optional<QString>> pickDocument(QStringList extensions) override {
        asked.append(extensions);
        // A copy: GCC 12 moves a member named in co_return, which would empty nextFile.
        std::optional<QString> answer = nextFile;
        co_return answer;
    }

    std::optional<QString> nextFile;
    QList<QStringList> asked;
};
