#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "api/kept_picture_files.h"

class QNetworkAccessManager;
class NetworkImageRequest;

struct NetworkImageLoaderOptions final {
    // An answer that has not arrived in full by then fails.
    int timeoutMs = 30'000;
    // Larger answers are not pictures the program shows; they fail without being read to the end.
    qint64 maxBytes = 10 * 1024 * 1024;
    // Decoded pictures kept for the next control that shows the same address, in bytes.
    qint64 cacheBytes = 64 * 1024 * 1024;
    // The files as they came, kept for a picture whose decoded copy was given back, so that
    // showing it again decodes it here instead of asking the server, in bytes. They wait on
    // disk, not in memory (KeptPictureFiles).
    qint64 fileBytes = 64 * 1024 * 1024;
    // A picture that failed for a passing reason (late, no connection, the server's own trouble)
    // is asked for again only after this wait, so a list rebuilt at every keystroke does not ask
    // a server that is down once per row and keystroke.
    qint64 retryAfterMs = 60'000;
};

// Fetches the pictures that records name (product photos, store logos, avatars, ...) from the
// addresses the server configuration gives; the one picture cache of the program. A client of its
// own: the REST client's headers and token never go with a picture. Controls that show the same
// address at once share one request, and decoded pictures stay in a memory cache up to its budget.
// An address that cannot give a picture (no file name, not found, not a picture, too large) is
// remembered for the run and never asked again; a passing failure waits `retryAfterMs`. A picture
// that came is not asked for again while its file fits the budget of files kept.
class NetworkImageLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImageLoader)

public:
    explicit NetworkImageLoader(NetworkImageLoaderOptions options = {}, QObject* parent = nullptr);
    ~NetworkImageLoader() override;

    // The program's loader, which every picture on screen shares; none in a program without one.
    static NetworkImageLoader* current();
    // Whether a picture address that answered this HTTP status is known to hold no picture, so
    // that asking it again in the same run would only repeat the answer: any other status than
    // 2xx, 408, 425, 429 and the server's own errors (5xx).
    static bool failureIsLasting(int httpStatus);

    // The picture at a full http or https address; a null image when the address is of another
    // kind or names no file, the answer is not a 2xx, too large, late, or not a picture.
    QCoro::Task<QImage> load(QString address);

    // A picture already in the cache; a null image otherwise.
    QImage cached(const QString& address) const;
    // A load of the address would give no picture without asking anyone: the address names no
    // file, or it failed and is not due to be asked again yet.
    bool knownToFail(const QString& address) const;

    // Drops a decoded picture from the cache: a list that closes gives back what it showed. A
    // control that shows it keeps its own copy; the next load decodes the file kept, and asks
    // the network again only when the file too has left its budget.
    void release(const QString& address) { _cache.remove(address); }

    // Requests sent to the network so far, and those of them not yet answered.
    int requestsSent() const { return _requestsSent; }
    int requestsRunning() const { return static_cast<int>(_pending.size()); }
    // Bytes of decoded pictures kept now.
    qint64 cachedBytes() const { return _cache.totalCost(); }
    // The files kept for pictures given back.
    const KeptPictureFiles& keptFiles() const { return _files; }

private:
    struct Fetched {
        QImage image;
        QByteArray file;
        // The failure says something about the address itself, not about the moment.
        bool lasting = false;
    };
    QCoro::Task<Fetched> fetch(QString address);
    void remember(const QString& address, const Fetched& fetched);

    NetworkImageLoaderOptions _options;
    QNetworkAccessManager* _http = nullptr;
    QCache<QString, QImage> _cache;
    KeptPictureFiles _files;
    QHash<QString, std::shared_ptr<NetworkImageRequest>> _pending;
    // Failed addresses and the moment (ms since the epoch) from which each may be asked again.
    QHash<QString, qint64> _failedUntil;
    int _requestsSent = 0;
};
