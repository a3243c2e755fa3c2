#pragma once

// A multipart POST that goes straight to the back end beside the REST client: past its queue of
// four, its caches and its retries. For the uploads a person waits on with the screen locked (a
// certificate, a purchase invoice), which must not stand behind the polling requests nor be sent
// twice. The address and the sign-in token come from the client itself and are never logged.

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

class ApiClient;

// A step of a direct upload that failed (an unreadable file, no answer in time, no connection);
// the text says what happened.
class DirectUploadFailure final : public std::runtime_error {
public:
    explicit DirectUploadFailure(const QString& description)
        : std::runtime_error(description.toStdString()) {}
};

// One part of the form: a text field, or a file under its name.
struct DirectUploadPart final {
    QString field;
    QByteArray bytes;
    std::optional<QString> fileName;
    QByteArray contentType;
};

// The head's status and the whole body of the answer.
struct DirectUploadAnswer final {
    int status = 0;
    QByteArray body;
};

namespace DirectUpload {

// The text after the last "/" or "\" of a path: a file picked on Windows may carry either.
QString fileNameOf(const QString& path);

// A file part under its own name, read whole now. Throws DirectUploadFailure when the file
// cannot be read.
DirectUploadPart filePart(const QString& field, const QString& path, const QByteArray& contentType);

// A form field part holding the text as UTF-8.
DirectUploadPart textPart(const QString& field, const QString& text);

// What is said of a request that got no answer: the usual failures in words of the program's
// own, any other in the platform's text with the back end's address taken out, since the text
// is logged and shown.
QString failureText(QNetworkReply::NetworkError error, QString platformText, const QUrl& url);

// POSTs the parts, in order, as one multipart/form-data body to the client's base address
// followed by `uri`, with "Accept: application/json" and the client's "Authorization" only. The
// body can be read once: a connection lost after it went out fails the upload instead of
// sending it again. The head of the answer must begin within `statusTimeoutMs`; a body on its
// way is then read to its end. Throws DirectUploadFailure for a time-out or a request that got
// no answer.
QCoro::Task<DirectUploadAnswer> post(const ApiClient* client, QString uri,
                                     QList<DirectUploadPart> parts, int statusTimeoutMs);

}  // namespace DirectUpload
