#include "api/network_image_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "helper/web/my_http_overrides.h"

namespace {

// Pictures wider or higher than this are refused before they are decoded.
constexpr int maxImageSide = 8192;

QImage decodeImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxImageSide || size.height() > maxImageSide)) return {};
    return reader.read();
}

}  // namespace

// One request in flight, awaited by every control that asked for its address meanwhile.
class NetworkImageRequest final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImageRequest)

public:
    NetworkImageRequest() = default;
    ~NetworkImageRequest() override = default;

    bool done = false;
    QImage image;

    void finish(QImage result) {
        image = std::move(result);
        done = true;
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();
};

NetworkImageLoader::NetworkImageLoader(NetworkImageLoaderOptions options, QObject* parent)
    : QObject(parent), _options(options), _http(MyHttpOverrides::createHttpClient(this)) {
    // Cost in kibibytes, so the limit fits the cache's int.
    _cache.setMaxCost(static_cast<int>(qMax<qint64>(1, _options.cacheBytes / 1024)));
}

NetworkImageLoader::~NetworkImageLoader() = default;

QImage NetworkImageLoader::cached(const QString& address) const {
    if (const QImage* image = _cache.object(address)) return *image;
    return {};
}

QCoro::Task<QImage> NetworkImageLoader::load(QString address) {
    if (const QImage* image = _cache.object(address)) co_return *image;
    std::shared_ptr<NetworkImageRequest> pending = _pending.value(address);
    if (!pending) {
        pending = std::make_shared<NetworkImageRequest>();
        _pending.insert(address, pending);
        QImage image = co_await fetch(address);
        _pending.remove(address);
        if (!image.isNull()) {
            const qint64 cost = qMax<qint64>(1, image.sizeInBytes() / 1024);
            if (cost <= _cache.maxCost()) _cache.insert(address, new QImage(image), int(cost));
        }
        pending->finish(image);
        co_return image;
    }
    if (!pending->done) co_await qCoro(pending.get(), &NetworkImageRequest::finished);
    QImage image = pending->image;
    co_return image;
}

QCoro::Task<QImage> NetworkImageLoader::fetch(QString address) {
    const QUrl url(address, QUrl::StrictMode);
    // Addresses come from server records: only the web's own schemes are fetched, so no record
    // can make the program read a local file.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return QImage();

    QNetworkRequest request(url);
    request.setTransferTimeout(_options.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    ++_requestsSent;
    QPointer<QNetworkReply> reply = _http->get(request);
    const qint64 limit = _options.maxBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, limit](qint64 received, qint64) {
                if (reply && received > limit) reply->abort();
            });
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply) co_return QImage();
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return QImage();
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > limit) co_return QImage();
    co_return decodeImage(bytes);
}

#include "network_image_loader.moc"
