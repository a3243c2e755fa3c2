#include "api/file_download.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <chrono>
#include <memory>
#include <optional>

#include <qcoro/qcorosignal.h>

#include "helper/web/my_http_overrides.h"

namespace {

struct DeleteLater {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};

// Whatever the reply says next: its head, a piece of its body or its end.
class ReplyActivity final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReplyActivity)

public:
    explicit ReplyActivity(QNetworkReply* reply) {
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyActivity::happened);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyActivity::happened);
        connect(reply, &QNetworkReply::finished, this, &ReplyActivity::happened);
    }

Q_SIGNALS:
    void happened();
};

// Whether the reply said anything within ms. The watcher lives for one wait only: a notice that
// comes after the wait has ended goes with it instead of reaching a finished wait. Resumes from the
// event loop, never inside one of the reply's own signals.
QCoro::Task<bool> nextActivity(QNetworkReply* reply, int ms) {
    ReplyActivity activity(reply);
    const auto heard =
        co_await qCoro(&activity, &ReplyActivity::happened, std::chrono::milliseconds(ms));
    co_return heard.has_value();
}

// The status of the final answer once its head is there; none before. A redirect is final only
// once the reply has ended on it: the client tells that it follows one only after the head
// (neither the target attribute nor the signal comes with it). A redirect that it refused to
// follow (too many, to another origin) or left to us counts as no answer.
std::optional<int> finalStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    const int code = status.toInt();
    if (code >= 300 && code < 400) {
        if (!reply.isFinished() || reply.error() != QNetworkReply::NoError) return std::nullopt;
        if (reply.attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            return std::nullopt;
    }
    return code;
}

}  // namespace

QCoro::Task<FileDownloadResult> downloadFile(QUrl url, QString targetPath,
                                             FileDownloadOptions options) {
    using Outcome = FileDownloadResult::Outcome;
    FileDownloadResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
        result.outcome = Outcome::invalidAddress;
        co_return result;
    }

    std::unique_ptr<QNetworkAccessManager, DeleteLater> client(MyHttpOverrides::createHttpClient());
    std::unique_ptr<QNetworkReply, DeleteLater> reply(client->get(QNetworkRequest(url)));
    QFile file(targetPath);
    bool headSeen = false;
    bool stalled = false;
    qint64 total = -1;

    for (;;) {
        if (!headSeen) {
            if (const std::optional<int> status = finalStatus(*reply)) {
                headSeen = true;
                result.httpStatus = *status;
                if (*status != 200) {
                    // The rest of the error answer is let through unread; stopping the reply
                    // here would report a second error on it.
                    result.outcome = Outcome::httpStatus;
                } else {
                    // Never write through whatever may already stand under the name.
                    QFile::remove(targetPath);
                    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                        result.outcome = Outcome::writeFailed;
                        result.errorText = file.errorString();
                        break;
                    }
                    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                    if (length.isValid()) total = length.toLongLong();
                }
            }
        }
        if (file.isOpen()) {
            const QByteArray piece = reply->readAll();
            if (!piece.isEmpty()) {
                if (file.write(piece) != piece.size()) {
                    result.outcome = Outcome::writeFailed;
                    result.errorText = file.errorString();
                    break;
                }
                result.bytesWritten += piece.size();
                if (total > 0 && options.progress) options.progress(result.bytesWritten, total);
            }
        }
        if (reply->isFinished()) break;
        if (!co_await nextActivity(reply.get(), options.stallTimeoutMs)) {
            stalled = true;
            break;
        }
    }
    // A failure or a stall ends the exchange here.
    if (reply->isRunning()) reply->abort();
    if (file.isOpen()) file.close();

    // A refused answer or a file that cannot be written is what went wrong, whatever followed.
    if (result.outcome != Outcome::done) co_return result;
    if (stalled) {
        result.outcome = Outcome::stalled;
    } else if (!headSeen || reply->error() != QNetworkReply::NoError) {
        result.outcome = Outcome::networkFailed;
        result.errorText = reply->errorString();
    }
    co_return result;
}

#include "file_download.moc"
