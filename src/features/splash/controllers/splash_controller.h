#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "common/models/config_model.h"
#include "interface/server_config.h"

class SplashServiceInterface;

// Holds, for the life of the process, what every feature reads about the platform and the program:
// the server configuration, the running version and the moment the program started.
class SplashController final : public Controller, public ServerConfig {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashController)

public:
    // Without a service the controller holds only what setConfigModel() gives it (tests of the
    // features that read the configuration).
    explicit SplashController(SplashServiceInterface* service, QObject* parent = nullptr);
    ~SplashController() override;

    // Absent until the first successful fetch; every reader guards against that.
    const std::optional<ConfigModel>& configModel() const override { return _configModel; }
    // Replaces the held configuration (tests, and screens shown before any fetch).
    void setConfigModel(std::optional<ConfigModel> config);

    // Dotted form; empty until the first getConfigData().
    const QString& appVersion() const override { return _appVersion; }
    // Fixed when the controller is created.
    const QDateTime& currentTime() const { return _currentTime; }

    // Reads the program's version, fetches the configuration; true when one was received.
    QCoro::Task<bool> getConfigData();
    // Writes the first missing default setting, at most one per start. Always true.
    bool initSharedData();
    bool showIntro() const;
    void setIntro();

    // The running version is older than the newest one the configuration names.
    bool updateAvailable() const;

Q_SIGNALS:
    // A fetch brought a configuration; configModel() holds it.
    void configReceived();

private:
    SplashServiceInterface* _service;
    std::optional<ConfigModel> _configModel;
    QString _appVersion;
    QDateTime _currentTime;
};
