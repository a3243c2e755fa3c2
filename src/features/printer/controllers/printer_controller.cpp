/*
 * Keeps the user's printer, print points and automation switches in memory, with a copy in the
 * repository's local store and another on the server. The start fills them from the local store
 * and then lets server answers replace them; a missing stored value or answer leaves what was
 * there. Edits that reach the server go the other way, memory and local store first and the
 * request last, so the screen does not wait for the network. A coroutine must not rely on
 * references into the lists after an await, because a server load can replace them meanwhile.
 */
#include "features/printer/controllers/printer_controller.h"

#include <QTimer>

#include "features/printer/controllers/print_transport.h"
#include "features/printer/controllers/tcp_connector.h"
#include "features/printer/domain/repositories/printer_repository.h"
#include "platform/printer_discovery.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"

PrinterController::PrinterController(PrinterRepository& repository, PrinterControllerDeps deps,
                                     PrinterControllerOptions options, QObject* parent)
    : Controller(parent), _repository(repository), _deps(std::move(deps)), _options(options) {}

PrinterController::~PrinterController() = default;

void PrinterController::onInit() {
    loadPrinters();
    loadPrintPoints();
    loadAutomationSettings();
    if (_deps.warnIfNeeded) {
        // The controller is the timer's context, so the call is dropped if the controller is
        // destroyed before the delay runs out.
        QTimer::singleShot(_options.availabilityWarningDelayMs, this, [this] {
            runDetached(_deps.warnIfNeeded(), QStringLiteral("aviso de impressoras"));
        });
    }
    if (_deps.afterStart) _deps.afterStart();
}

void PrinterController::onClose() {
    // deleteLater keeps the timer alive until the event loop runs again, so it is stopped first;
    // clearing the pointer makes a second onClose skip this part.
    if (_statusTimer) {
        _statusTimer->stop();
        _statusTimer->deleteLater();
        _statusTimer = nullptr;
    }
    if (_deps.onClose) _deps.onClose();
}

std::optional<bool> PrinterController::onlineStatus(const QString& id) const {
    const auto it = _onlineStatus.constFind(id);
    // A stored entry can itself hold no value, so callers cannot tell an id without an entry from
    // one whose status is unknown.
    return it == _onlineStatus.constEnd() ? std::nullopt : *it;
}

std::optional<SavedPrinter> PrinterController::defaultPrinter() const {
    for (const SavedPrinter& p : _printers) {
        if (p.isDefault) return p;
    }
    if (_printers.isEmpty()) return std::nullopt;
    return _printers.first();
}

// Gives the first match in list order and does not look at the point's enabled switch.
std::optional<QString> PrinterController::getPrintPointIdForProduct(qint64 productId) const {
    for (const PrintPointModel& point : _printPoints) {
        if (point.productIds.contains(productId)) return point.id;
    }
    return std::nullopt;
}

std::optional<QString> PrinterController::printPointName(const QString& printPointId) const {
    for (const PrintPointModel& point : _printPoints) {
        if (point.id == printPointId) return point.printerName;
    }
    return std::nullopt;
}

QString PrinterController::getRestaurantName() const {
    return _deps.restaurantName ? _deps.restaurantName() : QString();
}

// --- loading

void PrinterController::loadPrinters() {
    if (std::optional<QList<SavedPrinter>> stored = _repository.storedPrinters())
        _printers = std::move(*stored);
    notify();
    startStatusMonitor();
    runDetached(loadPrinterFromApi(), QStringLiteral("impressora do servidor"));
}

void PrinterController::loadPrintPoints() {
    if (std::optional<QList<PrintPointModel>> stored = _repository.storedPrintPoints())
        _printPoints = std::move(*stored);
    notify();
    runDetached(loadPrintPointsFromApi(), QStringLiteral("pontos de impressão do servidor"));
}

void PrinterController::loadAutomationSettings() {
    if (std::optional<PrintAutomationSettings> stored = _repository.storedAutomationSettings())
        _automationSettings = *stored;
}

QCoro::Task<> PrinterController::loadPrinterFromApi() {
    notify();
    std::optional<QList<SavedPrinter>> answered = co_await _repository.fetchUserPrinter();
    // An empty list is still an answer: it replaces the printers and the stored copy, while no
    // answer changes neither.
    if (answered) {
        for (SavedPrinter& p : *answered) p.isDefault = true;
        _printers = std::move(*answered);
        cacheToLocal();
        startStatusMonitor();
    }
    notify();
}

QCoro::Task<> PrinterController::loadPrintPointsFromApi() {
    std::optional<QList<PrintPointModel>> answered = co_await _repository.fetchPrintPoints();
    if (!answered) co_return;
    _printPoints = std::move(*answered);
    _repository.storePrintPoints(_printPoints);
    notify();
    // Started, not awaited: a load must not wait for the user to close the warning.
    if (_deps.warnIfNeeded)
        runDetached(_deps.warnIfNeeded(), QStringLiteral("aviso de impressoras"));
}

QCoro::Task<> PrinterController::loadAutomationSettingsFromApi() {
    if (std::optional<PrintAutomationSettings> answered =
            co_await _repository.fetchAutomationSettings()) {
        _automationSettings = *answered;
        _repository.storeAutomationSettings(_automationSettings);
    }
    notify();
}

QCoro::Task<> PrinterController::reloadFromServer() {
    // The lists and their stored copies are emptied before the fetches, so if the server gives no
    // answer the previous printers and points do not come back at the next start.
    _printers.clear();
    _printPoints.clear();
    _repository.storePrinters(_printers);
    _repository.removeStoredPrintPoints();
    notify();
    // Started together; each assigns its own list when its answer arrives.
    QCoro::Task<> printer = loadPrinterFromApi();
    QCoro::Task<> points = loadPrintPointsFromApi();
    QCoro::Task<> automation = loadAutomationSettingsFromApi();
    co_await std::move(printer);
    co_await std::move(points);
    co_await std::move(automation);
}

void PrinterController::cacheToLocal() {
    _repository.storePrinters(_printers);
}

// --- editing

QCoro::Task<> PrinterController::savePrinter(SavedPrinter printer, QString logMessage) {
    AppLogger::instance().log(LogCategory::print, logMessage,
                              printer.name + QStringLiteral(" (") +
                                  connectionTypeName(printer.connectionType) + QLatin1Char(')'));
    printer.isDefault = true;
    // A user has one printer: adding replaces the one there was.
    _printers = {printer};
    cacheToLocal();
    notify();
    startStatusMonitor();
    co_await _repository.saveUserPrinter(std::move(printer));
}

QCoro::Task<> PrinterController::addPrinter(SavedPrinter printer) {
    co_await savePrinter(std::move(printer), QStringLiteral("Impressora adicionada"));
}

QCoro::Task<> PrinterController::updatePrinter(SavedPrinter printer) {
    co_await savePrinter(std::move(printer), QStringLiteral("Impressora atualizada"));
}

QCoro::Task<> PrinterController::deletePrinter(QString id) {
    AppLogger::instance().log(LogCategory::print, QStringLiteral("Impressora removida"),
                              QStringLiteral("id: ") + id);
    // The id serves only the log: with one printer per user the whole list goes, and the server
    // request names no printer.
    _printers.clear();
    cacheToLocal();
    notify();
    startStatusMonitor();
    co_await _repository.deleteUserPrinter();
}

// Marks every printer in the list and stays local: no server request follows.
void PrinterController::setDefaultPrinter() {
    for (SavedPrinter& p : _printers) p.isDefault = true;
    cacheToLocal();
    notify();
}

QCoro::Task<> PrinterController::togglePrinterEnabled(QString id) {
    const auto it = std::find_if(_printers.begin(), _printers.end(),
                                 [&id](const SavedPrinter& p) { return p.id == id; });
    if (it == _printers.end()) co_return;
    it->enabled = !it->enabled;
    // The request works from a copy in the coroutine's own frame, as the list may be replaced
    // while it runs and the iterator would then dangle.
    const SavedPrinter changed = *it;
    cacheToLocal();
    co_await _repository.saveUserPrinter(changed);
    notify();
}

QCoro::Task<> PrinterController::updateAutomationSettings(PrintAutomationSettings settings) {
    _automationSettings = settings;
    _repository.storeAutomationSettings(settings);
    // The switches show their new state before the server has answered.
    Q_EMIT changed();
    co_await _repository.saveAutomationSettings(std::move(settings));
}

QCoro::Task<> PrinterController::savePrintPoints() {
    _repository.storePrintPoints(_printPoints);
    // The whole list goes out each time, so an edit of one point also sends the others as this PC
    // knows them.
    co_await _repository.savePrintPoints(_printPoints);
}

QCoro::Task<> PrinterController::addPrintPoint(PrintPointModel point) {
    _printPoints.append(std::move(point));
    notify();
    co_await savePrintPoints();
}

QCoro::Task<> PrinterController::updatePrintPoint(PrintPointModel point) {
    for (PrintPointModel& existing : _printPoints) {
        if (existing.id != point.id) continue;
        existing = std::move(point);
        notify();
        co_await savePrintPoints();
        // Leaving at once matters: the list may have been replaced during the await, which would
        // invalidate the loop and its reference. An unknown id runs through the loop with nothing
        // changed or saved.
        co_return;
    }
}

QCoro::Task<> PrinterController::deletePrintPoint(QString id) {
    // An id that matches no point removes nothing, yet the list is still announced and saved.
    _printPoints.removeIf([&id](const PrintPointModel& p) { return p.id == id; });
    notify();
    co_await savePrintPoints();
}

QCoro::Task<> PrinterController::togglePrintPointEnabled(QString id) {
    for (PrintPointModel& point : _printPoints) {
        if (point.id != id) continue;
        point = point.copyWith(!point.enabled);
        notify();
        co_await savePrintPoints();
        // As in updatePrintPoint, the loop must not go on after the await.
        co_return;
    }
}

// One pass takes the product out of every other point and adds it to the chosen one. With product
// 7 in point A and B chosen, A loses 7, B gains it, and a single save follows. No id, or one that
// matches no point, just removes the product from the points that held it.
QCoro::Task<> PrinterController::assignProductToPrintPoint(qint64 productId,
                                                           std::optional<QString> printPointId) {
    bool replaced = false;
    for (PrintPointModel& point : _printPoints) {
        const bool held = point.productIds.contains(productId);
        const bool target = printPointId && point.id == *printPointId;
        if (held && !target) {
            QList<qint64> ids = point.productIds;
            ids.removeOne(productId);
            point = point.copyWith(std::nullopt, std::move(ids));
            replaced = true;
        } else if (target && !held) {
            QList<qint64> ids = point.productIds;
            ids.append(productId);
            point = point.copyWith(std::nullopt, std::move(ids));
            replaced = true;
        }
    }
    // Nothing was replaced when the product is already where it should be, so choosing the same
    // point again costs no request.
    if (!replaced) co_return;
    notify();
    co_await savePrintPoints();
}
