#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/access_control/domain/models/access_authorization_model.h"
#include "features/access_control/domain/models/access_control_settings_model.h"
#include "features/access_control/domain/models/verified_account.h"
#include "features/auth/domain/models/authorized_account_option.h"
#include "interface/repository_interface.h"

class ApiClient;

// The supervisor authorisation on the back end: whose credentials may authorise what, the check
// of a supervisor's password and the log of authorisations. The feature has no service layer; the
// controller, the authorisation dialog and the employee form use this directly. None of the
// generic repository operations is served.
class AccessControlRepository final : public RepositoryInterface {
public:
    explicit AccessControlRepository(ApiClient& apiClient);

    // The signed-in account's own settings on a 200 (the empty settings when the answer holds no
    // settings object); none otherwise.
    QCoro::Task<std::optional<AccessControlSettingsModel>> getMySettings();
    QCoro::Task<bool> updateMySettings(AccessControlSettingsModel settings);
    QCoro::Task<std::optional<AccessControlSettingsModel>> getEmployeeSettings(qint64 employeeId);
    QCoro::Task<bool> updateEmployeeSettings(qint64 employeeId,
                                             AccessControlSettingsModel settings);

    // The accounts that may authorise the action, in the back end's order; empty on any failure.
    QCoro::Task<QList<AuthorizedAccountOption>> listAuthorizedFor(QString actionKey);
    // The account when the back end accepts its password; none otherwise. The password goes only
    // into this request's body.
    QCoro::Task<std::optional<VerifiedAccount>> verifyAccount(qint64 id, QString password,
                                                              QString type);
    // Records an authorisation granted; true on 200 or 201.
    QCoro::Task<bool> logAuthorization(QString actionKey, qint64 authorizerId,
                                       QString authorizerType);
    // The authorisations logged between two dates ("yyyy-MM-dd"); empty on any failure.
    QCoro::Task<QList<AccessAuthorizationModel>> listAuthorizations(QString dateFrom,
                                                                    QString dateTo);

private:
    QCoro::Task<std::optional<AccessControlSettingsModel>> getSettings(QString uri);
    QCoro::Task<bool> updateSettings(QString uri, AccessControlSettingsModel settings);

    ApiClient& _apiClient;
};
