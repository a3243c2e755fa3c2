/*
 * Searches free-text addresses at two public services and reports failures as values, not
 * exceptions. search() asks the services one after the other through fetch(), and readResults()
 * brings both answer formats to one list of "display_name" objects. registerSuggestions() is a
 * separate path: it builds its own request to the first service, with its own headers and
 * time-out, and returns the places unconverted.
 */
#include "features/customer/domain/services/address_search_service.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrlQuery>

#include "helper/web/timed_get.h"
#include "util/json_reader.h"

namespace {

// The paths added to a base address begin with a slash, so a setting that ends in one would
// otherwise give "//search".
QString withoutTrailingSlash(QString address) {
    while (address.endsWith(QLatin1Char('/'))) address.chop(1);
    return address;
}

QUrl urlOf(const QString& base, const QString& path,
           const QList<std::pair<QString, QString>>& pairs) {
    QUrl url(withoutTrailingSlash(base) + path);
    QUrlQuery query;
    for (const auto& [name, value] : pairs) query.addQueryItem(name, value);
    url.setQuery(query);
    return url;
}

// Services may send a value such as a house number as 12 or as "12"; both give the same text.
// Null, booleans, lists and objects give an empty text.
QString textOf(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    if (value.is_number()) return QString::number(value.get<double>());
    return {};
}

Json result(const QString& displayName) {
    return Json{{"display_name", json::toStd(displayName)}};
}

}  // namespace

QUrl AddressSearchService::firstServiceUrl(const QList<std::pair<QString, QString>>& query) const {
    return urlOf(_options.firstServiceAddress, QStringLiteral("/search"), query);
}

QUrl AddressSearchService::secondServiceUrl(const QString& text) const {
    return urlOf(_options.secondServiceAddress, QStringLiteral("/api/"),
                 {{QStringLiteral("q"), text},
                  {QStringLiteral("limit"), QStringLiteral("7")},
                  {QStringLiteral("lang"), QStringLiteral("pt")}});
}

// The top-level type tells the formats apart: a list comes from the first service, an object with
// a "features" list from the second. An object without that list gives an empty result, not an
// error.
QList<Json> AddressSearchService::readResults(const QByteArray& body) {
    const std::optional<Json> parsed = json::parse(body.toStdString());
    if (!parsed) throw JsonReadError({}, "answer is not JSON");
    QList<Json> out;
    if (parsed->is_array()) {
        for (const Json& place : *parsed) {
            if (!place.is_object()) throw JsonReadError({}, "place is not an object");
            QString name = textOf(place.value("display_name", Json()));
            // "name" steps in only when "display_name" is missing or null. contains() has to come
            // first, because operator[] on a const object needs the key to exist.
            if (!place.contains("display_name") || place["display_name"].is_null())
                name = textOf(place.value("name", Json()));
            out.append(result(name));
        }
        return out;
    }
    if (!parsed->is_object() || !parsed->contains("features") || !(*parsed)["features"].is_array())
        return out;
    for (const Json& feature : (*parsed)["features"]) {
        if (!feature.is_object()) throw JsonReadError({}, "feature is not an object");
        // value() throws on anything but an object, so missing or odd "properties" are replaced by
        // an empty one.
        const Json properties = feature.contains("properties") && feature["properties"].is_object()
                                    ? feature["properties"]
                                    : Json::object();
        QStringList kept;
        // The order of the keys is the order in the text, and empty parts leave no stray comma.
        // Street "Rua A", house number 12 and city "Santos" alone give "Rua A, 12, Santos".
        for (const char* key : {"name", "street", "housenumber", "district", "city", "state"}) {
            const QString value = textOf(properties.value(key, Json()));
            if (!value.isEmpty()) kept.append(value);
        }
        out.append(result(kept.join(QStringLiteral(", "))));
    }
    return out;
}

// The URL is taken by value so that the coroutine has its own copy while it waits.
QCoro::Task<AddressSearchService::Answer> AddressSearchService::fetch(QUrl url) {
    QNetworkRequest request(url);
    request.setRawHeader(
        "User-Agent",
        QStringLiteral("Quellix-Restaurant/1.0 (%1)").arg(_options.contactEmail).toUtf8());
    request.setRawHeader("Accept-Language", "pt-BR,pt;q=0.9");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Referer", _options.siteAddress.toUtf8());
    const TimedAnswer timed = co_await timedGet(request, _options.timeoutMs);
    Answer answer{timed.status, timed.body, timed.error};
    // On a time-out this text, with the limit in milliseconds, replaces the error reported by the
    // request.
    if (timed.timedOut)
        answer.error = QStringLiteral("sem resposta em %1 ms").arg(_options.timeoutMs);
    co_return answer;
}

QCoro::Task<QList<Json>> AddressSearchService::registerSuggestions(QString text) {
    // Only the length check trims: " Ru " counts as two characters and sends nothing, while " Rua
    // " is sent with its blanks.
    if (text.trimmed().size() < registerMinimumLength) co_return QList<Json>();
    QNetworkRequest request(
        firstServiceUrl({{QStringLiteral("q"), text},
                         {QStringLiteral("format"), QStringLiteral("json")},
                         {QStringLiteral("addressdetails"), QStringLiteral("1")},
                         {QStringLiteral("limit"), QStringLiteral("7")},
                         {QStringLiteral("countrycodes"), QStringLiteral("br")}}));
    request.setRawHeader("User-Agent", registerUserAgent);
    request.setRawHeader("Accept-Language", "pt-BR,pt;q=0.9");
    request.setRawHeader("Accept", "application/json");
    const TimedAnswer timed = co_await timedGet(request, _options.registerTimeoutMs);
    QList<Json> places;
    // Every failure gives the same empty list, so the form cannot tell an unreachable service from
    // an address without matches.
    if (timed.status != 200) co_return places;
    const std::optional<Json> parsed = json::parse(timed.body.toStdString());
    if (!parsed || !parsed->is_array()) co_return places;
    // Entries that are not objects are skipped here, whereas readResults() rejects the whole
    // answer for one of them.
    for (const Json& place : *parsed)
        if (place.is_object()) places.append(place);
    co_return places;
}

QCoro::Task<AddressSearchService::Outcome> AddressSearchService::search(QString text) {
    const QString query = text.trimmed();
    const QList<QUrl> requests{
        firstServiceUrl({{QStringLiteral("q"), query},
                         {QStringLiteral("format"), QStringLiteral("jsonv2")},
                         {QStringLiteral("addressdetails"), QStringLiteral("1")},
                         {QStringLiteral("limit"), QStringLiteral("7")},
                         {QStringLiteral("countrycodes"), QStringLiteral("br")}}),
        secondServiceUrl(query)};
    // The requests run in turn, never together, and the second starts only if the first brought no
    // result. With the default time-out of 10,000 ms, two silent services take about 20 seconds.
    for (const QUrl& url : requests) {
        // Diagnostics for whoever runs the program from a terminal; never the application log.
        qDebug().noquote() << "[address-search] GET" << url.toString(QUrl::FullyEncoded);
        const Answer answer = co_await fetch(url);
        // This check also guards the dereferences of the status below.
        if (!answer.status) {
            qDebug().noquote() << "[address-search] erro" << url.host() + QLatin1Char(':')
                               << answer.error;
            continue;
        }
        qDebug().noquote() << "[address-search]" << url.host() << "→" << *answer.status
                           << QStringLiteral("(%1b)").arg(answer.body.size());
        if (*answer.status != 200) continue;
        // An unreadable body counts as a failure of that service alone: the exception ends here
        // and the loop goes on to the next one.
        try {
            const QList<Json> results = readResults(answer.body);
            // An empty list does not end the search, because the other service may know the
            // address.
            if (!results.isEmpty()) co_return Outcome{results, false};
        } catch (const std::exception& e) {
            qDebug().noquote() << "[address-search] erro" << url.host() + QLatin1Char(':')
                               << e.what();
        }
    }
    // Reached as well when both services answered properly but found nothing, so the flag does not
    // by itself mean a connection problem.
    co_return Outcome{{}, true};
}
