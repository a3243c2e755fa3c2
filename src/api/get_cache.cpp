/*
 * Serves repeated GETs from two tables of kept answers, keyed by full path, and lets identical
 * running GETs share one request. A read tries fresh, then joinOrFetch, and hands the answer to
 * keep with the generation, and for polling paths the write count, taken when it was sent. Writes
 * and new header sets empty tables and move those counters, so an answer that was under way
 * meanwhile can be recognised and refused. lastKnown ignores age and covers settings paths only.
 */
#include "api/get_cache.h"

#include <QFuture>
#include <QHash>
#include <QPromise>

#include <exception>

#include <qcoro/qcorofuture.h>

#include "util/app_constants.h"

struct GetCache::Private {
    struct Entry {
        Response response;
        // On the caller's clock: the nowMs given to keep, compared with the one given to fresh.
        qint64 storedAtMs = 0;
    };
    // The answer of a GET in flight, for the identical GETs that join it. The promise is made
    // only when somebody joins.
    struct Shared {
        std::optional<QPromise<Response>> promise;
        QFuture<Response> future;
    };
    struct InFlight {
        // Tells this request from a later one that took the same key.
        quint64 id = 0;
        std::shared_ptr<Shared> shared;
    };

    Private(qint64 settingsAgeMs, qint64 pollingAgeMs)
        : settingsAgeMs(settingsAgeMs), pollingAgeMs(pollingAgeMs) {}

    const qint64 settingsAgeMs;
    const qint64 pollingAgeMs;
    quint64 generation = 0;
    // Moves on with every write: a polling answer read before one may predate what it changed.
    quint64 writes = 0;
    QHash<QString, Entry> settings;
    QHash<QString, Entry> polling;
    QHash<QString, InFlight> inFlight;
    quint64 nextInFlightId = 1;
};

GetCache::GetCache(qint64 settingsAgeMs, qint64 pollingAgeMs)
    : d(std::make_unique<Private>(settingsAgeMs, pollingAgeMs)) {}

GetCache::~GetCache() = default;

const QStringList& GetCache::settingsPaths() {
    static const QStringList paths{AppConstants::printTemplatesUri, AppConstants::paymentMethodsUri,
                                   AppConstants::pixConfigUri, AppConstants::fiscalSettingsUri};
    return paths;
}

const QStringList& GetCache::pollingPrefixes() {
    static const QStringList prefixes{AppConstants::currentOrdersUri,
                                      AppConstants::tableSettingsUri, AppConstants::caixaAtivoUri,
                                      AppConstants::notificationsUri};
    return prefixes;
}

bool GetCache::isSettingsPath(const QString& path) {
    return settingsPaths().contains(path);
}

// Prefixes match as plain text, so a prefix followed by ?page=2 counts too and gets an entry of
// its own.
bool GetCache::isPollingPath(const QString& path) {
    if (isSettingsPath(path)) return false;
    for (const QString& prefix : pollingPrefixes())
        if (path.startsWith(prefix)) return true;
    return false;
}

std::optional<Response> GetCache::fresh(const QString& path, qint64 nowMs) const {
    const bool settings = isSettingsPath(path);
    if (!settings && !isPollingPath(path)) return std::nullopt;
    const QHash<QString, Private::Entry>& cache = settings ? d->settings : d->polling;
    const qint64 age = settings ? d->settingsAgeMs : d->pollingAgeMs;
    const auto it = cache.constFind(path);
    // The age itself is already too old: stored at 1000 with an age of 5000, an answer is served
    // at 5999 but not at 6000. The stale entry stays in place, which is what lastKnown relies on.
    if (it == cache.constEnd() || nowMs - it->storedAtMs >= age) return std::nullopt;
    return it->response.withBodyRead();
}

std::optional<Response> GetCache::lastKnown(const QString& path) const {
    if (!isSettingsPath(path)) return std::nullopt;
    const auto it = d->settings.constFind(path);
    if (it == d->settings.constEnd()) return std::nullopt;
    return it->response.withBodyRead();
}

void GetCache::keep(const QString& path, const Response& response, quint64 generation, qint64 nowMs,
                    std::optional<quint64> writesAtSend) {
    // A failed answer leaves the earlier entry untouched, so a settings path keeps its last good
    // one.
    if (!response.isSuccessStatus() || generation != d->generation) return;
    if (isSettingsPath(path)) {
        d->settings.insert(path, Private::Entry{response.withoutParsedBody(), nowMs});
    } else if (isPollingPath(path)) {
        // Asked before a write that ended meanwhile: the answer may show the board as it was
        // before an order was moved, and served as fresh it would have the move made again.
        if (writesAtSend && *writesAtSend != d->writes) return;
        d->polling.insert(path, Private::Entry{response.withoutParsedBody(), nowMs});
    }
}

quint64 GetCache::generation() const {
    return d->generation;
}

quint64 GetCache::writes() const {
    return d->writes;
}

// Clearing drops what is kept now; the new number makes keep refuse answers still on their way.
// Running requests are not stopped and still answer those who joined them.
void GetCache::startGeneration() {
    ++d->generation;
    d->settings.clear();
    d->polling.clear();
    d->inFlight.clear();
}

void GetCache::forgetAfterWrite(const QString& path) {
    if (isSettingsPath(path)) d->settings.remove(path);
    forgetAfterUnansweredWrite();
}

// A GET sent before the write may carry the old state, so later ones must not join it. The
// generation stays, and with it the keys, so a new GET can take the key of one still running.
void GetCache::forgetAfterUnansweredWrite() {
    ++d->writes;
    d->polling.clear();
    d->inFlight.clear();
}

int GetCache::inFlight() const {
    return static_cast<int>(d->inFlight.size());
}

// Uses the tables again after the wait, so the cache must outlive the requests it runs.
QCoro::Task<Response> GetCache::joinOrFetch(QString path, bool handleError,
                                            std::function<QCoro::Task<Response>()> fetch) {
    // Path p in generation 3 with error handling gives p|3|true; callers that differ in
    // handleError never share a request.
    const QString key = path + QLatin1Char('|') + QString::number(d->generation) +
                        (handleError ? QLatin1String("|true") : QLatin1String("|false"));
    if (const auto it = d->inFlight.constFind(key); it != d->inFlight.constEnd()) {
        // Holds the shared state itself, because the table entry may be gone before the answer
        // comes.
        const std::shared_ptr<Private::Shared> shared = it->shared;
        if (!shared->promise) {
            shared->promise.emplace();
            shared->promise->start();
            shared->future = shared->promise->future();
        }
        QFuture<Response> answer = shared->future;
        co_return co_await answer;
    }

    const quint64 id = d->nextInFlightId++;
    auto shared = std::make_shared<Private::Shared>();
    // Entered before fetch is awaited, so that an identical call made during the wait finds it.
    d->inFlight.insert(key, Private::InFlight{id, shared});
    std::optional<Response> response;
    std::exception_ptr failure;
    try {
        response = co_await fetch();
    } catch (...) {
        // Held back until the joined callers have been told and the entry is removed, then thrown
        // on to this caller.
        failure = std::current_exception();
    }
    if (shared->promise) {
        if (failure)
            shared->promise->setException(failure);
        else
            shared->promise->addResult(*response);
        shared->promise->finish();
    }
    // The table may have been emptied meanwhile and the key taken by a newer request.
    if (const auto it = d->inFlight.constFind(key); it != d->inFlight.constEnd() && it->id == id)
        d->inFlight.remove(key);
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*response);
}
