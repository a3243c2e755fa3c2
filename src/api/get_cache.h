#pragma once

// The answers of GETs kept for a while, and the GETs running now that identical ones join: the
// settings answers (exact paths, long age), the polling answers (by prefix, short age), and the
// table of GETs in flight, all tied to the header set they were fetched under.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "api/response.h"

class GetCache final {
public:
    GetCache(qint64 settingsAgeMs, qint64 pollingAgeMs);
    ~GetCache();
    GetCache(const GetCache&) = delete;
    GetCache& operator=(const GetCache&) = delete;

    // The settings paths served from the long cache and the prefixes served from the short one.
    static const QStringList& settingsPaths();
    static const QStringList& pollingPrefixes();
    // A path with a query is no settings path.
    static bool isSettingsPath(const QString& path);
    // A settings path never counts as a polling path.
    static bool isPollingPath(const QString& path);

    // A kept answer younger than the age of the cache that serves the path; none otherwise.
    std::optional<Response> fresh(const QString& path, qint64 nowMs) const;
    // The kept answer of a settings path whatever its age: what a read falls back to offline.
    std::optional<Response> lastKnown(const QString& path) const;
    // Keeps a successful answer of a settings or polling path. An answer fetched under a header
    // set that has since been replaced belongs to the previous account or language: not kept.
    // A polling answer asked before a write that has ended since (`writesAtSend`, what writes()
    // was as it was asked) is not kept either.
    void keep(const QString& path, const Response& response, quint64 generation, qint64 nowMs,
              std::optional<quint64> writesAtSend = std::nullopt);

    // Changes with every new header set.
    quint64 generation() const;
    // Counts the writes that ended, answered, refused or unanswered.
    quint64 writes() const;
    // A new header set: nothing kept or in flight under the previous one is served again.
    void startGeneration();
    // After a write to path, whatever its outcome: its own settings entry, the whole polling
    // cache and the GETs in flight go.
    void forgetAfterWrite(const QString& path);
    // After a write that got no answer: it may have landed all the same, so the polling cache
    // and the GETs in flight go as after an answer, while the settings entries stay, to stand in
    // for their reads while the back end cannot be reached.
    void forgetAfterUnansweredWrite();

    // The answer of fetch, or, while an identical GET (same path, header generation and error
    // mode) is in flight, that GET's answer without a request of its own. What fetch throws
    // reaches every one of them.
    QCoro::Task<Response> joinOrFetch(QString path, bool handleError,
                                      std::function<QCoro::Task<Response>()> fetch);
    // GETs in flight that a new one may join.
    int inFlight() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
