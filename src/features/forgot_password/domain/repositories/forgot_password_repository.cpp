/*
 * Builds the JSON bodies of the recovery and password requests and sends them through the API
 * client. The three recovery calls share post(), which turns a response into a success flag with a
 * message. The password change goes to the profile update address instead, reads the sign-in token
 * at the moment of the call and reports only whether the answer was a success.
 */
#include "features/forgot_password/domain/repositories/forgot_password_repository.h"

#include "api/api_client.h"
#include "features/profile/domain/models/profile_model.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

const char* const putMethod = "put";

}  // namespace

ForgotPasswordRepository::ForgotPasswordRepository(ApiClient& apiClient, AuthTokenStore& tokens)
    : _apiClient(apiClient), _tokens(tokens) {}

// Path and body are taken by value so that they live in the coroutine's own frame until the answer
// arrives, whatever becomes of the caller's copies. A failure carries the response's status text
// as its message, a success the body's "message".
QCoro::Task<ResponseModel> ForgotPasswordRepository::post(QString path, Json body) {
    const Response response = co_await _apiClient.postData(path, body);
    // The back end answers a command with 200 or 201; both are the same success.
    if (!response.isOkOrCreated()) co_return ResponseModel(false, response.statusText);
    co_return ResponseModel(true, JsonReader(response.body).asText("message"));
}

QCoro::Task<ResponseModel> ForgotPasswordRepository::forgotPassword(QString email) {
    Json body = Json::object();
    body["email"] = json::toStd(email);
    co_return co_await post(AppConstants::forgetPasswordUri, std::move(body));
}

QCoro::Task<ResponseModel> ForgotPasswordRepository::verifyToken(QString email,
                                                                 QString resetToken) {
    Json body = Json::object();
    body["email"] = json::toStd(email);
    body["reset_token"] = json::toStd(resetToken);
    co_return co_await post(AppConstants::verifyTokenUri, std::move(body));
}

QCoro::Task<ResponseModel> ForgotPasswordRepository::resetPassword(QString resetToken,
                                                                   QString email, QString password,
                                                                   QString confirmPassword) {
    Json body = Json::object();
    // The request itself still leaves through postData; the verb "put" travels only as this field
    // of the body.
    body["_method"] = putMethod;
    body["email"] = json::toStd(email);
    body["reset_token"] = json::toStd(resetToken);
    body["password"] = json::toStd(password);
    body["confirm_password"] = json::toStd(confirmPassword);
    co_return co_await post(AppConstants::resetPasswordUri, std::move(body));
}

QCoro::Task<bool> ForgotPasswordRepository::changePassword(ProfileModel profile, QString password) {
    Json body = Json::object();
    body["_method"] = putMethod;
    body["f_name"] = json::orNull(profile.fName);
    body["l_name"] = json::orNull(profile.lName);
    body["phone"] = json::orNull(profile.phone);
    body["password"] = json::toStd(password);
    // With no token stored an empty string is sent, so the field is present in either case.
    body["token"] = json::toStd(_tokens.token().value_or(QString()));
    const Response response = co_await _apiClient.postData(AppConstants::updateProfileUri, body);
    co_return response.isOkOrCreated();
}
