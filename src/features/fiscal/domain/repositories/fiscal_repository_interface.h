#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

// What the back end answered to a save of the settings. An unreachable back end is told apart from
// one that refused, so settings saved offline can wait on this PC and go out later.
enum class FiscalSaveOutcome { accepted, refused, unreachable };

// The back end's answer to a certificate upload.
struct FiscalCertificateUploadResult final {
    bool success = false;
    std::optional<QString> certificateSubject;
    std::optional<QString> certificateValidUntil;
    std::optional<QString> message;
};

struct FiscalConnectionTestResult final {
    QString message;
    bool ok = false;
};

// The fiscal settings at the back end and on this PC. The local copy and the pending mark belong to
// one restaurant (its id as text); the CSC never lies in the plain copy, only in the secret store.
class FiscalRepositoryInterface {
public:
    virtual ~FiscalRepositoryInterface() = default;

    // The back end's settings object, or nothing for any answer that does not carry one.
    virtual QCoro::Task<std::optional<Json>> getSettings() = 0;
    virtual QCoro::Task<FiscalSaveOutcome> saveSettings(Json settings) = 0;
    // Never throws: every failure is a result with success false and its message.
    virtual QCoro::Task<FiscalCertificateUploadResult> uploadCertificate(QString path,
                                                                         QString password) = 0;
    virtual QCoro::Task<FiscalConnectionTestResult> testarConexao() = 0;

    // The restaurant's local copy with its CSC put back, or nothing when none is stored or the
    // text is not JSON.
    virtual std::optional<Json> storedSettings(const QString& restaurant) const = 0;
    // Writes the copy with an empty "csc" and the CSC in the secret store; false when either
    // could not be kept.
    virtual bool storeSettings(const QString& restaurant, const Json& settings) = 0;
    // Settings saved here that the back end has not taken yet.
    virtual bool isPending(const QString& restaurant) const = 0;
    virtual void setPending(const QString& restaurant, bool pending) = 0;
    // The restaurant of the last signed-in account, for the start before its profile is loaded.
    virtual std::optional<QString> lastRestaurant() const = 0;
    virtual void setLastRestaurant(const std::optional<QString>& restaurant) = 0;
};
