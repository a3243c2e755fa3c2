/*
 * Turns the operations on stock counts into REST calls and reads their answers. Each operation
 * builds its path or body with the pure helpers, awaits the client once, and hands the response to
 * one of three readers: one for records, one for saves, one for plain commands. The reads give an
 * empty optional on failure, while saves and commands carry a text made by
 * StockRepository::failureText. No state is kept between calls beyond the reference to the client,
 * so the calls need no order among themselves here.
 */
#include "features/stock/domain/repositories/stock_balance_repository.h"

#include <QLocale>

#include "api/api_client.h"
#include "api/record_list.h"
#include "features/stock/domain/repositories/stock_repository.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A 200 with an object that reads as its record; anything else is no data (the REST client
// showed a failed answer itself, an unreadable one goes to the log).
template <class T>
std::optional<T> balanceRecordOf(const Response& response, const char* what) {
    // The object check comes before fromJson, so a list or an empty body is dropped here without a
    // log line. A 201 is refused too, unlike in the commands.
    if (!response.hasStatus(200) || !response.body.is_object()) return std::nullopt;
    try {
        return T::fromJson(response.body);
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QString::fromLatin1(what), QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

QString balancePath(qint64 id) {
    return AppConstants::stockBalancesUri + u'/' + QString::number(id);
}

// The order of the draft is kept, and an empty draft gives an empty array, not null.
Json balanceItemsJson(const QList<StockBalanceDraftItem>& items) {
    Json out = Json::array();
    for (const StockBalanceDraftItem& item : items) out.push_back(item.toJson());
    return out;
}

Json balanceIdsJson(const QList<qint64>& ids) {
    Json out = Json::array();
    for (qint64 id : ids) out.push_back(id);
    return out;
}

// Finalize and delete: success is a 200 (or a 201, as every command of the back end may
// answer); any other answer says why in the back end's words or with its status.
std::optional<QString> balanceCommandError(const Response& response, const QString& fallback) {
    if (response.isOkOrCreated()) return std::nullopt;
    // When the response has no status, 1 takes its place, so a body without a message gives the
    // fallback followed by "(HTTP 1).".
    return StockRepository::failureText(response.body, response.statusCode.value_or(1), fallback);
}

}  // namespace

// The client is held by reference and not owned, so it must outlive the repository and every task
// still waiting on it.
StockBalanceRepository::StockBalanceRepository(ApiClient& client) : _client(client) {}

StockBalanceRepository::~StockBalanceRepository() = default;

// The C locale keeps the digits and separators the same whatever the user's language. The shift to
// local time comes first because the text carries no zone: at UTC-3, 02:59 UTC on 1 June 2026
// becomes "2026-05-31T23:59:00.000".
QString StockBalanceRepository::queryMoment(const QDateTime& moment) {
    return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// Limit and offset are in every path, the filters only when given. The second page of 25 with two
// statuses a and b reads "?limit=25&offset=25&status=a,b". The offset goes out as passed in, with
// no multiplication by the page size.
QString StockBalanceRepository::balancesPath(const std::optional<QDateTime>& dateFrom,
                                             const std::optional<QDateTime>& dateTo, int offset,
                                             const std::optional<QStringList>& statuses) {
    QString path = AppConstants::stockBalancesUri + QStringLiteral("?limit=") +
                   QString::number(pageSize) + QStringLiteral("&offset=") + QString::number(offset);
    if (dateFrom) path += QStringLiteral("&date_from=") + queryMoment(*dateFrom);
    if (dateTo) path += QStringLiteral("&date_to=") + queryMoment(*dateTo);
    // The test is for presence, not content: a given but empty list still writes "&status=" with
    // nothing after it.
    if (statuses) path += QStringLiteral("&status=") + statuses->join(u',');
    return path;
}

Json StockBalanceRepository::saveBody(const QList<qint64>& categoryIds,
                                      const QList<StockBalanceDraftItem>& items,
                                      const QString& status) {
    Json body = Json::object();
    body["category_ids"] = balanceIdsJson(categoryIds);
    body["items"] = balanceItemsJson(items);
    body["status"] = json::toStd(status);
    return body;
}

// Shared by create and update. Success means that error stays unset, not that an id came back, so
// callers must be ready for a success without one.
StockBalanceSaveResult StockBalanceRepository::readSaveResult(const Response& response) {
    const Json& body = response.body;
    if (response.isOkOrCreated() && body.is_object()) {
        const auto balance = body.find("balance");
        // A missing or null "balance" falls back to the body itself: {"balance":{"id":7}} and
        // {"id":7} both give 7. Both branches are existing values, so the reference binds without
        // copying.
        const Json& saved = balance != body.end() && !balance->is_null() ? *balance : body;
        StockBalanceSaveResult result;
        if (saved.is_object()) {
            const auto id = saved.find("id");
            // An id sent as text, such as "7", is passed over and the save still counts as done.
            if (id != saved.end() && id->is_number_integer()) result.id = id->get<qint64>();
        }
        return result;
    }
    StockBalanceSaveResult failed;
    failed.error = StockRepository::failureText(
        body, response.statusCode.value_or(1), QStringLiteral("Não foi possível salvar o balanço"));
    return failed;
}

// The arguments are taken by value because a coroutine keeps its own copies across the wait;
// references to a caller's temporaries could dangle by the time it resumes.
QCoro::Task<std::optional<StockBalanceListModel>> StockBalanceRepository::getBalances(
    std::optional<QDateTime> dateFrom, std::optional<QDateTime> dateTo, int offset,
    std::optional<QStringList> statuses) {
    const Response response =
        co_await _client.getData(balancesPath(dateFrom, dateTo, offset, statuses));
    co_return balanceRecordOf<StockBalanceListModel>(response, "stock balances");
}

QCoro::Task<std::optional<StockBalanceDetail>> StockBalanceRepository::getBalanceDetail(qint64 id) {
    const Response response = co_await _client.getData(balancePath(id));
    co_return balanceRecordOf<StockBalanceDetail>(response, "stock balance");
}

QCoro::Task<StockBalanceSaveResult> StockBalanceRepository::saveBalance(
    QList<qint64> categoryIds, QList<StockBalanceDraftItem> items, QString status) {
    // The final false is passed by the calls that return their own failure text; the reads that
    // answer with an optional record leave it at its default.
    const Response response = co_await _client.postData(
        AppConstants::stockBalancesUri, saveBody(categoryIds, items, status), std::nullopt, false);
    co_return readSaveResult(response);
}

// The category ids come before the id here, while the body and its reading are the same as for a
// create.
QCoro::Task<StockBalanceSaveResult> StockBalanceRepository::updateBalance(
    QList<qint64> categoryIds, qint64 id, QList<StockBalanceDraftItem> items, QString status) {
    const Response response =
        co_await _client.putData(balancePath(id), saveBody(categoryIds, items, status), false);
    co_return readSaveResult(response);
}

QCoro::Task<std::optional<StockBalanceDetail>> StockBalanceRepository::previewBalance(
    QList<qint64> categoryIds, QList<StockBalanceDraftItem> items) {
    // The same keys as saveBody but without a status, since a preview stores no state for the
    // draft to be in.
    Json body = Json::object();
    body["category_ids"] = balanceIdsJson(categoryIds);
    body["items"] = balanceItemsJson(items);
    const Response response =
        co_await _client.postData(AppConstants::stockBalancesPreviewUri, body);
    co_return balanceRecordOf<StockBalanceDetail>(response, "stock balance preview");
}

// The command is wholly in the path, for example ".../12/finalize", and the body is an empty
// object.
QCoro::Task<std::optional<QString>> StockBalanceRepository::finalizeBalance(qint64 id) {
    const Response response = co_await _client.patchData(
        balancePath(id) + QStringLiteral("/finalize"), Json::object(), false);
    co_return balanceCommandError(response, QStringLiteral("Não foi possível finalizar o balanço"));
}

QCoro::Task<std::optional<QString>> StockBalanceRepository::deleteBalance(qint64 id) {
    const Response response = co_await _client.deleteData(balancePath(id), false);
    co_return balanceCommandError(response, QStringLiteral("Não foi possível descartar o balanço"));
}
