#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json.h"

// The two public address-search services the counter asks for a free-text address. They are
// reached directly, outside the back end's client, so no sign-in header goes to a third party;
// their addresses and what the requests say about us are settings.
struct AddressSearchOptions final {
    QString firstServiceAddress = QStringLiteral("https://nominatim.openstreetmap.org");
    QString secondServiceAddress = QStringLiteral("https://photon.komoot.io");
    // Named in the "User-Agent" of every request, as the services ask of their users.
    QString contactEmail = QStringLiteral("contato@quellix.com.br");
    // The "Referer" of every request.
    QString siteAddress = QStringLiteral("https://quellix.com.br");
    int timeoutMs = 10'000;
    // The customer register's form waits less for its suggestions.
    int registerTimeoutMs = 8'000;

    static inline const QString firstServiceKey = QStringLiteral("address_search_first_service");
    static inline const QString secondServiceKey = QStringLiteral("address_search_second_service");
    static inline const QString contactEmailKey = QStringLiteral("address_search_contact_email");
    static inline const QString siteAddressKey = QStringLiteral("address_search_site_address");
};

class AddressSearchService final {
public:
    struct Answer {
        // None when nothing came back in time or the connection failed.
        std::optional<int> status;
        QByteArray body;
        QString error;
    };
    struct Outcome {
        // Each one {"display_name": text}.
        QList<Json> results;
        // Neither service gave a result.
        bool failed = false;
    };

    explicit AddressSearchService(AddressSearchOptions options = {})
        : _options(std::move(options)) {}

    const AddressSearchOptions& options() const { return _options; }

    // The first service, then the second while the first gives no result.
    QCoro::Task<Outcome> search(QString text);
    // The customer register's suggestions: the first service alone, asked for the text as typed
    // (nothing is sent for fewer than three characters once trimmed) under the register's own
    // agent and no referrer. Its places as they came; none on any failure.
    QCoro::Task<QList<Json>> registerSuggestions(QString text);
    // One GET with the services' headers, its whole answer within the time-out.
    QCoro::Task<Answer> fetch(QUrl url);

    static constexpr int registerMinimumLength = 3;
    static inline const QByteArray registerUserAgent = QByteArrayLiteral("VadAvuvedavuza/1.0");

    // A 200 answer's results: a list of places (the first service) or a collection of features
    // (the second); throws JsonReadError for text that is not JSON or an entry that is not an
    // object.
    static QList<Json> readResults(const QByteArray& body);
    QUrl firstServiceUrl(const QList<std::pair<QString, QString>>& query) const;
    QUrl secondServiceUrl(const QString& text) const;

private:
    AddressSearchOptions _options;
};
