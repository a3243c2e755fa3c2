// The certificate upload goes straight to the back end instead of through the client's queue: a
// certificate is small, but the owner waits on it with the screen locked, and it must not wait
// behind the polling requests nor be sent again by the client's retries.

#include <QList>

#include "api/api_client.h"
#include "api/direct_upload.h"
#include "features/fiscal/domain/repositories/fiscal_repository.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalUpload {

// Common to the start, answer and failure entries of an upload, so they can be found together in
// the log.
const QString logMessage = QStringLiteral("POST(multipart) ") + AppConstants::fiscalCertificateUri;

using UploadFailure = DirectUploadFailure;

// A text of the answer, or absent for null or a missing key; any other type is a failure.
std::optional<QString> optionalText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw UploadFailure(QStringLiteral("\"%1\" não é texto").arg(key));
    return json::toQString(*it);
}

// Success needs both an HTTP status of 200 or 201 and a boolean true under "status". A 200 whose
// "status" is false or missing is a failure, with the back end's message or the general text
// ending in "(HTTP 200)".
FiscalCertificateUploadResult readAnswer(int status, const Json& body) {
    FiscalCertificateUploadResult result;
    const bool statusTrue =
        body.contains("status") && body["status"].is_boolean() && body["status"].get<bool>();
    if ((status == 200 || status == 201) && statusTrue) {
        // Missing or null data still counts as a success, with subject and validity left absent;
        // data of another type throws.
        Json data = Json::object();
        if (const auto it = body.find("data"); it != body.end() && !it->is_null()) {
            if (!it->is_object()) throw UploadFailure(QStringLiteral("\"data\" não é um objeto"));
            data = *it;
        }
        result.success = true;
        result.certificateSubject = optionalText(data, "certificateSubject");
        result.certificateValidUntil = optionalText(data, "certificateValidUntil");
        return result;
    }
    // This throws too when the message is there but is no text, so the general text below is for a
    // missing or null one.
    result.message = optionalText(body, "message");
    if (!result.message)
        result.message =
            QStringLiteral("Não foi possível enviar o certificado (HTTP %1).").arg(status);
    return result;
}

// Path and password are taken by value, so the coroutine has its own copies while it waits. The
// client is a plain pointer and must stay alive until the answer is in.
QCoro::Task<DirectUploadAnswer> send(const ApiClient* client, QString path, QString password,
                                     int statusTimeoutMs) {
    QList<DirectUploadPart> parts{
        DirectUpload::textPart(QStringLiteral("password"), password),
        DirectUpload::filePart(QStringLiteral("certificate"), path,
                               QByteArrayLiteral("application/x-pkcs12"))};
    co_return co_await DirectUpload::post(client, AppConstants::fiscalCertificateUri,
                                          std::move(parts), statusTimeoutMs);
}

}  // namespace FiscalUpload

QCoro::Task<FiscalCertificateUploadResult> FiscalRepository::uploadCertificate(QString path,
                                                                               QString password) {
    using namespace FiscalUpload;
    AppLogger& log = AppLogger::instance();
    // This entry names the file; the password is not written to it.
    log.log(LogCategory::api, logMessage,
            QStringLiteral("enviando certificado (") + DirectUpload::fileNameOf(path) +
                QLatin1Char(')'));
    // Both the sending and the reading of the answer lie inside the try, so a wrongly typed field
    // ends in the same kind of result as a broken connection.
    try {
        const DirectUploadAnswer sent =
            co_await send(&_apiClient, path, password, _options.uploadStatusTimeoutMs);
        // Decides the log level alone. An answer of 200 with "status" false is logged as info, yet
        // readAnswer reports it as a failure.
        const bool ok = sent.status == 200 || sent.status == 201;
        log.log(LogCategory::api, logMessage, QString::number(sent.status),
                ok ? LogLevel::info : LogLevel::error);
        // The view does not copy the bytes, so the answer has to stay alive during the parsing.
        std::optional<Json> body = json::parse(
            std::string_view(sent.body.constData(), static_cast<size_t>(sent.body.size())));
        // A body that is not a JSON object is read as an empty one: an HTML page with status 502
        // gives the general text with "(HTTP 502)" instead of a parsing error.
        co_return readAnswer(sent.status, body && body->is_object() ? *body : Json::object());
    } catch (const std::exception& failure) {
        // C++ allows no co_await inside a handler, so whatever is added here must finish without
        // waiting.
        const QString description = QString::fromStdString(failure.what());
        log.log(LogCategory::api, logMessage, QStringLiteral("exceção: ") + description,
                LogLevel::error);
        // success is false by default, so the message is all that needs setting.
        FiscalCertificateUploadResult result;
        result.message = QStringLiteral("Falha ao enviar o certificado: ") + description;
        co_return result;
    }
}
