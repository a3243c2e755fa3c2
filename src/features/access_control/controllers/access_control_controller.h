#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/access_control/domain/models/access_control_settings_model.h"

class AccessControlRepository;

// The supervisor authorisation of sensitive actions, and the signed-in account's own settings of
// which actions its credentials may authorise for another person.
class AccessControlController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessControlController)

public:
    explicit AccessControlController(AccessControlRepository& repository,
                                     QObject* parent = nullptr);
    ~AccessControlController() override;

    AccessControlRepository& repository() { return _repository; }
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

    // The sign-out's part: the next account starts from the empty settings, and a load that was
    // under way is dropped.
    void clearMySettings();

private:
    AccessControlRepository& _repository;
    AccessControlSettingsModel _mySettings;
    bool _saving = false;
    quint64 _generation = 0;
};
