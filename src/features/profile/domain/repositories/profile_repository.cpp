/*
 * Turns the account's operations into back-end requests and keeps the notification setting in the
 * local store. Each request is awaited, then its answer becomes a model, a yes or no, or a
 * ResponseModel; a status that does not fit ends as none, false or a failed ResponseModel. The
 * sign-in token is read from the token store whenever a request needs it in its body. Switching
 * notifications on also starts sending the push token, which runs apart from the caller.
 */
#include "features/profile/domain/repositories/profile_repository.h"

#include "api/api_client.h"
#include "helper/runtime/detached_task.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// The "_method" value shared by the form and JSON requests below, which themselves go out through
// the post calls.
const QString putMethod = QStringLiteral("put");

}  // namespace

ProfileRepository::ProfileRepository(ApiClient& apiClient, PreferencesStore& store,
                                     AuthTokenStore& tokens, PushTokenSource pushToken)
    : _apiClient(apiClient), _store(store), _tokens(tokens), _pushToken(std::move(pushToken)) {}

QCoro::Task<std::optional<ProfileModel>> ProfileRepository::getProfileInfo() {
    const Response response = co_await _apiClient.getData(AppConstants::profileUri);
    // Loading accepts status 200 alone, whereas the calls that change something go by
    // isOkOrCreated().
    if (!response.hasStatus(200)) co_return std::nullopt;
    try {
        // The body is read inside the try, so one unreadable value anywhere in the profile gives
        // none instead of a half-filled model.
        co_return ProfileModel::fromJson(response.body);
    } catch (const JsonReadError& e) {
        // An answer that does not read is a failed load; the profile held before stays.
        AppLogger::instance().log(LogCategory::system, QStringLiteral("Perfil ilegível"),
                                  QString::fromStdString(e.what()), LogLevel::warning);
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ProfileRepository::updateProfile(ProfileModel edited,
                                                   std::optional<QString> photo) {
    // A name or phone that is absent from the model is still sent, as an empty text.
    FormFields fields;
    fields.insert({QStringLiteral("_method"), putMethod});
    fields.insert({QStringLiteral("f_name"), edited.fName.value_or(QString())});
    fields.insert({QStringLiteral("l_name"), edited.lName.value_or(QString())});
    fields.insert({QStringLiteral("phone"), edited.phone.value_or(QString())});
    fields.insert({QStringLiteral("token"), getUserToken()});
    QList<MultipartBody> files;
    // Without a picked photo the file list stays empty and the request carries only the text
    // fields.
    if (photo) files.append(MultipartBody{QStringLiteral("image"), photo});
    const Response response =
        co_await _apiClient.postMultipartData(AppConstants::updateProfileUri, fields, files);
    co_return response.isOkOrCreated();
}

QCoro::Task<ResponseModel> ProfileRepository::deleteVendor() {
    Json body = Json::object();
    body["_method"] = "delete";
    const Response response =
        co_await _apiClient.postData(AppConstants::removeAccountUri, body, std::nullopt, false);
    // The message comes from the body on success and from the status text on failure.
    if (response.isOkOrCreated()) {
        co_return ResponseModel(true, JsonReader(response.body).asText("message"));
    }
    co_return ResponseModel(false, response.statusText);
}

QCoro::Task<bool> ProfileRepository::updateThemeColor(QString hex) {
    Json body = Json::object();
    body["_method"] = json::toStd(putMethod);
    body["theme_color"] = json::toStd(hex);
    body["token"] = json::toStd(getUserToken());
    const Response response =
        co_await _apiClient.postData(AppConstants::updateThemeColorUri, body, std::nullopt, false);
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<QString>> ProfileRepository::getMyThemeColor() {
    const Response response = co_await _apiClient.getData(AppConstants::myThemeColorUri, false);
    if (!response.hasStatus(200)) co_return std::nullopt;
    try {
        co_return JsonReader(response.body).text("theme_color");
    } catch (const JsonReadError&) {
        // A colour of another type is no colour: the accent stays as it is.
        co_return std::nullopt;
    }
}

bool ProfileRepository::isNotificationActive() const {
    // Until a choice has been stored, notifications count as on.
    return _store.getBool(AppConstants::notificationKey).value_or(true);
}

void ProfileRepository::setNotificationActive(bool active) {
    if (active) {
        // The sending is detached, so the setting below is stored without looking at its result.
        // The repository is passed as a parameter because a coroutine keeps its parameters in its
        // own frame, while a capture would end with the temporary lambda. The pointer does not
        // keep the repository alive, so it has to outlive the task.
        runDetached(
            [](ProfileRepository* self) -> QCoro::Task<> {
                co_await self->updatePushToken();
            }(this),
            QStringLiteral("atualização do token de push"));
    }
    // Switching off only stores the setting; no request is made.
    _store.setBool(AppConstants::notificationKey, active);
}

QCoro::Task<Response> ProfileRepository::updatePushToken() {
    // Calling an empty std::function throws, so the source is tested first and a missing one gives
    // an empty token.
    const QString pushToken = _pushToken ? _pushToken() : QString();
    if (pushToken.isEmpty()) {
        Response ok;
        ok.statusCode = 200;
        co_return ok;
    }
    Json body = Json::object();
    body["_method"] = json::toStd(putMethod);
    body["token"] = json::toStd(getUserToken());
    body["fcm_token"] = json::toStd(pushToken);
    co_return co_await _apiClient.postData(AppConstants::tokenUri, body, std::nullopt, false);
}

QString ProfileRepository::getUserToken() const {
    return _tokens.token().value_or(QString());
}
