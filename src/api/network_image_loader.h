#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class NetworkImageRequest;

struct NetworkImageLoaderOptions final {
    // An answer that has not arrived in full by then fails.
    int timeoutMs = 30'000;
    // Larger answers are not pictures the program shows; they fail without being read to the end.
    qint64 maxBytes = 10 * 1024 * 1024;
    // Decoded pictures kept for the next control that shows the same address.
    qint64 cacheBytes = 64 * 1024 * 1024;
};

// Fetches the pictures that records name (product photos, store logos, ...) from the addresses
// the server configuration gives. A client of its own: the REST client's headers and token never
// go with a picture. Controls that show the same address at once share one request, and decoded
// pictures stay in a memory cache; a failure is not kept, so the next control tries again.
class NetworkImageLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImageLoader)

public:
    explicit NetworkImageLoader(NetworkImageLoaderOptions options = {}, QObject* parent = nullptr);
    ~NetworkImageLoader() override;

    // The picture at a full http or https address; a null image when the address is of another
    // kind, the answer is not a 2xx, too large, late, or not a picture.
    QCoro::Task<QImage> load(QString address);

    // A picture already in the cache; a null image otherwise.
    QImage cached(const QString& address) const;

    // Requests sent to the network so far.
    int requestsSent() const { return _requestsSent; }

private:
    QCoro::Task<QImage> fetch(QString address);

    NetworkImageLoaderOptions _options;
    QNetworkAccessManager* _http = nullptr;
    QCache<QString, QImage> _cache;
    QHash<QString, std::shared_ptr<NetworkImageRequest>> _pending;
    int _requestsSent = 0;
};
