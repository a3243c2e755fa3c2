/*
 * Sends the floor's requests through the API client and passes its saved keys to the preferences
 * store. The settings and waiter payment calls return the client's response as it is, for the
 * caller to judge. Cancel and transfer instead log the attempt, post, and turn a refused status or
 * a std::exception into one plain failure result, so their callers learn that it failed but find
 * the reason only in the log.
 */
#include "features/table/domain/repositories/table_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// A response without a status code is logged as "null". The body's own text is preferred, and the
// parsed body written back as JSON is used only when there is none.
QString statusAndBody(const Response& response) {
    return QStringLiteral("status: ") +
           (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")) +
           QStringLiteral(", body: ") + response.bodyText().value_or(json::toText(response.body));
}

void logOrder(const QString& message, const QString& detail, LogLevel level = LogLevel::info) {
    AppLogger::instance().log(LogCategory::order, message, detail, level);
}

}  // namespace

// Both objects are kept by reference and not owned, so they must outlive the repository. The
// repository in turn must outlive its running tasks, which use these members.
TableRepository::TableRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

QCoro::Task<Response> TableRepository::getTableSettings() {
    co_return co_await _apiClient.getData(AppConstants::tableSettingsUri);
}

QCoro::Task<Response> TableRepository::getTableSettingsFresh() {
    co_return co_await _apiClient.getDataFresh(AppConstants::tableSettingsUri, false);
}

// The body is taken by value so that it lives in the coroutine itself and does not depend on the
// caller's copy.
QCoro::Task<Response> TableRepository::saveTableSettings(QByteArray body) {
    co_return co_await _apiClient.postJsonText(AppConstants::tableSettingsUri, std::move(body));
}

QCoro::Task<Response> TableRepository::getOutstandingWaiterPayments() {
    co_return co_await _apiClient.getData(AppConstants::waiterPaymentOutstandingUri);
}

QCoro::Task<Response> TableRepository::getPendingWaiterPaymentNotes(qint64 sinceId) {
    // The query is appended as it stands, so the path constant must not carry one already: a
    // sinceId of 42 adds "?since_id=42".
    co_return co_await _apiClient.getData(AppConstants::waiterPaymentPendingUri +
                                          QStringLiteral("?since_id=") + QString::number(sinceId));
}

QCoro::Task<bool> TableRepository::cancelTableOrderOnServer(qint64 orderId) {
    logOrder(QStringLiteral("Cancelando pedido de mesa no servidor"),
             QStringLiteral("order_id: ") + QString::number(orderId));
    // The await is inside the try, so an exception thrown while the request runs is caught here
    // too and ends in false, like a refused status.
    try {
        const Json body{{"order_id", orderId}, {"reason", "Cancelado pela mesa"}};
        const Response response =
            co_await _apiClient.postData(AppConstants::cancelTableUri, body, std::nullopt, false);
        if (response.isOkOrCreated()) {
            logOrder(QStringLiteral("Pedido de mesa cancelado no servidor"),
                     QStringLiteral("order_id: ") + QString::number(orderId));
            co_return true;
        }
        logOrder(QStringLiteral("Falha ao cancelar pedido de mesa"), statusAndBody(response),
                 LogLevel::error);
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Exceção ao cancelar pedido de mesa"), QString::fromUtf8(e.what()),
                 LogLevel::error);
    }
    co_return false;
}

QCoro::Task<std::optional<qint64>> TableRepository::transferOrderTable(
    qint64 orderId, qint64 newTableNumber, std::optional<QList<TransferredLine>> items) {
    logOrder(
        QStringLiteral("Transferindo pedido de mesa"),
        QStringLiteral("order_id: %1, nova mesa: %2, itens: ").arg(orderId).arg(newTableNumber) +
            (items ? QString::number(items->size()) : QStringLiteral("todos")));
    try {
        Json body{{"order_id", orderId}, {"new_table_number", newTableNumber}};
        if (items) {
            Json lines = Json::array();
            for (const TransferredLine& line : *items)
                lines.push_back({{"food_id", line.foodId}, {"quantity", line.quantity}});
            body["items"] = std::move(lines);
        }
        const Response response =
            co_await _apiClient.postData(AppConstants::transferTableUri, body, std::nullopt, false);
        if (response.isOkOrCreated()) {
            logOrder(QStringLiteral("Pedido transferido de mesa com sucesso"),
                     QStringLiteral("order_id: ") + QString::number(orderId));
            // The body is const here, and reading a missing key from a const JSON object is not
            // allowed, so the object and key checks must come before the lookup.
            const Json* resulting =
                response.body.is_object() && response.body.contains("resulting_order_id")
                    ? &response.body["resulting_order_id"]
                    : nullptr;
            // Only an integer is taken as the new id. With order 15, a body holding 22 returns 22,
            // while a missing key, a null or the text "22" returns 15.
            if (resulting && resulting->is_number_integer()) co_return resulting->get<qint64>();
            co_return orderId;
        }
        logOrder(QStringLiteral("Falha ao transferir pedido de mesa"), statusAndBody(response),
                 LogLevel::error);
    } catch (const std::exception& e) {
        logOrder(QStringLiteral("Exceção ao transferir pedido de mesa"),
                 QString::fromUtf8(e.what()), LogLevel::error);
    }
    // Reached after a refused status and after an exception. The empty result is the only sign of
    // failure, since a success always returns an id.
    co_return std::nullopt;
}

bool TableRepository::contains(const QString& key) const {
    return _store.contains(key);
}

std::optional<bool> TableRepository::readBool(const QString& key) const {
    return _store.getBool(key);
}

std::optional<qint64> TableRepository::readInt(const QString& key) const {
    return _store.getInt(key);
}

std::optional<QString> TableRepository::readText(const QString& key) const {
    return _store.getString(key);
}

void TableRepository::writeBool(const QString& key, bool value) {
    _store.setBool(key, value);
}

void TableRepository::writeInt(const QString& key, qint64 value) {
    _store.setInt(key, value);
}

void TableRepository::writeText(const QString& key, const QString& value) {
    _store.setString(key, value);
}

void TableRepository::remove(const QString& key) {
    _store.remove(key);
}
