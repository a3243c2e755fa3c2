#include "api/network_image_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <limits>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include "helper/get_di.h"
#include "helper/web/my_http_overrides.h"
#include "util/clock.h"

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

// The address names a file: not empty, and not a folder such as a base address with an empty
// file name after it ("https://host/storage/product/").
bool namesAFile(const QString& address) {
    if (address.trimmed().isEmpty()) return false;
    const QString path = QUrl(address).path();
    return !path.isEmpty() && !path.endsWith(QLatin1Char('/'));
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
    : QObject(parent),
      _options(options),
      _http(MyHttpOverrides::createHttpClient(this)),
      _files(_options.fileBytes) {
    _cache.setMaxCost(qMax<qint64>(1, _options.cacheBytes));
}

NetworkImageLoader::~NetworkImageLoader() = default;

bool NetworkImageLoader::failureIsLasting(int httpStatus) {
    // Time-outs, throttling and the server's own errors may pass.
    if (httpStatus >= 200 && httpStatus <= 299) return false;
    if (httpStatus == 408 || httpStatus == 425 || httpStatus == 429) return false;
    return httpStatus > 0 && httpStatus < 500;
}

NetworkImageLoader* NetworkImageLoader::current() {
    return Get::tryFind<NetworkImageLoader>();
}

QImage NetworkImageLoader::cached(const QString& address) const {
    if (const QImage* image = _cache.object(address)) return *image;
    return {};
}

bool NetworkImageLoader::knownToFail(const QString& address) const {
    if (!namesAFile(address)) return true;
    const auto it = _failedUntil.constFind(address);
    return it != _failedUntil.constEnd() && Clock::nowMs() < *it;
}

void NetworkImageLoader::remember(const QString& address, const Fetched& fetched) {
    if (!fetched.image.isNull()) {
        _failedUntil.remove(address);
        // A picture larger than the whole budget is shown but not kept.
        const qint64 cost = qMax<qint64>(1, fetched.image.sizeInBytes());
        if (cost <= _cache.maxCost()) _cache.insert(address, new QImage(fetched.image), cost);
        _files.keep(address, fetched.file);
        return;
    }
    _failedUntil.insert(address, fetched.lasting ? std::numeric_limits<qint64>::max()
                                                 : Clock::nowMs() + _options.retryAfterMs);
}

QCoro::Task<QImage> NetworkImageLoader::load(QString address) {
    if (const QImage* image = _cache.object(address)) co_return *image;
    if (knownToFail(address)) co_return QImage();
    // A kept file that no longer decodes (changed on disk meanwhile) is asked for again.
    if (const std::optional<QByteArray> file = _files.read(address)) {
        const QImage image = decodeImage(*file);
        if (!image.isNull()) {
            const qint64 cost = qMax<qint64>(1, image.sizeInBytes());
            if (cost <= _cache.maxCost()) _cache.insert(address, new QImage(image), cost);
            co_return image;
        }
    }
    std::shared_ptr<NetworkImageRequest> pending = _pending.value(address);
    if (!pending) {
        pending = std::make_shared<NetworkImageRequest>();
        _pending.insert(address, pending);
        const Fetched fetched = co_await fetch(address);
        _pending.remove(address);
        remember(address, fetched);
        pending->finish(fetched.image);
        co_return fetched.image;
    }
    if (!pending->done) co_await qCoro(pending.get(), &NetworkImageRequest::finished);
    QImage image = pending->image;
    co_return image;
}

QCoro::Task<NetworkImageLoader::Fetched> NetworkImageLoader::fetch(QString address) {
    const QUrl url(address, QUrl::StrictMode);
    // Addresses come from server records: only the web's own schemes are fetched, so no record
    // can make the program read a local file.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return Fetched{{}, {}, true};

    QNetworkRequest request(url);
    request.setTransferTimeout(_options.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    ++_requestsSent;
    QPointer<QNetworkReply> reply = _http->get(request);
    const qint64 limit = _options.maxBytes;
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, limit, tooLarge](qint64 received, qint64 total) {
                if (reply && (received > limit || total > limit)) {
                    *tooLarge = true;
                    reply->abort();
                }
            });
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply) co_return Fetched{};
    reply->deleteLater();
    if (*tooLarge) co_return Fetched{{}, {}, true};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No answer at all (late, refused, cut off) or the server's own trouble: worth a later try.
    if (status == 0) co_return Fetched{};
    if (status < 200 || status > 299) co_return Fetched{{}, {}, failureIsLasting(status)};
    if (reply->error() != QNetworkReply::NoError) co_return Fetched{};
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > limit) co_return Fetched{{}, {}, true};
    // A whole answer that does not decode is not a picture, and will not become one.
    co_return Fetched{decodeImage(bytes), bytes, true};
}

#include "network_image_loader.moc"
