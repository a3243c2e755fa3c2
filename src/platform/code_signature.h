#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

// What a code-signature check found.
struct SignatureVerdict final {
    // The file carries a valid signature whose signer is the expected publisher.
    bool trusted = false;
    // Why it is not trusted (for the log); empty when trusted.
    QString reason;

    static SignatureVerdict ok() { return {true, {}}; }
    static SignatureVerdict rejected(QString why) { return {false, std::move(why)}; }
};

// Checks the code signature of a downloaded executable. Nothing downloaded is ever started without
// a trusted verdict from here.
class CodeSignature {
public:
    virtual ~CodeSignature() = default;

    // Whether filePath carries a valid signature chaining to a trusted root, made by a certificate
    // whose subject's common name is exactly expectedPublisher.
    virtual QCoro::Task<SignatureVerdict> verify(QString filePath, QString expectedPublisher) = 0;

    // The platform's verifier: the system's trust check on Windows, osslsigncode on Linux; where
    // none exists, one that rejects every file.
    static std::unique_ptr<CodeSignature> createDefault();
};

// Used where the platform has no way to verify: every file is rejected.
class UnavailableCodeSignature final : public CodeSignature {
public:
    explicit UnavailableCodeSignature(QString why) : _why(std::move(why)) {}
    QCoro::Task<SignatureVerdict> verify(QString filePath, QString expectedPublisher) override;

private:
    QString _why;
};
