// The certificate upload goes straight to the back end instead of through the client's queue: a
// certificate is small, but the owner waits on it with the screen locked, and it must not wait
// behind the polling requests nor be sent again by the client's retries.

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include <qcoro/qcoronetworkreply.h>

#include "api/api_client.h"
#include "features/fiscal/domain/repositories/fiscal_repository.h"
#include "helper/web/my_http_overrides.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalUpload {

const QString logMessage = QStringLiteral("POST(multipart) ") + AppConstants::fiscalCertificateUri;

// The failure of one step, with the description that follows "Falha ao enviar o certificado: ".
class UploadFailure final : public std::runtime_error {
public:
    explicit UploadFailure(const QString& description)
        : std::runtime_error(description.toStdString()) {}
};

QString fileNameOf(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString authorizationOf(const ApiClient& client) {
    for (const auto& [name, value] : client.mainHeaders()) {
        if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0) return value;
    }
    return QStringLiteral("Bearer null");
}

// A text of the answer, or absent for null or a missing key; any other type is a failure.
std::optional<QString> optionalText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw UploadFailure(QStringLiteral("\"%1\" não é texto").arg(key));
    return json::toQString(*it);
}

FiscalCertificateUploadResult readAnswer(int status, const Json& body) {
    FiscalCertificateUploadResult result;
    const bool statusTrue =
        body.contains("status") && body["status"].is_boolean() && body["status"].get<bool>();
    if ((status == 200 || status == 201) && statusTrue) {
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
    result.message = optionalText(body, "message");
    if (!result.message)
        result.message =
            QStringLiteral("Não foi possível enviar o certificado (HTTP %1).").arg(status);
    return result;
}

struct Sent {
    int status = 0;
    QByteArray body;
};

QCoro::Task<Sent> send(QString url, QString authorization, QString path, QString password,
                       int statusTimeoutMs) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw UploadFailure(file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();

    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart passwordPart;
    passwordPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"password\""));
    passwordPart.setBody(password.toUtf8());
    multipart->append(passwordPart);
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-pkcs12"));
    filePart.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"certificate\"; filename=\"%1\"").arg(fileNameOf(path)));
    filePart.setBody(bytes);
    multipart->append(filePart);

    std::unique_ptr<QNetworkAccessManager> manager(MyHttpOverrides::createHttpClient());
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", authorization.toUtf8());
    QPointer<QNetworkReply> reply = manager->post(request, multipart.get());

    // Only the head of the answer has a deadline; a body that is on its way is read to its end.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.data(), [&timedOut, reply] {
        timedOut = true;
        if (reply) reply->abort();
    });
    QObject::connect(reply.data(), &QNetworkReply::metaDataChanged, &deadline, &QTimer::stop);
    deadline.start(statusTimeoutMs);
    co_await qCoro(reply.data()).waitForFinished();
    deadline.stop();

    if (timedOut)
        throw UploadFailure(
            QStringLiteral("sem resposta do servidor em %1 s").arg(statusTimeoutMs / 1000.0));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw UploadFailure(reply->errorString());
    Sent sent{status.toInt(), reply->readAll()};
    reply->deleteLater();
    co_return sent;
}

}  // namespace FiscalUpload

QCoro::Task<FiscalCertificateUploadResult> FiscalRepository::uploadCertificate(QString path,
                                                                               QString password) {
    using namespace FiscalUpload;
    AppLogger& log = AppLogger::instance();
    log.log(LogCategory::api, logMessage,
            QStringLiteral("enviando certificado (") + fileNameOf(path) + QLatin1Char(')'));
    try {
        const Sent sent = co_await send(_apiClient.baseUrl() + AppConstants::fiscalCertificateUri,
                                        authorizationOf(_apiClient), path, password,
                                        _options.uploadStatusTimeoutMs);
        const bool ok = sent.status == 200 || sent.status == 201;
        log.log(LogCategory::api, logMessage, QString::number(sent.status),
                ok ? LogLevel::info : LogLevel::error);
        std::optional<Json> body = json::parse(
            std::string_view(sent.body.constData(), static_cast<size_t>(sent.body.size())));
        co_return readAnswer(sent.status, body && body->is_object() ? *body : Json::object());
    } catch (const std::exception& failure) {
        const QString description = QString::fromStdString(failure.what());
        log.log(LogCategory::api, logMessage, QStringLiteral("exceção: ") + description,
                LogLevel::error);
        FiscalCertificateUploadResult result;
        result.message = QStringLiteral("Falha ao enviar o certificado: ") + description;
        co_return result;
    }
}
