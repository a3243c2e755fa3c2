#include "features/table/controllers/table_controller.h"

#include <QDebug>
#include <QPromise>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include "api/response.h"
#include "features/table/domain/repositories/table_repository.h"
#include "features/table/helpers/table_floor_marks.h"
#include "features/table/helpers/table_floor_merge.h"
#include "features/table/helpers/table_order_rules.h"
#include "features/table/helpers/table_settings_document.h"
#include "helper/runtime/detached_task.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/json_text_writer.h"
#include "util/messages.h"

namespace {

const QString enabledName = QStringLiteral("tables_enabled");
const QString countName = QStringLiteral("table_count");
const QString hideName = QStringLiteral("hide_grouped_members");
const QString calcName = QStringLiteral("show_floating_calc");
const QString feesName = QStringLiteral("table_fees");
const QString tablesName = QStringLiteral("tables_data");
const QString syncErrorsName = QStringLiteral("table_sync_errors");
const QString pendingName = QStringLiteral("table_floor_pending");

void floorDebug(const QString& text) {
    qDebug().noquote() << text;
}

QList<TableFee> storedFeesOfText(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    try {
        const std::optional<Json> parsed = json::parse(text->toStdString());
        return parsed ? TableSettingsDocument::feesOf(*parsed) : QList<TableFee>{};
    } catch (const std::exception&) {
        return {};
    }
}

// The floor's tables as the text of their list, written straight from the records: it is
// written whole on every change, for this PC and for the push.
void writeFloorTables(JsonTextWriter& out, const QList<TableController::TablePtr>& tables) {
    out.beginArray();
    for (const auto& table : tables) table->writeJson(out);
    out.endArray();
}

QString syncedOrderIdentity(const TableOrderData& order) {
    return order.createdAt.toIsoText();
}

QString floorSyncErrorText() {
    return Messages::text(QStringLiteral("sync_error_table_floor"));
}

// The recent reads whose lengths set the confirming wait.
constexpr qsizetype readLengthsKept = 8;

}  // namespace

TableController::TableController(TableRepository& repository, TableControllerDeps deps,
                                 TableControllerOptions options, QObject* parent)
    : Controller(parent),
      _repository(repository),
      _deps(std::move(deps)),
      _options(options),
      _confirmations(std::make_unique<FloorConfirmations>()) {
    _readClock.start();
}

TableController::~TableController() = default;

// ---- keys ------------------------------------------------------------------------------------

QString TableController::restaurantPrefix() const {
    std::optional<qint64> id;
    try {
        if (_deps.profileRestaurantId) id = _deps.profileRestaurantId();
        if (!id && _deps.employeeRestaurantId) id = _deps.employeeRestaurantId();
    } catch (...) {
        id.reset();
    }
    return QStringLiteral("restaurant_") + QString::number(id.value_or(0)) + QLatin1Char('_');
}

QString TableController::_key(const QString& name) const {
    return restaurantPrefix() + name;
}

void TableController::checkRestaurant() {
    if (_floorPrefix && *_floorPrefix != restaurantPrefix()) _dropFloor();
}

void TableController::_dropFloor() {
    // Another restaurant's floor must neither show nor travel: nothing is pushed until the new
    // restaurant's floor has loaded.
    _floorPrefix = std::nullopt;
    _tablesEnabled = false;
    _tableCount = 0;
    _tables.clear();
    _tableFees.clear();
    _baseline.reset();
    _confirmations->reset({});
    _pendingConfirmationOrderIds.clear();
    _partialPaidByOrder.clear();
    _partialCheckedAt.clear();
    _pendingSummaryTableId.reset();
    _lastSeenWaiterNoteId.reset();
    _pushedGeneration = _saveGeneration;
    _blockedPrefix = restaurantPrefix();
    notify();
}

// ---- storage ---------------------------------------------------------------------------------

void TableController::_generateTables(qint64 count) {
    _tables.clear();
    for (RestaurantTableModel& table : TableSettingsDocument::generatedTables(count))
        _tables.append(std::make_shared<RestaurantTableModel>(std::move(table)));
}

void TableController::_saveToLocal() {
    _repository.writeBool(_key(enabledName), _tablesEnabled);
    _repository.writeInt(_key(countName), _tableCount);
    _repository.writeBool(_key(hideName), _hideGroupedMembers);
    _repository.writeBool(_key(calcName), _showFloatingCalc);
    _repository.writeText(_key(feesName), json::toText(json::list(_tableFees)));
    JsonTextWriter tables;
    writeFloorTables(tables, _tables);
    _repository.writeText(_key(tablesName), QString::fromStdString(tables.text()));
    _storeSyncErrors();
    _storePendingMarks();
}

void TableController::_storePendingMarks() {
    const FloorMarks pending = _confirmations->pending(_tableValues());
    const QString key = _key(pendingName);
    if (pending.isEmpty() && _confirmations->made().isEmpty()) {
        _repository.remove(key);
        return;
    }
    const Json marks{{"pending", TableFloorMarks::toJson(pending)},
                     {"made", TableFloorMarks::toJson(_confirmations->made())}};
    _repository.writeText(key, json::toText(marks));
}

void TableController::_restorePendingMarks() {
    const std::optional<QString> text = _repository.readText(_key(pendingName));
    const std::optional<Json> parsed = text ? json::parse(text->toStdString()) : std::nullopt;
    if (!parsed || !parsed->is_object()) return;
    _confirmations->restore(_tableValues(),
                            TableFloorMarks::ofJson(parsed->value("pending", Json())),
                            TableFloorMarks::ofJson(parsed->value("made", Json())));
}

void TableController::_persistFees() {
    _repository.writeText(_key(feesName), json::toText(json::list(_tableFees)));
}

void TableController::_loadFromLocal() {
    _tablesEnabled = _repository.readBool(_key(enabledName)).value_or(false);
    _tableCount = _repository.readInt(_key(countName)).value_or(0);
    _hideGroupedMembers = _repository.readBool(_key(hideName)).value_or(false);
    _showFloatingCalc = _repository.readBool(_key(calcName)).value_or(false);
    _tableFees = storedFeesOfText(_repository.readText(_key(feesName)));
    notify();
    const QString tablesKey = _key(tablesName);
    if (!_repository.contains(tablesKey)) {
        if (_tablesEnabled && _tableCount >= 1)
            _generateTables(_tableCount);
        else
            _tables.clear();
    } else {
        const std::optional<Json> parsed =
            json::parse(_repository.readText(tablesKey).value_or(QString()).toStdString());
        if (!parsed || !parsed->is_array())
            throw JsonReadError("tables_data", "stored floor is not a list of tables");
        QList<TablePtr> tables;
        for (const Json& entry : *parsed) {
            if (!entry.is_object()) throw JsonReadError("tables_data", "list of objects expected");
            tables.append(RestaurantTableModel::sharedFromJson(entry));
        }
        _tables = std::move(tables);
    }
    // A floor read back from the store was not made now: it is not pressed on the server, but
    // for what this PC made and the server was not known to hold when it was stored.
    _confirmations->reset(_tableValues());
    _restorePendingMarks();
    _restoreSyncErrors();
}

void TableController::_storeSyncErrors() {
    Json errors = Json::object();
    for (const auto& table : _tables) {
        if (!table->syncError || !table->currentOrder) continue;
        errors[QString::number(table->id).toStdString()] = {
            {"order", json::toStd(syncedOrderIdentity(*table->currentOrder))},
            {"message", json::toStd(*table->syncError)}};
    }
    const QString key = _key(syncErrorsName);
    if (errors.empty())
        _repository.remove(key);
    else
        _repository.writeText(key, json::toText(errors));
}

void TableController::_restoreSyncErrors() {
    const std::optional<QString> text = _repository.readText(_key(syncErrorsName));
    const std::optional<Json> errors = text ? json::parse(text->toStdString()) : std::nullopt;
    for (const auto& table : _tables) {
        table->syncError.reset();
        if (!errors || !errors->is_object() || !table->currentOrder) continue;
        const auto it = errors->find(QString::number(table->id).toStdString());
        if (it == errors->end() || !it->is_object()) continue;
        const Json& entry = *it;
        if (entry.value("order", std::string()) !=
            json::toStd(syncedOrderIdentity(*table->currentOrder)))
            continue;
        table->syncError = json::toQString(entry.value("message", Json(std::string())));
    }
    // Errors of orders that left their table go with them.
    _storeSyncErrors();
}

// ---- synchronisation -------------------------------------------------------------------------

QByteArray TableController::settingsBody() const {
    JsonTextWriter body;
    body.beginObject().field("tables_enabled", _tablesEnabled).field("table_count", _tableCount);
    writeFloorTables(body.key("tables_data"), _tables);
    body.records("table_fees", _tableFees).endObject();
    return body.takeBytes();
}

FloorSnapshot TableController::_snapshot() const {
    FloorSnapshot floor;
    floor.tablesEnabled = _tablesEnabled;
    floor.tableCount = _tableCount;
    floor.tables.reserve(_tables.size());
    for (const auto& table : _tables) floor.tables.append(table->deepCopy());
    floor.fees = _tableFees;
    return floor;
}

void TableController::_applyFloor(const FloorSnapshot& floor) {
    _tablesEnabled = floor.tablesEnabled;
    _tableCount = floor.tableCount;
    _tableFees = floor.fees;
    QHash<qint64, TablePtr> kept;
    for (const auto& table : _tables) kept.insert(table->id, table);
    QList<TablePtr> tables;
    tables.reserve(floor.tables.size());
    for (const RestaurantTableModel& merged : floor.tables) {
        const TablePtr old = kept.value(merged.id);
        // The objects the screens hold stay where nothing changed.
        if (old && old->sameContent(merged)) {
            tables.append(old);
            continue;
        }
        auto table = std::make_shared<RestaurantTableModel>(merged.deepCopy());
        if (old && old->currentOrder && table->currentOrder &&
            syncedOrderIdentity(*old->currentOrder) == syncedOrderIdentity(*table->currentOrder))
            table->syncError = old->syncError;
        tables.append(std::move(table));
    }
    _tables = std::move(tables);
}

QCoro::Task<> TableController::saveToServer() {
    checkRestaurant();
    ++_saveGeneration;
    _startPush();
    _saveToLocal();
    co_return;
}

void TableController::_startPush() {
    const QString prefix = restaurantPrefix();
    // The floor of a restaurant that has not loaded yet after a change of account is not
    // pushed: it would carry another restaurant's tables.
    if (_blockedPrefix && *_blockedPrefix == prefix) return;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> previous = _pendingPush.value_or(QFuture<void>());
    _pendingPush = promise->future();
    // A push waiting to confirm gives way at once: the new one reads the server afresh.
    if (_settleWait) _settleWait->start(0);
    runDetached(_pushToServer(previous, promise, prefix, ++_pushSerial),
                QStringLiteral("table floor push"));
}

QCoro::Task<> TableController::waitForPendingPush() {
    if (!_pendingPush) co_return;
    QFuture<void> push = *_pendingPush;
    co_await push;
}

QList<RestaurantTableModel> TableController::_tableValues() const {
    QList<RestaurantTableModel> out;
    out.reserve(_tables.size());
    for (const auto& table : _tables) out.append(*table);
    return out;
}

namespace {

qint64 medianOf(QList<qint64> lengths) {
    if (lengths.isEmpty()) return 0;
    std::sort(lengths.begin(), lengths.end());
    return lengths.at(lengths.size() / 2);
}

void keepLength(QList<qint64>& lengths, qint64 ms) {
    lengths.append(ms);
    if (lengths.size() > readLengthsKept) lengths.removeFirst();
}

}  // namespace

qint64 TableController::_settleMs() const {
    // Twice a usual push, from its read to its answer: a push of another PC that read before
    // this one landed is written by then, unless it took more than that. A read alone is the
    // shorter part: the merge and the write come after it, and a wait of twice a read let one
    // push in ten of a busy PC land after the confirming read. This PC's own pushes stand for
    // the other PC's, which runs the same program. The median, so one push slowed by a busy PC
    // does not hold every push up.
    const qint64 usual = std::max(medianOf(_readLengthsMs), medianOf(_pushLengthsMs));
    if (usual == 0) return _options.confirmSettleMs;
    return std::clamp(2 * usual, _options.confirmSettleMs,
                      std::max(_options.confirmSettleMs, _options.confirmSettleMaxMs));
}

struct TableController::ServerRead {
    std::optional<FloorSnapshot> floor;
    qint64 sentAtMs = 0;
};

QCoro::Task<TableController::ServerRead> TableController::_readServerFloor(QString prefix) {
    const QPointer<TableController> self(this);
    ServerRead read;
    read.sentAtMs = _readClock.elapsed();
    const Response fresh = co_await _repository.getTableSettingsFresh();
    if (!self) co_return read;
    keepLength(_readLengthsMs, _readClock.elapsed() - read.sentAtMs);
    if (restaurantPrefix() != prefix) co_return read;
    if (!fresh.isSuccessStatus() || !fresh.body.is_object()) {
        floorDebug(QStringLiteral("[TableController] Falha ao salvar no servidor: ") +
                   QString::number(fresh.statusCode.value_or(0)));
        co_return read;
    }
    read.floor = TableSettingsDocument::read(
        fresh.body, storedFeesOfText(_repository.readText(_key(feesName))));
    co_return read;
}

QCoro::Task<> TableController::_pushMerged(FloorSnapshot server, QSet<FloorMark> kept) {
    const QPointer<TableController> self(this);
    const qint64 generation = _saveGeneration;
    const FloorSnapshot merged = TableFloorMerge::merge(_baseline.get(), _snapshot(), server, kept);
    _applyFloor(merged);
    _saveToLocal();
    notify();
    const Response response = co_await _repository.saveTableSettings(settingsBody());
    if (!self) co_return;
    // Answered or not, it may have landed: the confirming read tells.
    _confirmations->notePushed(merged.tables, _readClock.elapsed());
    if (response.isOkOrCreated()) {
        floorDebug(QStringLiteral("[TableController] Mesas salvas no servidor com sucesso"));
        _baseline = std::make_unique<FloorSnapshot>(merged);
        _pushedGeneration = std::max(_pushedGeneration, generation);
    } else {
        floorDebug(
            QStringLiteral("[TableController] Falha ao salvar no servidor: ") +
            (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
    }
}

QCoro::Task<> TableController::_pushToServer(QFuture<void> previous, std::shared_ptr<void> done,
                                             QString prefix, qint64 serial) {
    const auto finish = qScopeGuard([done] { static_cast<QPromise<void>*>(done.get())->finish(); });
    // A push may outlive its controller, which goes with its window in a test.
    const QPointer<TableController> self(this);
    // One push at a time: each reads the server after the one before it has landed.
    if (previous.isValid()) co_await previous;
    if (!self || restaurantPrefix() != prefix) co_return;
    try {
        // Two PCs pushing at once both read before either writes, and the later write drops the
        // other's lines: after its push this PC reads again, and what it made that the server
        // lost is merged in and pushed again, a few rounds at most.
        // The confirming read is held to the wait that came before it: worked out again after
        // the read, the settling time takes in the read's own length and may outgrow the wait,
        // and the marks the read holds would stay unconfirmed for good.
        qint64 settle = _settleMs();
        for (int round = 0;; ++round) {
            const ServerRead read = co_await _readServerFloor(prefix);
            if (!self || !read.floor || restaurantPrefix() != prefix) co_return;
            const FloorConfirmations::ReadOutcome outcome =
                _confirmations->noteRead(_tableValues(), read.floor->tables, read.sentAtMs, settle);
            _storePendingMarks();
            if (round > 0 && outcome.overwritten.isEmpty()) {
                _clearFloorSyncErrors();
                co_return;
            }
            if (round >= _options.pushRounds) {
                _showFloorSyncErrors(outcome.overwritten);
                co_return;
            }
            co_await _pushMerged(*read.floor, outcome.kept);
            if (!self) co_return;
            keepLength(_pushLengthsMs, _readClock.elapsed() - read.sentAtMs);
            // A later push reads the server afresh and confirms in its turn; a push that carried
            // nothing this PC made and the server has not shown since has nothing to confirm.
            if (!self || serial != _pushSerial || restaurantPrefix() != prefix) co_return;
            if (!_confirmations->hasUnconfirmed()) co_return;
            QTimer wait;
            wait.setSingleShot(true);
            // Precise: a coarse timer may fire a few percent early, before the settling time.
            wait.setTimerType(Qt::PreciseTimer);
            settle = _settleMs();
            // Written over again by another PC that pushes about as often as this one, the next
            // try would come at the same point of the other's round each time and be written
            // over each time: after a round pushed again, the wait grows by a random share, so
            // the tries fall out of step with the other PC's.
            const qint64 bound = settle * round;
            const qint64 spread =
                round == 0                ? 0
                : _options.retrySpreadMs ? std::clamp(_options.retrySpreadMs(bound), qint64(0), bound)
                                         : QRandomGenerator::global()->bounded(bound + 1);
            wait.start(static_cast<int>(settle + spread));
            _settleWait = &wait;
            co_await wait;
            if (!self || serial != _pushSerial || restaurantPrefix() != prefix) co_return;
        }
    } catch (const std::exception& e) {
        floorDebug(QStringLiteral("[TableController] Erro ao salvar no servidor: ") +
                   QString::fromUtf8(e.what()));
    }
}

void TableController::_showFloorSyncErrors(const QSet<FloorMark>& overwritten) {
    const QSet<qint64> ids = TableFloorMarks::tablesHolding(_tableValues(), overwritten);
    floorDebug(QStringLiteral("[TableController] Itens não confirmados pelo servidor em ") +
               QString::number(ids.size()) + QStringLiteral(" mesa(s)"));
    for (const auto& table : _tables)
        if (ids.contains(table->id)) table->syncError = floorSyncErrorText();
    _storeSyncErrors();
    notify();
}

void TableController::_clearFloorSyncErrors() {
    const QString text = floorSyncErrorText();
    bool cleared = false;
    for (const auto& table : _tables) {
        if (table->syncError != text) continue;
        table->syncError.reset();
        cleared = true;
    }
    if (!cleared) return;
    _storeSyncErrors();
    notify();
}

void TableController::_floorLoaded(const QString& prefix) {
    _floorPrefix = prefix;
    _blockedPrefix.reset();
}

QCoro::Task<> TableController::loadTablesForCurrentRestaurant() {
    checkRestaurant();
    notify();
    runDetached(refreshPendingConfirmations(), QStringLiteral("table confirmations refresh"));
    // The server must hold this PC's latest floor before it is read back.
    if (_pendingPush) {
        QFuture<void> push = *_pendingPush;
        co_await push;
    }
    co_await _loadFromServer(restaurantPrefix());
    notify();
}

QCoro::Task<> TableController::_loadFromServer(QString prefix) {
    const qint64 generation = _saveGeneration;
    bool fromStore = false;
    try {
        const Response response = co_await _repository.getTableSettings();
        // An answer for the account signed in before is no answer for this one.
        if (restaurantPrefix() != prefix) co_return;
        if (_saveGeneration != generation) {
            notify();
            co_return;
        }
        if (!response.hasStatus(200) || response.body.is_null() ||
            (response.body.is_string() && response.body.get<std::string>().empty())) {
            floorDebug(QStringLiteral(
                "[TableController] Falha ao carregar do servidor, usando cache local"));
            fromStore = true;
        } else {
            const FloorSnapshot floor = TableSettingsDocument::read(
                response.body, storedFeesOfText(_repository.readText(_key(feesName))));
            // The first load since the program started: what this PC made and had not pushed
            // when it was closed comes back from the store, to be merged into the server's
            // floor, which holds everything else.
            if (!_floorPrefix && _repository.contains(_key(pendingName))) {
                _loadFromLocal();
                _baseline = std::make_unique<FloorSnapshot>(_snapshot());
            }
            // The answer may be the client's short-lived copy: it confirms nothing.
            const FloorMarks kept =
                _confirmations->noteRead(_tableValues(), floor.tables, std::nullopt, 0).kept;
            if (_pushedGeneration < _saveGeneration || !kept.isEmpty()) {
                // A change of this PC never reached the server (its push failed, or came before
                // this restaurant's floor had loaded), or what it made was overwritten since:
                // the server's floor must not replace it. The two are merged and pushed.
                _applyFloor(TableFloorMerge::merge(_baseline.get(), _snapshot(), floor, kept));
                _saveToLocal();
                _floorLoaded(prefix);
                _startPush();
                co_return;
            }
            _applyFloor(floor);
            _restoreSyncErrors();
            _clearFloorSyncErrors();
            _saveToLocal();
            _baseline = std::make_unique<FloorSnapshot>(floor);
            _floorLoaded(prefix);
            floorDebug(QStringLiteral("[TableController] Mesas carregadas do servidor: ") +
                       QString::number(_tableCount) + QStringLiteral(" mesas"));
        }
    } catch (const std::exception& e) {
        floorDebug(QStringLiteral("[TableController] Erro ao carregar do servidor: ") +
                   QString::fromUtf8(e.what()));
        fromStore = true;
    }
    if (fromStore) {
        _loadFromLocal();
        _floorLoaded(prefix);
    }
}
