#pragma once

#include <QString>
#include <QStringList>

#include "platform/code_signature.h"

// A signature check whose verdict the test chooses; records every file it was asked about.
class FakeCodeSignature final : public CodeSignature {
public:
    QCoro::Task<SignatureVerdict> verify(QString filePath, QString expectedPublisher) override {
        checkedFiles.append(filePath);
        publishers.append(expectedPublisher);
        co_return trusted ? SignatureVerdict::ok()
                          : SignatureVerdict::rejected(QStringLiteral("fake"));
    }

    bool trusted = true;
    QStringList checkedFiles;
    QStringList publishers;
};
