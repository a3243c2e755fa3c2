/*
 * Builds a multipart form in memory and sends it once through a network client made for that call.
 * filePart and textPart make the parts; post joins them with directBody and waits under a deadline
 * that the answer's head ends. An unreadable file, a time-out or a missing status becomes a
 * DirectUploadFailure, while an answer with a status, even an error one, goes back to the caller
 * to judge.
 */
#include "api/direct_upload.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

#include <qcoro/qcoronetworkreply.h>

#include "api/api_client.h"
#include "api/multipart_body.h"
#include "helper/web/my_http_overrides.h"

namespace {

// The client's own header, so that a direct upload signs in as every other request does.
QByteArray directAuthorization(const ApiClient& client) {
    // Header names match in any letter case, as HTTP has it; with no match the request still
    // carries the fixed text below.
    for (const auto& [name, value] : client.mainHeaders())
        if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0)
            return value.toUtf8();
    return QByteArrayLiteral("Bearer null");
}

// Each part opens with a boundary line, and the boundary with two more dashes closes the form.
// With boundary B, field a holding x gives --B, the disposition line, an empty line, x and --B--,
// each ended by CR LF.
QByteArray directBody(const QList<DirectUploadPart>& parts, const QByteArray& boundary) {
    QByteArray body;
    for (const DirectUploadPart& part : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                quotedParameter(part.field) + '"';
        if (part.fileName) body += "; filename=\"" + quotedParameter(*part.fileName) + '"';
        body += "\r\n";
        if (!part.contentType.isEmpty()) body += "Content-Type: " + part.contentType + "\r\n";
        body += "\r\n" + part.bytes + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

}  // namespace

namespace DirectUpload {

QString fileNameOf(const QString& path) {
    // A missing separator counts as -1, so a bare name is cut at 0 and stays whole. In
    // C:\docs/a.txt the separators stand at 2 and 7, and the text from 8 on is a.txt.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

DirectUploadPart filePart(const QString& field, const QString& path,
                          const QByteArray& contentType) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw DirectUploadFailure(file.errorString());
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own: a broken read just gives fewer bytes, so the
    // file's error state must be asked before they are used.
    if (file.error() != QFileDevice::NoError) throw DirectUploadFailure(file.errorString());
    return DirectUploadPart{field, std::move(bytes), fileNameOf(path), contentType};
}

DirectUploadPart textPart(const QString& field, const QString& text) {
    return DirectUploadPart{field, text.toUtf8(), std::nullopt, QByteArray()};
}

QString failureText(QNetworkReply::NetworkError error, QString platformText, const QUrl& url) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("conexão recusada pelo servidor");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("conexão encerrada pelo servidor");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("servidor não encontrado");
        case QNetworkReply::TimeoutError:
            return QStringLiteral("tempo de conexão esgotado");
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return QStringLiteral("sem conexão com a rede");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("falha na conexão segura com o servidor");
        default:
            break;
    }
    const QString server = QStringLiteral("servidor");
    // Longest form first: replacing the bare host earlier would stop the fuller forms from
    // matching and leave the path and query in the text. Empty forms are skipped because replacing
    // an empty string inserts the word between all characters.
    for (const QString& address :
         {url.toString(), url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment),
          url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment),
          url.authority(), url.host()})
        if (!address.isEmpty()) platformText.replace(address, server, Qt::CaseInsensitive);
    return platformText;
}

QCoro::Task<DirectUploadAnswer> post(const ApiClient* client, QString uri,
                                     QList<DirectUploadPart> parts, int statusTimeoutMs) {
    const QByteArray boundary = newMultipartBoundary();
    // Declared before the manager, so it is destroyed after it: the reply, a child of the manager,
    // reads from this body while it sends.
    auto body = std::make_unique<OneShotBody>(directBody(parts, boundary));
    std::unique_ptr<QNetworkAccessManager> manager(MyHttpOverrides::createHttpClient());
    // Plain joining: no slash is added between the base address and the uri.
    QNetworkRequest request{QUrl(client->baseUrl() + uri)};
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", directAuthorization(*client));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    // A body read once is sent as it streams, which needs its length up front; a redirect
    // would need it a second time, so it is the answer.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply = manager->post(request, body.get());

    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.data(), [&timedOut, reply] {
        timedOut = true;
        if (reply) reply->abort();
    });
    // The first head stops the clock, which until then also runs while the body is being sent;
    // upload progress does not extend it.
    QObject::connect(reply.data(), &QNetworkReply::metaDataChanged, &deadline, &QTimer::stop);
    deadline.start(statusTimeoutMs);
    co_await qCoro(reply.data()).waitForFinished();
    deadline.stop();

    // Asked before the status, since abort ends the reply with a cancellation error that would
    // otherwise be reported instead of the time-out.
    if (timedOut)
        throw DirectUploadFailure(
            QStringLiteral("sem resposta do servidor em %1 s").arg(statusTimeoutMs / 1000.0));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 or 500 sets the reply's error too, but it has a status and so is returned as an
    // answer.
    if (!status.isValid())
        throw DirectUploadFailure(failureText(reply->error(), reply->errorString(), request.url()));
    DirectUploadAnswer answer{status.toInt(), reply->readAll()};
    reply->deleteLater();
    co_return answer;
}

}  // namespace DirectUpload
