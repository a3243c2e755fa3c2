#pragma once

#include "platform/code_signature.h"

// Linux: osslsigncode's report of a verification, run without a shell.
class OsslsigncodeSignature final : public CodeSignature {
public:
    struct Options {
        // The osslsigncode program; found on the PATH when empty.
        QString program;
        // Trusted roots in PEM; the system's bundle when empty.
        QString caFile;
        int timeoutMs = 60'000;
    };

    OsslsigncodeSignature();
    explicit OsslsigncodeSignature(Options options);
    QCoro::Task<SignatureVerdict> verify(QString filePath, QString expectedPublisher) override;

    // The common name of the first signer in a verification report; empty when none is given.
    static QString signerCommonName(const QString& report);

private:
    Options _options;
};
