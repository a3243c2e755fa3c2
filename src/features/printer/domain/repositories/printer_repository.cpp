/*
 * Keeps the printer records in the local preferences store as JSON text and exchanges them with
 * the back end over HTTP. The two sides are independent: a fetch doesn't store its result and a
 * save to the back end doesn't touch the local copy, so the caller joins them. Reads separate
 * "nothing usable" (none) from "known to be empty" (an empty list), and record errors are turned
 * into none here instead of being thrown on.
 */
#include "features/printer/domain/repositories/printer_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// None covers a missing key, text that isn't JSON and a list that RecordList refuses. A stored
// empty list is a real answer and differs from none.
template <class T>
std::optional<QList<T>> storedList(const PreferencesStore& store, const QString& key) {
    const std::optional<QString> text = store.getString(key);
    if (!text) return std::nullopt;
    const std::optional<Json> parsed = json::parse(json::toStd(*text));
    return parsed ? RecordList::ofOrNone<T>(*parsed) : std::nullopt;
}

}  // namespace

// Both are held by reference, so they must outlive the repository and any request still waiting on
// it.
PrinterRepository::PrinterRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

std::optional<QList<SavedPrinter>> PrinterRepository::storedPrinters() const {
    return storedList<SavedPrinter>(_store, AppConstants::savedPrintersKey);
}

std::optional<QList<PrintPointModel>> PrinterRepository::storedPrintPoints() const {
    return storedList<PrintPointModel>(_store, AppConstants::printPointsKey);
}

std::optional<PrintAutomationSettings> PrinterRepository::storedAutomationSettings() const {
    const std::optional<QString> text = _store.getString(AppConstants::printAutomationSettingsKey);
    if (!text) return std::nullopt;
    const std::optional<Json> parsed = json::parse(json::toStd(*text));
    // The shape is checked before fromJson. An empty stored object passes here, while
    // fetchAutomationSettings refuses one from the back end.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    try {
        return PrintAutomationSettings::fromJson(*parsed);
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

// Replaces the whole stored list; nothing is merged, so the caller passes every printer it wants
// kept.
void PrinterRepository::storePrinters(const QList<SavedPrinter>& printers) {
    _store.setString(AppConstants::savedPrintersKey, json::toText(json::list(printers)));
}

void PrinterRepository::storePrintPoints(const QList<PrintPointModel>& points) {
    _store.setString(AppConstants::printPointsKey, json::toText(json::list(points)));
}

// Afterwards storedPrintPoints answers none, which storing an empty list would not do.
void PrinterRepository::removeStoredPrintPoints() {
    _store.remove(AppConstants::printPointsKey);
}

void PrinterRepository::storeAutomationSettings(const PrintAutomationSettings& settings) {
    _store.setString(AppConstants::printAutomationSettingsKey, json::toText(settings.toJson()));
}

// Reading and writing the flag both build the key here, so they can't drift apart. A deviceKey of
// "abc" gives "printer_warn_dismissed_abc".
QString PrinterRepository::dismissKey(const QString& deviceKey) {
    return QStringLiteral("printer_warn_dismissed_") + deviceKey;
}

bool PrinterRepository::isAvailabilityWarningDismissed(const QString& deviceKey) const {
    // A flag that was never set counts as not dismissed, so the warning is shown by default.
    return _store.getBool(dismissKey(deviceKey)).value_or(false);
}

void PrinterRepository::dismissAvailabilityWarning(const QString& deviceKey) {
    _store.setBool(dismissKey(deviceKey), true);
}

QCoro::Task<std::optional<QList<SavedPrinter>>> PrinterRepository::fetchUserPrinter() {
    const Response response = co_await _apiClient.getData(AppConstants::userPrinterUri, false);
    if (!response.hasStatus(200)) co_return std::nullopt;
    const JsonReader r(response.body);
    // A 200 without a printer means the user has none, hence the empty list. Answering none
    // instead would make the caller keep a printer that the back end no longer has.
    if (!r.isObject() || !r.has("id")) co_return QList<SavedPrinter>{};
    try {
        co_return QList<SavedPrinter>{SavedPrinter::fromJson(response.body)};
    } catch (const JsonReadError&) {
        // A printer is there but can't be read; none keeps this apart from "no printer".
        co_return std::nullopt;
    }
}

// The record is taken by value because a coroutine's frame keeps its own copy across the wait; a
// reference could outlive the caller's object.
QCoro::Task<bool> PrinterRepository::saveUserPrinter(SavedPrinter printer) {
    const Response response = co_await _apiClient.postData(AppConstants::userPrinterUri,
                                                           printer.toJson(), std::nullopt, false);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> PrinterRepository::deleteUserPrinter() {
    const Response response = co_await _apiClient.deleteData(AppConstants::userPrinterUri, false);
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<QList<PrintPointModel>>> PrinterRepository::fetchPrintPoints() {
    const Response response = co_await _apiClient.getData(AppConstants::printPointsUri, false);
    // A null body is refused before the shape checks; otherwise it would fall through to the empty
    // list at the end and look like "no points".
    if (!response.hasStatus(200) || response.body.is_null()) co_return std::nullopt;
    const Json& body = response.body;
    if (body.is_array()) co_return RecordList::ofOrNone<PrintPointModel>(body);
    if (body.is_object()) {
        // A body of {"data": [...]} is read like a bare list. With data missing or not a list, as
        // in {"data": null}, the result is the empty list below.
        const auto data = body.find("data");
        if (data != body.end() && data->is_array())
            co_return RecordList::ofOrNone<PrintPointModel>(*data);
    }
    co_return QList<PrintPointModel>{};
}

QCoro::Task<bool> PrinterRepository::savePrintPoints(QList<PrintPointModel> points) {
    Json body = Json::object();
    body["points"] = json::list(points);
    const Response response =
        co_await _apiClient.postData(AppConstants::printPointsUri, body, std::nullopt, false);
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<PrintAutomationSettings>> PrinterRepository::fetchAutomationSettings() {
    const Response response =
        co_await _apiClient.getData(AppConstants::userPrintAutomationUri, false);
    // An empty object would read as a full set of defaults and could replace the user's own
    // switches, so it counts as no answer.
    if (!response.hasStatus(200) || !response.body.is_object() || response.body.empty())
        co_return std::nullopt;
    try {
        co_return PrintAutomationSettings::fromJson(response.body);
    } catch (const JsonReadError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> PrinterRepository::saveAutomationSettings(PrintAutomationSettings settings) {
    const Response response = co_await _apiClient.postData(AppConstants::userPrintAutomationUri,
                                                           settings.toJson(), std::nullopt, false);
    co_return response.isOkOrCreated();
}
