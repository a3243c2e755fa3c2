#pragma once

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/repositories/fiscal_repository.h"
#include "features/fiscal/domain/services/fiscal_service.h"
#include "support/api_fixture.h"
#include "support/fake_file_picker.h"
#include "support/recording_snackbar_sink.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

// What the fiscal tests share: the controller over the real repository and client, talking to the
// double, with a file picker that answers what the case says.
namespace FiscalTestSupport {

inline const QString settingsPath = AppConstants::fiscalSettingsUri;
inline const QString certificatePath = AppConstants::fiscalCertificateUri;
inline const QString testPath = AppConstants::fiscalSettingsTestConnectionUri;

struct FiscalFixture {
    explicit FiscalFixture(FiscalRepositoryOptions options = {}, SecretStore* secrets = nullptr,
                           ApiClientOptions clientOptions = ApiFixture::fastOptions())
        : api(std::move(clientOptions)) {
        repository = std::make_unique<FiscalRepository>(
            api.client(), api.store(), secrets ? *secrets : api.secrets(), options);
        service = std::make_unique<FiscalService>(*repository);
        // This PC has seen the account's restaurant at an earlier sign-in.
        repository->setLastRestaurant(QStringLiteral("1"));
        restartController();
    }

    // A new controller over the same store and secrets: the program started again.
    void restartController() {
        controller.reset();
        FiscalControllerDeps deps;
        deps.restaurantId = [this] { return restaurant; };
        deps.filePicker = [this] { return &picker; };
        controller = std::make_unique<FiscalController>(*service, deps);
    }

    void answerSettings(int status, const Json& body) {
        api.backend().respond("GET", settingsPath, ScriptedResponse::json(status, body));
    }
    void answerSave(int status) {
        api.backend().respond("POST", settingsPath,
                              ScriptedResponse::json(status, Json{{"status", true}}));
    }
    QString localKey() const {
        return FiscalRepository::settingsKey(QString::number(restaurant.value_or(0)));
    }
    // The local copy as stored, CSC excluded.
    Json storedCopy() {
        const std::optional<QString> text = api.store().getString(localKey());
        return text ? Json::parse(text->toStdString()) : Json();
    }
    QList<QString> snackTitles() const {
        QList<QString> out;
        for (const AppSnackbarRequest& r : snackbars.app) out.append(r.title);
        return out;
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FakeFilePicker picker;
    std::optional<qint64> restaurant = 1;
    std::unique_ptr<FiscalRepository> repository;
    std::unique_ptr<FiscalService> service;
    std::unique_ptr<FiscalController> controller;
};

inline Json serverSettings(const QString& idCsc, const QString& csc = {}) {
    Json data = FiscalSettingsModel{}.toJson();
    data["idCsc"] = idCsc.toStdString();
    data["csc"] = csc.toStdString();
    return data;
}

inline Json answer(const Json& data) {
    return Json{{"status", true}, {"data", data}};
}

}  // namespace FiscalTestSupport
