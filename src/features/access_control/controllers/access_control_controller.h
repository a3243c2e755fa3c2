#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/access_control/domain/models/access_authorization_model.h"
#include "features/access_control/domain/models/access_control_settings_model.h"
#include "features/access_control/domain/models/verified_account.h"
#include "features/auth/domain/models/authorized_account_option.h"

class AccessControlRepository;

// The supervisor authorisation of sensitive actions, the signed-in account's own settings of
// which actions its credentials may authorise for another person, and an employee's settings of
// the same kind, which the employee form edits. Screens reach the back end's access control only
// through here.
class AccessControlController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessControlController)

public:
    explicit AccessControlController(AccessControlRepository& repository,
                                     QObject* parent = nullptr);
    ~AccessControlController() override;

    // The empty settings until a load succeeds.
    const AccessControlSettingsModel& mySettings() const { return _mySettings; }
    bool isSaving() const { return _saving; }

    // A failed load keeps the settings held before.
    QCoro::Task<> loadMySettings();
    // Keeps the settings as its own when the back end takes them; answers whether it did.
    QCoro::Task<bool> saveMySettings(AccessControlSettingsModel settings);

    // Asks another account's password for the action in the authorisation dialog and logs the
    // authorisation. False when the dialog was cancelled (nothing is sent); true once an account
    // was verified, whether or not the back end took the log entry. Tests no permission itself.
    QCoro::Task<bool> authorize(QString actionKey);
    // The order every caller of a sensitive action keeps: the signed-in account passes when it
    // may use any of the modules (an owner always may); only otherwise is a supervisor asked.
    QCoro::Task<bool> authorizeUnlessPermitted(QStringList modules, QString actionKey);

    // An employee's settings as the back end holds them; none when they cannot be loaded. Neither
    // of these two keeps anything: the employee form holds what it edits.
    QCoro::Task<std::optional<AccessControlSettingsModel>> employeeSettings(qint64 employeeId);
    // Answers whether the back end took them.
    QCoro::Task<bool> saveEmployeeSettings(qint64 employeeId, AccessControlSettingsModel settings);

    // The authorisation dialog's two questions: the accounts that may authorise the action (in
    // the back end's order; empty on any failure), and the account when the back end accepts the
    // password typed for it (none otherwise).
    QCoro::Task<QList<AuthorizedAccountOption>> authorizedAccountsFor(QString actionKey);
    QCoro::Task<std::optional<VerifiedAccount>> verifyAccount(AuthorizedAccountOption account,
                                                              QString password);

    // The authorisations logged from the first day to the last (both "yyyy-MM-dd"), in the back
    // end's order; empty on any failure. Kept nowhere: the log's screen holds them.
    QCoro::Task<QList<AccessAuthorizationModel>> authorizationLog(QString dateFrom, QString dateTo);

    // The sign-out's part: the next account starts from the empty settings, and a load that was
    // under way is dropped.
    void clearMySettings();

private:
    AccessControlRepository& _repository;
    AccessControlSettingsModel _mySettings;
    bool _saving = false;
    quint64 _generation = 0;
};
