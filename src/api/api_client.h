#pragma once

// The public face of the one REST client. Every repository reaches the back end through these
// operations; each completes with a Response and none throws.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "api/multipart_parts.h"
#include "api/response.h"
#include "util/json_fwd.h"

class PreferencesStore;
class SecretStore;

using HeaderSet = QList<QPair<QString, QString>>;

// The fixed values of the client; tests shorten the durations.
struct ApiClientOptions final {
    int tryTimeoutMs = 30'000;
    QList<int> retryWaitsMs{500, 1'500, 3'000};  // before the 2nd, 3rd and 4th try
    int maxConcurrent = 4;
    qint64 settingsCacheAgeMs = 300'000;
    qint64 pollingCacheAgeMs = 2'000;
    // A larger answer is refused before it is read whole: no list the back end sends comes near
    // it, and one that does would hold the screen and the memory of the PC.
    qint64 maxAnswerBytes = 32LL * 1024 * 1024;
};

// An answer as it came off the wire, before decoding.
struct RawHttpAnswer final {
    int statusCode = 0;
    QString reasonPhrase;
    HeaderSet headers;
    QByteArray body;
};

class ApiClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiClient)

public:
    // baseUrl: scheme and host without a trailing "/". The stored token (from secrets, none when
    // null) and language are read once here and put into the main headers.
    ApiClient(QString baseUrl, PreferencesStore& store, SecretStore* secrets,
              ApiClientOptions options = {}, QObject* parent = nullptr);
    ~ApiClient() override;

    QCoro::Task<Response> getData(const QString& uri, bool handleError = true);
    // A GET that takes no kept copy, leaves none, and joins no request in flight: for a read that
    // must see the server as it is now (the table floor read again around its push), whose
    // answer must not stand in for a later read either.
    QCoro::Task<Response> getDataFresh(const QString& uri, bool handleError = true);
    // headers, when given, replace the main headers for this call.
    QCoro::Task<Response> postData(const QString& uri, const Json& body,
                                   const std::optional<HeaderSet>& headers = std::nullopt,
                                   bool handleError = true);
    // A POST of a body already written as JSON text, for a document too large to be built as a
    // tree first.
    QCoro::Task<Response> postJsonText(const QString& uri, QByteArray body,
                                       const std::optional<HeaderSet>& headers = std::nullopt,
                                       bool handleError = true);
    QCoro::Task<Response> putData(const QString& uri, const Json& body, bool handleError = true);
    QCoro::Task<Response> patchData(const QString& uri, const Json& body, bool handleError = true);
    QCoro::Task<Response> deleteData(const QString& uri, bool handleError = true);
    QCoro::Task<Response> postMultipartData(const QString& uri, const FormFields& body,
                                            const QList<MultipartBody>& multipartBody,
                                            const QList<MultipartDocument>& otherFile = {},
                                            bool handleError = true);

    // Rebuilds the main headers (a new token, none, or a new language) and starts clean.
    void updateHeader(const std::optional<QString>& token,
                      const std::optional<QString>& languageCode);

    const HeaderSet& mainHeaders() const;
    QString baseUrl() const;

    // Decodes a raw answer, chooses its message, reports a failure when handleError is set and
    // keeps the count of repeated 401 answers. Throws when the body cannot be decoded in its
    // declared character set.
    Response handleResponse(const RawHttpAnswer& answer, const QString& path, bool handleError);

    // The settings paths served from the long cache and the prefixes served from the short one.
    static const QStringList& settingsPaths();
    static const QStringList& pollingPrefixes();

    // Requests running now and requests waiting for a free place.
    int requestsRunning() const;
    int requestsWaiting() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
