#pragma once

// The public face of the one REST client. Every repository reaches the back end through these
// operations; each completes with a Response and none throws.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>
#include <tsl/ordered_map.h>

#include "api/response.h"
#include "util/json.h"

class PreferencesStore;

// One image part of a multipart upload; a part without a file is skipped.
struct MultipartBody final {
    QString key;
    std::optional<QString> filePath;
};

// One document part: a picked file of exactly one file with a path.
struct MultipartDocument final {
    QString key;
    QString filePath;
};

using HeaderSet = QList<QPair<QString, QString>>;
// Form fields of a multipart upload, in the order they are sent.
using FormFields = tsl::ordered_map<QString, QString>;

// The fixed values of the client; tests shorten the durations.
struct ApiClientOptions final {
    int tryTimeoutMs = 30'000;
    QList<int> retryWaitsMs{500, 1'500, 3'000};  // before the 2nd, 3rd and 4th try
    int maxConcurrent = 4;
    qint64 settingsCacheAgeMs = 300'000;
    qint64 pollingCacheAgeMs = 2'000;
};

class ApiClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiClient)

public:
    // baseUrl: scheme and host without a trailing "/". The stored token and language are read once
    // here and put into the main headers.
    ApiClient(QString baseUrl, PreferencesStore& store, ApiClientOptions options = {},
              QObject* parent = nullptr);
    ~ApiClient() override;

    QCoro::Task<Response> getData(const QString& uri, bool handleError = true);
    // headers, when given, replace the main headers for this call.
    QCoro::Task<Response> postData(const QString& uri, const Json& body,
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
    void updateHeader(const std::optional<QString>& token, const std::optional<QString>& languageCode);

    const HeaderSet& mainHeaders() const;
    QString baseUrl() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
