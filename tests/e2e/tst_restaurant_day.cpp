#include <QtTest>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>

#include "app/my_app.h"
#include "e2e/e2e_helpers.h"
#include "e2e/restaurant_day_printing.h"
#include "e2e/restaurant_day_reports.h"
#include "e2e/restaurant_day_shift.h"
#include "e2e/restaurant_day_tables.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_fechamento_resumo.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/models/order_model.h"
#include "features/order/domain/models/order_status.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/domain/models/table_order_data.h"
#include "features/table/domain/models/table_order_item.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "support/child_process.h"
#include "support/double_control.h"
#include "support/double_program.h"
#include "support/live_objects.h"
#include "support/print_listener.h"
#include "support/private_cupsd.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"

namespace RestaurantDay {

namespace {

// The sanitized build on two busy cores: the windows come to rest well within it, or never.
constexpr int restBudgetMs = 90'000;

// The day's plan: the counter's sales, shared out between the two PCs, and the drawer.
constexpr int counterSales = 200;
constexpr qint64 openingFloat = 20'000;
constexpr int tableCount = 40;
// One write in fifty reaches the platform and its answer is lost.
constexpr int loseEveryNthWrite = 50;
constexpr qint64 outageMs = 30'000;
// The moment the day begins on the clock both PCs read.
const QDateTime dayStart{QDate(2024, 5, 10), QTime(8, 0)};
// Between two sales at one PC's counter: a hundred of them make the twelve hours.
constexpr qint64 saleGapMs = 420'000;
// The platform's orders of the day, a few arriving between two of this PC's sales; one in thirty
// is cancelled.
constexpr int platformOrders = 300;
constexpr qint64 firstPlatformOrder = 20'001;

// The second PC's part: what its process is told in its environment.
const char* const roleVariable = "QUELLIX_DAY_ROLE";
const char* const secondPcRole = "second-pc";
const char* const firstSaleVariable = "QUELLIX_DAY_FIRST_SALE";
const char* const lastSaleVariable = "QUELLIX_DAY_LAST_SALE";
const char* const reportVariable = "QUELLIX_DAY_REPORT";
const char* const clockVariable = "QUELLIX_DAY_CLOCK";
// The sales of its afternoon after which the second PC walks the floor's road.
constexpr int roadAfterSales = 25;
// The rounds the first PC serves on the road's tables while the second walks it, at most.
constexpr int roadRounds = 12;
// The second PC's own printer is a raw queue of the spooler.
const QString secondCounterQueue = QStringLiteral("balcao2");
// The platform's print jobs of its orders, numbered from here.
constexpr qint64 firstPlatformJob = 30'001;
// Jobs of the shared print queue put in at midday, and how long the counter's printer is off.
constexpr int queuedJobs = 24;
constexpr qint64 printerOffMs = 600'000;

// An amount as the receipts write it: "49,29".
QString moneyText(qint64 amount) {
    return QString::number(money(amount), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Timers a PC may hold in the evening beyond those of its morning.
constexpr int timerSlack = 10;

// What a program holds, as the second PC's report carries it to the first.
Json heldJson(const LiveObjects::Count& count) {
    Json byClass = Json::object();
    for (auto it = count.timersByClass.cbegin(); it != count.timersByClass.cend(); ++it)
        byClass[it.key().toStdString()] = it.value();
    Json objectsByClass = Json::object();
    for (auto it = count.objectsByClass.cbegin(); it != count.objectsByClass.cend(); ++it)
        objectsByClass[it.key().toStdString()] = it.value();
    return Json{{"objects", count.objects},
                {"timers", count.timers},
                {"by_class", byClass},
                {"objects_by_class", objectsByClass}};
}

LiveObjects::Count heldOf(const Json& json) {
    LiveObjects::Count count;
    if (!json.is_object()) return count;
    count.objects = json.value("objects", 0);
    count.timers = json.value("timers", 0);
    if (const auto it = json.find("by_class"); it != json.end() && it->is_object())
        for (const auto& [name, timers] : it->items())
            count.timersByClass[QString::fromStdString(name)] = timers.get<int>();
    if (const auto it = json.find("objects_by_class"); it != json.end() && it->is_object())
        for (const auto& [name, objects] : it->items())
            count.objectsByClass[QString::fromStdString(name)] = objects.get<int>();
    return count;
}

// The errors a log holds: its lines at the error level.
QStringList errorLines(const QString& logPath) {
    QStringList errors;
    for (const QString& line : readLines(logPath))
        if (line.contains(QStringLiteral(" ERROR "))) errors.append(line);
    return errors;
}

// An error line that one of the day's faults explains: an answer lost after the write reached
// the platform, the platform out, the counter's printer off.
bool causedByTheDaysFaults(const QString& line) {
    static const QStringList causes{QStringLiteral("sem internet"), QStringLiteral("| 503"),
                                    QStringLiteral("reenvie pela mesa"),
                                    QStringLiteral("failed due to internet connection"),
                                    QStringLiteral("status=503"), QStringLiteral("status: 503"),
                                    QStringLiteral("status: 1"), QStringLiteral("Conexão recusada"),
                                    // The outage's own answer, as a refused status move logs it.
                                    QStringLiteral("| Serviço indisponível")};
    for (const QString& cause : causes)
        if (line.contains(cause)) return true;
    return false;
}

// Sales n of [first, last) that fall to the PC of this parity.
QList<int> salesOf(int first, int last, int parity) {
    QList<int> mine;
    for (int n = first; n < last; ++n)
        if (n % 2 == parity) mine.append(n);
    return mine;
}

// Brings the program of this process up in `home` and signed in as the owner: by the sign-in
// screen the first time, by the token it kept after a restart. Null when it did not come up.
std::unique_ptr<MyApp> bringUp(const QString& home) {
    E2e::useHome(home);
    std::unique_ptr<MyApp> window = E2e::startProgram(home);
    if (!window || !QTest::qWaitForWindowExposed(window.get())) return nullptr;
    const auto settled = [&window] {
        const QString route = window->navigator().currentRoute();
        return route == QStringLiteral("/sign-in") || route == QStringLiteral("/");
    };
    if (!E2e::holdsWithin(settled, restBudgetMs)) return nullptr;
    if (window->navigator().currentRoute() == QStringLiteral("/sign-in") &&
        !E2e::signInAsOwner(*window, restBudgetMs))
        return nullptr;
    if (!E2e::restsWithin(*window, restBudgetMs)) return nullptr;
    return window;
}

// The step after `status` of the day's order `id`: one in ten goes through the kitchen and the
// courier's hands on the board, the others are delivered once confirmed (the status moves are
// most of the day's cost); one in thirty is cancelled.
std::optional<OrderStatus> nextStepOf(qint64 id, OrderStatus status) {
    switch (status) {
        case OrderStatus::pending:
            return OrderStatus::confirmed;
        case OrderStatus::confirmed:
            if (id % 30 == 0) return OrderStatus::canceled;
            return id % 20 == 5 || id % 20 == 12 ? OrderStatus::processing : OrderStatus::delivered;
        case OrderStatus::processing:
            return OrderStatus::handover;
        case OrderStatus::handover:
            return OrderStatus::delivered;
        default:
            return std::nullopt;
    }
}

// The board's round on this PC: its poll brings the running orders in, and each of the day's
// orders of this PC's share (those whose number has that parity; all of them without one) moves
// a step as the staff moves it: confirmed, in the kitchen, handed to the restaurant's own
// courier, delivered. Each PC moves its own share, so no move is made twice by the two.
void moveTheBoard(std::optional<int> parity) {
    OrderController& board = Get::find<OrderController>();
    awaitTask(board.getCurrentOrders());
    if (!board.currentOrderList()) return;
    QList<qint64> ids;
    for (const OrderModel& order : *board.currentOrderList())
        if (order.id && *order.id >= firstPlatformOrder && (!parity || *order.id % 2 == *parity))
            ids.append(*order.id);
    for (const qint64 id : ids) {
        // The staff moves a card as the board shows it when the hand reaches it: the refresh
        // after each move brings the other PC's moves in, and a card it moved meanwhile is not
        // moved again from the round's first look.
        if (!board.currentOrderList()) return;
        const auto& shown = *board.currentOrderList();
        const auto card = std::find_if(shown.begin(), shown.end(),
                                       [id](const OrderModel& o) { return o.id == id; });
        if (card == shown.end()) continue;
        if (!card->orderStatus || !card->orderStatus->known()) continue;
        const std::optional<OrderStatus> next = nextStepOf(id, *card->orderStatus->known());
        if (!next) continue;
        OrderController::StatusChange change;
        change.popOnComplete = false;
        if (*next == OrderStatus::canceled) change.reason = QStringLiteral("Cliente desistiu");
        // A move whose answer was lost is seen at the next poll, moved or not.
        awaitTask(board.updateOrderStatus(id, *next, change));
    }
}

// The counter's share of one PC between two moments of the day: empty when every sale, table
// line and movement booked, else what did not.
QString runCounter(const QList<int>& sales, const QList<MenuItem>& menu,
                   const std::optional<CreditAccountCustomer>& customer, Booked& booked) {
    if (menu.isEmpty()) return QStringLiteral("no menu");
    for (const int n : sales) {
        Clock::advance(saleGapMs);
        if (!ringUpSale(n, menu, customer, booked))
            return QStringLiteral("sale %1 did not book: %2")
                .arg(n)
                .arg(Get::find<CaixaController>().erro().value_or(QString()));
        // The floor between sales: each PC serves its own half of the tables but the last two,
        // kept for a line moved in the evening, and both serve the first three, where two
        // waiters touch one table.
        if (n % 4 == 1 || n % 4 == 0) {
            const qint64 table = n % 12 < 2 ? 1 + (n / 12) % 3 : 1 + (n / 4) % 18 + (n % 2) * 20;
            const QString mark = QStringLiteral("linha %1").arg(n);
            QString refused;
            if (!serveTable(table, menu, n, mark, (n / 4) % 3 != 2, booked, &refused))
                return QStringLiteral("line %1 not on table %2 %3").arg(n).arg(table).arg(refused);
        }
        if (betweenSales() && !betweenSales()())
            return QStringLiteral("the platform's orders stopped after sale %1").arg(n);
        // Every twenty-fifth sale the drawer moves: change brought in, a deposit taken out.
        if (n % 25 == 10 && !moveCash(true, 5'000, QStringLiteral("Reforço de troco"), booked))
            return QStringLiteral("top-up after sale %1 not booked").arg(n);
        if (n % 25 == 20 && !moveCash(false, 7'550, QStringLiteral("Depósito bancário"), booked))
            return QStringLiteral("withdrawal after sale %1 not booked").arg(n);
    }
    return {};
}

// The second PC's process: its program in its own home, its share of the counter, what it booked
// written to the report file.
int runSecondPc() {
    const QString home = QDir::homePath();
    Clock::set(QDateTime::fromString(qEnvironmentVariable(clockVariable), Qt::ISODateWithMs));
    std::unique_ptr<MyApp> window = bringUp(home);
    if (!window) return 3;
    const qint64 residentAtStart = residentKiB();
    const LiveObjects::Count heldAtStart = LiveObjects::count();
    // Its printer is a raw queue on the spooler, set up as the printer form saves it.
    const SavedPrinter counter{.id = QStringLiteral("balcao2"),
                               .name = QStringLiteral("Balcão 2"),
                               .connectionType = PrinterConnectionType::windows,
                               .address = secondCounterQueue,
                               .port = QString(),
                               .paperSize = QStringLiteral("80mm"),
                               .beepOnPrint = false,
                               .isDefault = true};
    awaitTask(Get::find<PrinterController>().updatePrinter(counter));
    CaixaController& caixa = Get::find<CaixaController>();
    // The register was opened on the first PC: this one finds it open.
    if (!E2e::holdsWithin(
            [&caixa] {
                awaitTask(caixa.verificarCaixaAtivo());
                return caixa.caixaAtivo().has_value();
            },
            restBudgetMs))
        return 4;
    TableController& tables = Get::find<TableController>();
    if (!E2e::holdsWithin(
            [&tables] {
                awaitTask(tables.loadTablesForCurrentRestaurant());
                return tables.tables().size() == tableCount;
            },
            restBudgetMs))
        return 7;
    // Up and at the register: the first PC may let the platform's faults begin.
    QFile ready(qEnvironmentVariable(reportVariable) + QStringLiteral(".ready"));
    if (!ready.open(QIODevice::WriteOnly)) return 5;
    ready.close();
    Booked booked;
    const bool afternoon = qEnvironmentVariableIntValue(firstSaleVariable) > 0;
    // Its board moves the odd share of the platform's orders between two of its sales; halfway
    // through the afternoon its waiter walks the floor's road while the first PC serves rounds
    // on the same tables, told by the files beside the report.
    QString roadFailure;
    int salesDone = 0;
    betweenSales() = [&] {
        moveTheBoard(1);
        if (!afternoon || ++salesDone != roadAfterSales) return true;
        const QString road = qEnvironmentVariable(reportVariable) + QStringLiteral(".road");
        QFile started(road);
        if (!started.open(QIODevice::WriteOnly)) return false;
        started.close();
        // The road waits for the first PC's first round on its tables, however fast each PC
        // runs: the two meet on the tables by events, not by the builds' speeds.
        const QString met = road + QStringLiteral("met");
        if (!QTest::qWaitFor([&met] { return QFile::exists(met); }, restBudgetMs)) {
            roadFailure = QStringLiteral("no round of the first PC came to the road's tables");
            return false;
        }
        roadFailure = walkTheFloorOnSecondPc(*window, booked);
        QFile walked(road + QStringLiteral("done"));
        if (!walked.open(QIODevice::WriteOnly)) return false;
        walked.close();
        return roadFailure.isEmpty();
    };
    const QList<int> sales = salesOf(qEnvironmentVariableIntValue(firstSaleVariable),
                                     qEnvironmentVariableIntValue(lastSaleVariable), 1);
    QString failure = runCounter(sales, counterMenu(), creditCustomer(), booked);
    if (!roadFailure.isEmpty()) failure = roadFailure;
    if (failure.isEmpty() && afternoon && salesDone < roadAfterSales)
        failure = QStringLiteral("the road was never walked");
    const bool done = failure.isEmpty();
    awaitTask(tables.waitForPendingPush());
    const LiveObjects::Count heldAtEnd = LiveObjects::count();
    const QString left = E2e::closeProgram(*window, restBudgetMs);
    const Json report{{"booked", booked.toJson()},
                      {"done", done},
                      {"failure", failure.toStdString()},
                      {"requests_left", left.toStdString()},
                      {"resident_kib_start", residentAtStart},
                      {"resident_kib_end", residentKiB()},
                      {"held_at_start", heldJson(heldAtStart)},
                      {"held_at_end", heldJson(heldAtEnd)},
                      {"clock", Clock::now().toString(Qt::ISODateWithMs).toStdString()},
                      {"errors", Json::array()}};
    Json errors = Json::array();
    for (const QString& line : errorLines(AppLogger::instance().logFilePath()))
        errors.push_back(line.toStdString());
    Json written = report;
    written["errors"] = errors;
    QFile file(qEnvironmentVariable(reportVariable));
    if (!file.open(QIODevice::WriteOnly)) return 5;
    file.write(QByteArray::fromStdString(written.dump(2)));
    file.close();
    window.reset();
    return done && left.isEmpty() ? 0 : 6;
}

}  // namespace

// A restaurant's whole day against one standalone double: two PCs (this process and a second
// one, restarted at midday with its folders kept) sell at the counter into one register while the
// platform loses answers and goes out for a while; in the evening the closing counts, per payment
// method and to the cent, what the day booked, as the platform's ledger holds it.
class TestRestaurantDay : public QObject {
    Q_OBJECT

    QTemporaryDir _homeA;
    QTemporaryDir _homeB;
    std::unique_ptr<DoubleProgram> _backend;
    std::unique_ptr<DoubleControl> _platform;
    PrintListener _printer;
    PrintListener _kitchen;
    PrintListener _bar;
    PrintListener _secondCounter;
    // While the counter's printer is off the platform puts no print job of its orders in.
    bool _printerOff = false;
    int _platformJobs = 0;
    PrivateCupsd _cups;
    Json _jobsAtEvening;
    QString _failure;
    int _platformOrdersSent = 0;
    QStringList _errors;
    QList<MenuItem> _menu;
    std::optional<CreditAccountCustomer> _creditCustomer;
    std::unique_ptr<MyApp> _window;
    Booked _bookedA;
    Booked _bookedB;
    QStringList _secondPcErrors;
    qint64 _residentMorning = 0;
    qint64 _creditDebtMorning = 0;
    qint64 _residentEvening = 0;
    QList<qint64> _secondPcResident;
    LiveObjects::Count _heldMorning;
    LiveObjects::Count _heldEvening;
    // What each run of the second PC's program held after its start and at its end.
    QList<std::pair<LiveObjects::Count, LiveObjects::Count>> _secondPcHeld;
    QDateTime _outageEnds;
    bool _outageDone = false;
    std::unique_ptr<QProcess> _secondPc;
    QString _secondPcReport;
    QString _secondPcClock;
    QList<qint64> _tableBills;

    // Starts the second PC's program on sales [first, last), its clock where this one's is.
    void startSecondPc(int first, int last) {
        _secondPc = std::make_unique<QProcess>();
        _secondPcReport = _homeB.filePath(QStringLiteral("report-%1.json").arg(first));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(roleVariable), QString::fromLatin1(secondPcRole));
        env.insert(QString::fromLatin1(firstSaleVariable), QString::number(first));
        env.insert(QString::fromLatin1(lastSaleVariable), QString::number(last));
        env.insert(QString::fromLatin1(reportVariable), _secondPcReport);
        // A millisecond apart for the whole day: two PCs' clocks never agree to the millisecond,
        // and a counter sale's description is the millisecond it was registered in.
        env.insert(
            QString::fromLatin1(clockVariable),
            (_secondPcClock.isEmpty() ? Clock::now().addMSecs(saleGapMs / 2 + 1)
                                      : QDateTime::fromString(_secondPcClock, Qt::ISODateWithMs))
                .toString(Qt::ISODateWithMs));
        env.insert(QStringLiteral("HOME"), _homeB.path());
        env.insert(QStringLiteral("QUELLIX_BASE_URL"), _backend->baseUrl());
        _secondPc->setProcessEnvironment(env);
        _secondPc->setProcessChannelMode(QProcess::MergedChannels);
        ChildProcess::endsWithTest(*_secondPc);
        _secondPc->start(QCoreApplication::applicationFilePath(), {});
    }

    // Waits for the second PC's program to end and takes in what it booked; false when it did
    // not end well.
    bool secondPcEnded() {
        if (!EventLoop::waitUntil([this] { return _secondPc->state() == QProcess::NotRunning; },
                                  240'000)) {
            // Printed directly: Qt Test drops messages once the day has written its 2,000th.
            std::fprintf(stdout, "day: second PC still running: %s\n",
                         _secondPc->readAll().right(4000).constData());
            return false;
        }
        const QByteArray output = _secondPc->readAll();
        QFile file(_secondPcReport);
        const Json report = file.open(QIODevice::ReadOnly)
                                ? Json::parse(file.readAll().toStdString(), nullptr, false)
                                : Json();
        if (!report.is_object() || _secondPc->exitCode() != 0) {
            std::fprintf(stdout, "day: second PC ended with %d (%s): %s\n", _secondPc->exitCode(),
                  report.is_object() ? report.value("failure", std::string()).c_str() : "",
                  output.right(4000).constData());
            return false;
        }
        _bookedB.add(Booked::fromJson(report["booked"]));
        for (const Json& line : report["errors"])
            _secondPcErrors.append(QString::fromStdString(line.get<std::string>()));
        _secondPcResident << report.value("resident_kib_start", qint64(0))
                          << report.value("resident_kib_end", qint64(0));
        _secondPcHeld.append({heldOf(report["held_at_start"]), heldOf(report["held_at_end"])});
        _secondPcClock = QString::fromStdString(report.value("clock", std::string()));
        return true;
    }

    // This PC's counter over those sales; false with the reason in _failure.
    bool sell(const QList<int>& sales) {
        _failure.clear();
        const QString failure = runCounter(sales, _menu, _creditCustomer, _bookedA);
        if (!failure.isEmpty())
            _failure = _failure.isEmpty() ? failure : failure + QStringLiteral(": ") + _failure;
        return failure.isEmpty();
    }

    // The platform's orders between two sales: `arriving` new ones reach the platform, with a
    // print job each, and this PC's board moves its share a step. False when the platform did not
    // take them.
    bool platformOrdersMove(int arriving) {
        Json orders = Json::array();
        for (int k = 0; k < arriving && _platformOrdersSent < platformOrders; ++k) {
            const qint64 id = firstPlatformOrder + _platformOrdersSent++;
            const std::string at =
                Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
            // A dish of the kitchen and a drink of the bar.
            const MenuItem& dish = _menu.at((2 * id) % _menu.size());
            const MenuItem& drink = _menu.at((2 * id + 1) % _menu.size());
            const Json lines = Json::array(
                {platformLine(id * 10 + 1, id, dish), platformLine(id * 10 + 2, id, drink)});
            orders.push_back(
                Json{{"id", id},
                     {"order_amount", money(cents(dish.price) + cents(drink.price) + 700)},
                     {"details", lines},
                     {"coupon_discount_amount", 0},
                     {"payment_status", "paid"},
                     {"order_status", "pending"},
                     {"total_tax_amount", 0},
                     {"payment_method", "digital_payment"},
                     {"order_type", "delivery"},
                     {"created_via", "catalog_online"},
                     {"created_at", at},
                     {"updated_at", at},
                     {"delivery_charge", 7.0},
                     {"pending", at},
                     {"details_count", 2},
                     {"processing_time", 25},
                     {"restaurant_name", "Cantina da Maria"}});
        }
        if (!orders.empty() && !_platform->addToState(QStringLiteral("orders"), orders))
            return false;
        // The platform asks the restaurant's PCs to print each order that arrived, one job each
        // for whichever PC claims it first.
        Json jobs = Json::array();
        for (const Json& order : orders) {
            if (_printerOff) continue;
            jobs.push_back(Json{{"id", firstPlatformJob + _platformJobs++},
                                {"job_type", "order"},
                                {"status", "pending"},
                                {"order_id", order["id"]},
                                {"creator_name", "Plataforma"}});
        }
        if (!jobs.empty() && !_platform->addToState(QStringLiteral("print_queue/jobs"), jobs))
            return false;
        // This PC's share of the board: the orders of even number (the other PC moves the odd).
        moveTheBoard(0);
        return true;
    }

    // The day's platform orders are all through by the evening: the board keeps moving them
    // until none runs; false when some are still running after many polls.
    bool platformOrdersEnded() {
        for (int poll = 0; poll < 40; ++poll) {
            // The other PC is closed by now: this one ends its share as well, a minute on, so
            // the board looks again instead of being served what it saw before the other PC's
            // last moves.
            Clock::advance(60'000);
            moveTheBoard(std::nullopt);
            const auto& running = Get::find<OrderController>().currentOrderList();
            const bool ours =
                running && std::any_of(running->begin(), running->end(), [](const OrderModel& o) {
                    return o.id && *o.id >= firstPlatformOrder && o.orderStatus &&
                           nextStepOf(*o.id,
                                      o.orderStatus->known().value_or(OrderStatus::delivered));
                });
            if (!ours) return true;
        }
        QMap<QString, int> statuses;
        for (const Json& order : _platform->state(QStringLiteral("orders")))
            if (order.value("id", qint64(0)) >= firstPlatformOrder)
                ++statuses[QString::fromStdString(order.value("order_status", std::string()))];
        QStringList seen;
        for (auto it = statuses.begin(); it != statuses.end(); ++it)
            seen << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        _failure = QStringLiteral("platform orders still running in the evening: ") +
                   seen.join(QStringLiteral(", "));
        return false;
    }

    // Reprints of sales already made, jobs [first, last) of the day's queue, one each.
    bool queueReprints(int first, int last) {
        const Json placed = _platform->state(QStringLiteral("placed_orders"));
        if (!placed.is_object() || placed.size() < size_t(last)) return false;
        Json jobs = Json::array();
        int k = 0;
        for (auto it = placed.begin(); it != placed.end() && k < last; ++it, ++k) {
            if (k < first) continue;
            jobs.push_back(Json{{"id", 9001 + k},
                                {"job_type", "reimpressao"},
                                {"status", "pending"},
                                {"order_id", std::stoll(it.key())},
                                {"creator_name", "Maria"}});
        }
        return _platform->addToState(QStringLiteral("print_queue/jobs"), jobs);
    }

    // Each job of the queue not yet ended, as the platform holds it.
    QString jobsText() {
        QStringList jobs;
        for (const Json& job : _platform->state(QStringLiteral("print_queue/jobs")))
            if (job.value("status", std::string()) != "done" &&
                job.value("status", std::string()) != "failed")
                jobs << QString::fromStdString(job.dump());
        return jobs.join(QStringLiteral(", "));
    }

    // The queue's jobs not yet printed or failed.
    int jobsStillOpen() {
        int open = 0;
        const Json jobs = _platform->state(QStringLiteral("print_queue/jobs"));
        for (const Json& job : jobs)
            if (job.value("status", std::string()) == "pending" ||
                job.value("status", std::string()) == "claimed")
                ++open;
        return jobs.is_array() ? open : -1;
    }

    // Whether every job of the queue ended within the wait, looked at every quarter second: the
    // PCs poll the queue every few seconds.
    bool jobsAllEnded() {
        const QDeadlineTimer deadline(restBudgetMs);
        while (jobsStillOpen() != 0) {
            if (deadline.hasExpired()) return false;
            QTest::qWait(250);
        }
        return true;
    }

    // The TOTAL line, its blanks closed up, of the bill this PC's printer received for a table;
    // empty when none came within the wait.
    QString billTotal(qint64 table) {
        const QRegularExpression title(QStringLiteral("MESA %1(?!\\d)").arg(table));
        QString total;
        E2e::holdsWithin(
            [&] {
                for (const QByteArray& job : _printer.jobs()) {
                    const QString text = QString::fromLatin1(job);
                    if (!text.contains(title)) continue;
                    for (const QString& line : text.split(QLatin1Char('\n')))
                        if (line.trimmed().startsWith(QStringLiteral("TOTAL")))
                            total = line.simplified();
                }
                return !total.isEmpty();
            },
            restBudgetMs);
        return total;
    }

    // While the second PC walks the floor's road, this PC's waiter puts rounds on its tables, one
    // after the other, until the road is walked; true when none was due or each was served.
    int _roadRounds = 0;
    bool serveWhileTheRoadIsWalked() {
        const QString road = _secondPcReport + QStringLiteral(".road");
        while (_roadRounds < roadRounds && QFile::exists(road) &&
               !QFile::exists(road + QStringLiteral("done"))) {
            const int n = 1000 + _roadRounds;
            const qint64 table = roadTables[_roadRounds % std::size(roadTables)];
            QString refused;
            if (!serveTable(table, _menu, n, QStringLiteral("linha %1").arg(n),
                            _roadRounds % 2 == 0, _bookedA, &refused)) {
                _failure =
                    QStringLiteral("round %1 not on table %2 %3").arg(n).arg(table).arg(refused);
                return false;
            }
            if (++_roadRounds == 1) {
                QFile met(road + QStringLiteral("met"));
                if (!met.open(QIODevice::WriteOnly)) return false;
                met.close();
            }
            Clock::advance(30'000);
        }
        return true;
    }

    // Once its own sales are done, this PC keeps serving the road's tables until the second PC
    // has walked it; false when it never did.
    bool theRoadWalked() {
        const QString walked = _secondPcReport + QStringLiteral(".roaddone");
        const QDeadlineTimer deadline(240'000);
        while (!QFile::exists(walked)) {
            if (deadline.hasExpired() || _secondPc->state() == QProcess::NotRunning) {
                if (QFile::exists(walked)) break;
                _failure = QStringLiteral("the second PC never walked the floor's road");
                return false;
            }
            if (!serveWhileTheRoadIsWalked()) return false;
            Clock::advance(60'000);
            QTest::qWait(250);
        }
        if (_roadRounds == 0) {
            _failure = QStringLiteral("no round of this PC met the road");
            return false;
        }
        return true;
    }

    // The outage lasts its thirty seconds on the clock of this PC.
    void endOutageWhenDue() {
        if (_outageEnds.isValid() && !_outageDone && Clock::now() >= _outageEnds) {
            _platform->setFaults(Json{{"outage", false}});
            _outageDone = true;
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_homeA.isValid() && _homeB.isValid());
        QVERIFY(_printer.listen());
        QVERIFY(_kitchen.listen());
        QVERIFY(_bar.listen());
        QVERIFY(_secondCounter.listen());
        QVERIFY2(_cups.start(), qPrintable(_cups.errorText()));
        QVERIFY2(_cups.addRawSocketQueue(kitchenPointQueue, _kitchen.port()),
                 qPrintable(_cups.errorText()));
        QVERIFY2(_cups.addRawSocketQueue(secondCounterQueue, _secondCounter.port()),
                 qPrintable(_cups.errorText()));
        qputenv("CUPS_SERVER", _cups.server().toUtf8());
        _backend = std::make_unique<DoubleProgram>();
        _backend->setStartTime(dayStart);
        _backend->setRequestLog(_homeA.filePath(QStringLiteral("requests.log")));
        QVERIFY2(_backend->start(), qPrintable(_backend->error()));
        _platform = std::make_unique<DoubleControl>(_backend->baseUrl());
        qputenv("QUELLIX_BASE_URL", _backend->baseUrl().toUtf8());
        Clock::set(dayStart);
        _window = bringUp(_homeA.path());
        QVERIFY(_window);
    }

    void cleanupTestCase() {
        if (_secondPc && _secondPc->state() != QProcess::NotRunning) _secondPc->kill();
        if (_window) {
            const QString left = E2e::closeProgram(*_window, TestWaits::limitMs);
            QVERIFY2(left.isEmpty(), qPrintable(left));
        }
        _window.reset();
        Clock::reset();
        _backend.reset();
    }

    // The owner opens the register with its float; the restaurant's printer is on the network
    // and prints two copies of each receipt; the kitchen and the bar are print points.
    void morning() {
        const SavedPrinter printer{.id = QStringLiteral("balcao"),
                                   .name = QStringLiteral("Balcão"),
                                   .connectionType = PrinterConnectionType::wifi,
                                   .address = QStringLiteral("127.0.0.1"),
                                   .port = QString::number(_printer.port()),
                                   .paperSize = QStringLiteral("80mm"),
                                   .beepOnPrint = false,
                                   .isDefault = true,
                                   .viasImpressao = 2};
        awaitTask(Get::find<PrinterController>().updatePrinter(printer));
        _menu = counterMenu();
        QVERIFY(!_menu.isEmpty());
        QVERIFY(setUpPrintPoints(_menu, _bar.port()));
        CaixaController& caixa = Get::find<CaixaController>();
        awaitTask(caixa.verificarCaixaAtivo());
        QVERIFY(!caixa.caixaAtivo());
        QVERIFY(awaitTask(caixa.abrirCaixa(money(openingFloat))));
        QVERIFY(caixa.caixaAtivo());
        // Forty tables on the floor, made on this PC before the other one starts.
        TableController& tables = Get::find<TableController>();
        awaitTask(tables.loadTablesForCurrentRestaurant());
        if (!tables.tablesEnabled()) awaitTask(tables.toggleTablesEnabled(true));
        if (tables.tables().size() < tableCount) awaitTask(tables.addTableRange(1, tableCount));
        QCOMPARE(tables.tables().size(), qsizetype(tableCount));
        QVERIFY(serviceFeeSet());
        awaitTask(tables.waitForPendingPush());
        // The cashier's screen stands on this PC all day.
        Navigation::toNamed(RouteHelper::caixa);
        QVERIFY(E2e::restsWithin(*_window, restBudgetMs));
        _creditCustomer = creditCustomer();
        QVERIFY(_creditCustomer && _creditCustomer->totalDivida);
        _creditDebtMorning = cents(*_creditCustomer->totalDivida);
        _residentMorning = residentKiB();
        _heldMorning = LiveObjects::count();
    }

    // The counter, on both PCs at once: the morning, the second PC's restart at midday, the
    // afternoon. One write in fifty loses its answer, and the platform goes out for thirty
    // seconds during the morning.
    void theCounterAllDay() {
        const int midday = counterSales / 2;
        startSecondPc(0, midday);
        // The faults begin once both PCs are signed in and at the register.
        QVERIFY2(QTest::qWaitFor([this] { return QFile::exists(_secondPcReport + ".ready"); },
                                 restBudgetMs),
                 _secondPc->readAll().right(4000).constData());
        QVERIFY(_platform->setFaults(Json{{"lose_every_nth_write", loseEveryNthWrite}}));
        betweenPresses() = [this] { endOutageWhenDue(); };
        betweenSales() = [this] { return platformOrdersMove(3); };
        const QList<int> morning = salesOf(0, midday, 0);
        QVERIFY2(sell(morning.mid(0, morning.size() / 2)), qPrintable(_failure));
        QVERIFY(_platform->setFaults(Json{{"outage", true}}));
        _outageEnds = Clock::now().addMSecs(outageMs);
        QVERIFY2(sell(morning.mid(morning.size() / 2)), qPrintable(_failure));
        endOutageWhenDue();
        QVERIFY(_outageDone);
        // Midday: the second PC is shut down and started again on the folders it kept.
        QVERIFY(secondPcEnded());
        startSecondPc(midday, counterSales);
        betweenSales() = [this] { return platformOrdersMove(3) && serveWhileTheRoadIsWalked(); };
        const QList<int> afternoon = salesOf(midday, counterSales, 0);
        const qsizetype offline = afternoon.size() / 4;
        QVERIFY2(sell(afternoon.mid(0, offline)), qPrintable(_failure));
        // The platform's print queue fills with reprints of the morning's sales, for whichever
        // PC claims them first; then the counter's printer goes off while more come, and ten
        // minutes later, once every job has ended, it is back.
        QVERIFY(queueReprints(0, queuedJobs / 2));
        QVERIFY2(sell(afternoon.mid(offline, 1)), qPrintable(_failure));
        QVERIFY2(jobsAllEnded(), qPrintable(jobsText()));
        _printer.close();
        _printerOff = true;
        const QDateTime backOn = Clock::now().addMSecs(printerOffMs);
        QVERIFY(queueReprints(queuedJobs / 2, queuedJobs));
        QVERIFY2(sell(afternoon.mid(offline + 1, 1)), qPrintable(_failure));
        QVERIFY2(jobsAllEnded(), qPrintable(jobsText()));
        _jobsAtEvening = _platform->state(QStringLiteral("print_queue/jobs"));
        if (Clock::now() < backOn) Clock::set(backOn);
        QVERIFY(_printer.listen(_printer.port()));
        _printerOff = false;
        QVERIFY2(sell(afternoon.mid(offline + 2)), qPrintable(_failure));
        QVERIFY2(theRoadWalked(), qPrintable(_failure));
        awaitTask(Get::find<TableController>().waitForPendingPush());
        QVERIFY(secondPcEnded());
        QVERIFY2(platformOrdersEnded(), qPrintable(_failure));
        QVERIFY2(jobsAllEnded(), qPrintable(jobsText()));
        betweenPresses() = {};
        betweenSales() = {};
        QVERIFY(_platform->setFaults(Json{{"lose_every_nth_write", 0}}));
    }

    // The cashier closes the party's bill (joined and paid in part on the other PC) and the bill
    // of the table whose waiter took the payment at the table, each with the service fee; the
    // bill printed at the closing carries the total the register took.
    void theFloorsBills() {
        TableController& tables = Get::find<TableController>();
        awaitTask(tables.waitForPendingPush());
        awaitTask(tables.loadTablesForCurrentRestaurant());
        // What the other PC did to the floor is on this one: the party joined, the line moved.
        QVERIFY(tables.getTable(partyLeader)->isGroupLeader());
        QCOMPARE(tables.getTable(partyMember)->groupedWithTableId, std::optional(partyLeader));
        QVERIFY(tables.getTable(transferTo)->orderId);
        bool feeSet = false;
        for (const TableFee& fee : tables.tableFees())
            feeSet = feeSet || (fee.isDefault && fee.name == serviceFeeName);
        QVERIFY2(feeSet, "the floor's service fee is gone");

        // The party's bill: what is left after the part paid on the other PC, in cash with
        // change.
        // Each bill is what its lines cost as the waiters chose them, sizes, flavours and add-ons
        // counted by the test, every line of both PCs on it once.
        Booked day = _bookedA;
        day.add(_bookedB);
        const QStringList partyLines = linesOn(partyLeader);
        const qint64 partyOrder = cents(tables.getTable(partyLeader)->currentOrder->total);
        QCOMPARE(partyOrder, day.costOf(partyLines));
        const qint64 partyBill = withServiceFee(partyOrder);
        QVERIFY(openPaymentSheet(*_window, partyLeader));
        QVERIFY(E2e::holdsWithin(
            [this] { return onTopOf<QWidget>(*_window, QStringLiteral("partialLine")); },
            restBudgetMs));
        const qint64 rest = partyBill - partyPart;
        QVERIFY(typeEntry(*_window, QStringLiteral("dinheiro"), (rest / 1000 + 1) * 1000));
        QVERIFY(pressUntilSheetCloses(*_window, QStringLiteral("finalizeTable"),
                                      [this] { confirmClosing(*_window); }));
        QVERIFY(E2e::holdsWithin(
            [&] { return tables.getTable(partyLeader)->status == TableStatus::free; },
            restBudgetMs));
        QCOMPARE(tables.getTable(partyMember)->status, TableStatus::free);
        _bookedA.tablePaidByMethod[QStringLiteral("dinheiro")] += rest;
        _bookedA.closedLines += partyLines;
        QCOMPARE(billTotal(partyLeader), QStringLiteral("TOTAL R$ ") + moneyText(partyBill));

        // The waiter took cash at the table and saved it from the phone; the cashier finds it on
        // the sheet, filled in, and closes the bill.
        const TableController::TablePtr served = tables.getTable(transferTo);
        const QStringList servedLines = linesOn(transferTo);
        QCOMPARE(cents(served->currentOrder->total), day.costOf(servedLines));
        const qint64 servedBill = withServiceFee(cents(served->currentOrder->total));
        const qint64 handed = (servedBill / 5000 + 1) * 5000;
        const Json saved = _platform->post(
            QStringLiteral("/api/v1/vendor/orders/%1/waiter-payment/save").arg(*served->orderId),
            Json{{"split", Json::array({{{"method", "dinheiro"}, {"amount", money(handed)}}})},
                 {"employee_name", "Ana Lima"}});
        QVERIFY(saved.is_object());
        QVERIFY(openPaymentSheet(*_window, transferTo));
        QVERIFY(E2e::holdsWithin(
            [this] {
                return onTopOf<QWidget>(*_window, QStringLiteral("waiterBanner")) &&
                       onTopOf<QLineEdit>(*_window, QStringLiteral("payEntryAmount"));
            },
            restBudgetMs));
        QVERIFY(pressUntilSheetCloses(*_window, QStringLiteral("finalizeTable"),
                                      [this] { confirmClosing(*_window); }));
        QVERIFY(E2e::holdsWithin(
            [&] { return tables.getTable(transferTo)->status == TableStatus::free; },
            restBudgetMs));
        _bookedA.tablePaidByMethod[QStringLiteral("dinheiro")] += servedBill;
        _bookedA.closedLines += servedLines;
        QCOMPARE(billTotal(transferTo), QStringLiteral("TOTAL R$ ") + moneyText(servedBill));
        _tableBills = {partyBill, servedBill};
        awaitTask(tables.waitForPendingPush());
        QVERIFY(E2e::restsWithin(*_window, restBudgetMs));
    }

    // Each platform order's job was printed by one PC: its receipt at that PC's printer with the
    // copies its settings ask for (two at the counter, one at the second PC), its dish at the
    // kitchen and its drink at the bar, once. Each table line's comanda reached its station once,
    // whichever PC served it, and never the other station.
    void everyPrintWhereItsSettingsSay() {
        QStringList wrong;
        int printedJobs = 0;
        for (const Json& job : _platform->state(QStringLiteral("print_queue/jobs"))) {
            if (job.value("id", qint64(0)) < firstPlatformJob) continue;
            const qint64 order = job.value("order_id", qint64(0));
            if (job.value("status", std::string()) != "done") {
                wrong << QStringLiteral("job of #%1 not printed: %2")
                             .arg(order)
                             .arg(QString::fromStdString(job.dump()));
                continue;
            }
            ++printedJobs;
            const QRegularExpression mark = orderMark(order);
            const int counter = jobsHolding(_printer, mark);
            const int second = jobsHolding(_secondCounter, mark);
            const int kitchen = jobsHolding(_kitchen, mark);
            const int bar = jobsHolding(_bar, mark);
            if (!((counter == 2 && second == 0) || (counter == 0 && second == 1)) || kitchen != 1 ||
                bar != 1)
                wrong << QStringLiteral("#%1: counter %2, second PC %3, kitchen %4, bar %5")
                             .arg(order)
                             .arg(counter)
                             .arg(second)
                             .arg(kitchen)
                             .arg(bar);
        }
        Booked day = _bookedA;
        day.add(_bookedB);
        // A table's order whose creation got no answer prints no comanda: the table shows its
        // sync error and the waiter sends it again from there. Lines without a comanda anywhere
        // are at most the orders whose answer the platform lost.
        int lostPlacements = 0;
        for (const Json& write : _platform->faults().value("lost_writes", Json::array()))
            if (QString::fromStdString(write.get<std::string>())
                    .endsWith(AppConstants::placeOrderUri))
                ++lostPlacements;
        QStringList unprinted;
        for (const QString& line : day.tableLines) {
            const qsizetype menuIndex = day.lineMenu.value(line, -1);
            if (menuIndex < 0) {
                wrong << QStringLiteral("%1: of no entry of the menu").arg(line);
                continue;
            }
            const bool kitchenLine = madeInTheKitchen(menuIndex);
            const int atItsStation = jobsHolding(kitchenLine ? _kitchen : _bar, lineMark(line));
            const int atTheOther = jobsHolding(kitchenLine ? _bar : _kitchen, lineMark(line));
            if (atItsStation == 0 && atTheOther == 0) {
                unprinted << line;
                continue;
            }
            if (atItsStation != 1 || atTheOther != 0)
                wrong << QStringLiteral("%1 (%2): %3 at its station, %4 at the other")
                             .arg(line)
                             .arg(kitchenLine ? QStringLiteral("kitchen") : QStringLiteral("bar"))
                             .arg(atItsStation)
                             .arg(atTheOther);
        }
        if (unprinted.size() > lostPlacements)
            wrong << QStringLiteral("no comanda for %1 (orders whose answer was lost: %2)")
                         .arg(unprinted.join(QStringLiteral(", ")))
                         .arg(lostPlacements);
        if (!unprinted.isEmpty())
            std::fprintf(stdout, "day: lines without a comanda: %s (orders whose answer was lost: %d)\n",
                        qPrintable(unprinted.join(QStringLiteral(", "))), lostPlacements);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QCOMPARE(printedJobs, _platformJobs);
    }

    // The closing, on this PC: the figures per method are what both PCs booked, to the cent, and
    // what the platform's ledger holds; every sale is there once.
    void theEvening() {
        CaixaController& caixa = Get::find<CaixaController>();
        awaitTask(caixa.verificarCaixaAtivo());
        QVERIFY(caixa.caixaAtivo() && caixa.caixaAtivo()->id);
        const qint64 session = *caixa.caixaAtivo()->id;
        const CaixaFechamentoResumo closing =
            CaixaFechamentoResumo::calcular(caixa.transacoes(), money(openingFloat));
        Booked day = _bookedA;
        day.add(_bookedB);
        QCOMPARE(day.sales, counterSales);

        const Json ledger = _platform->get(
            QStringLiteral("/api/v1/vendor/caixa/transacoes?session_id=%1").arg(session));
        QVERIFY(ledger.is_object() && ledger["transacoes"].is_array());
        QMap<QString, qint64> ledgerSales;
        QMap<QString, qint64> ledgerTables;
        qint64 ledgerTopUps = 0;
        qint64 ledgerWithdrawals = 0;
        QSet<QString> saleNames;
        QSet<QString> saleMovements;
        for (const Json& m : ledger["transacoes"]) {
            const QString tipo = QString::fromStdString(m.value("tipo", std::string()));
            const QString method =
                QString::fromStdString(m.value("metodo_pagamento", std::string()));
            const QString name = QString::fromStdString(m.value("descricao", std::string()));
            const Json& v = m["valor"];
            const qint64 amount =
                cents(v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble()
                                    : v.get<double>());
            if (tipo == QLatin1String("venda") && name.startsWith(QStringLiteral("Mesa "))) {
                ledgerTables[method] += amount;
            } else if (tipo == QLatin1String("venda")) {
                ledgerSales[method] += amount;
                saleNames.insert(name);
                const QString key = name + QLatin1Char('|') + method;
                QVERIFY2(!saleMovements.contains(key), qPrintable("booked twice: " + key));
                saleMovements.insert(key);
            } else if (tipo == QLatin1String("suprimento")) {
                ledgerTopUps += amount;
            } else if (tipo == QLatin1String("sangria")) {
                ledgerWithdrawals += amount;
            }
        }
        QCOMPARE(saleNames.size(), qsizetype(counterSales));
        QCOMPARE(ledgerSales, day.salesByMethod);
        // The tables' payments entered the register as what the sheets took, per method.
        QCOMPARE(ledgerTables, day.tablePaidByMethod);
        QCOMPARE(ledgerTopUps, day.topUps);
        QCOMPARE(ledgerWithdrawals, day.withdrawals);
        QMap<QString, qint64> sold = day.salesByMethod;
        for (auto it = day.tablePaidByMethod.begin(); it != day.tablePaidByMethod.end(); ++it)
            sold[it.key()] += it.value();
        for (auto it = sold.begin(); it != sold.end(); ++it)
            QCOMPARE(cents(closing.vendasEm(it.key())), it.value());
        QCOMPARE(cents(closing.suprimentos), day.topUps);
        QCOMPARE(cents(closing.sangrias), day.withdrawals);
        const qint64 expectedCash =
            openingFloat + sold.value(QStringLiteral("dinheiro")) + day.topUps - day.withdrawals;
        QCOMPARE(cents(closing.saldoEsperadoDinheiro()), expectedCash);
        // Every line either PC served is on the floor as this PC reads it afresh.
        TableController& tables = Get::find<TableController>();
        awaitTask(tables.waitForPendingPush());
        awaitTask(tables.loadTablesForCurrentRestaurant());
        QSet<QString> onFloor;
        int occupied = 0;
        for (const TableController::TablePtr& table : tables.tables()) {
            if (!table->currentOrder) continue;
            ++occupied;
            for (const auto& item : table->currentOrder->items) onFloor.insert(item->note);
        }
        // ... or left it in a bill that was closed, never both.
        QStringList missing;
        for (const QString& mark : day.tableLines)
            if (onFloor.contains(mark) == day.closedLines.contains(mark)) missing.append(mark);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));

        // The house account owes what the day sold on it, once.
        const std::optional<CreditAccountCustomer> credit = creditCustomer();
        QVERIFY(credit && credit->totalDivida);
        QCOMPARE(cents(*credit->totalDivida) - _creditDebtMorning,
                 day.salesByMethod.value(QStringLiteral("crediario")));

        // Each queued job was printed by one PC or failed with its reason, none left behind.
        int jobsDone = 0;
        int jobsFailed = 0;
        QSet<QString> devices;
        for (const Json& job : _jobsAtEvening) {
            if (job.value("id", qint64(0)) >= firstPlatformJob) continue;
            const std::string status = job.value("status", std::string());
            if (status == "done") ++jobsDone;
            if (status == "failed") {
                ++jobsFailed;
                QVERIFY2(job.value("error_message", Json()).is_string(), job.dump().c_str());
            }
            devices.insert(QString::fromStdString(job.value("claimed_by", std::string())));
        }
        QCOMPARE(jobsDone + jobsFailed, queuedJobs);

        // Every platform order of the day ended delivered or cancelled, each step sent once.
        int delivered = 0;
        int cancelled = 0;
        for (const Json& order : _platform->state(QStringLiteral("orders"))) {
            if (order.value("id", qint64(0)) < firstPlatformOrder) continue;
            const std::string status = order.value("order_status", std::string());
            delivered += status == "delivered";
            cancelled += status == "canceled";
        }
        QCOMPARE(delivered + cancelled, platformOrders);
        QCOMPARE(cancelled, platformOrders / 30);
        QSet<QString> steps;
        const Json moves = _platform->state(QStringLiteral("orders_received/update-order-status"));
        for (const Json& move : moves) {
            const QString step = QString::fromStdString(move.value("order_id", std::string())) +
                                 QLatin1Char(' ') +
                                 QString::fromStdString(move.value("status", std::string()));
            QVERIFY2(!steps.contains(step), qPrintable("sent twice: " + step));
            steps.insert(step);
        }

        QVERIFY(awaitTask(caixa.fecharCaixa()));
        QVERIFY(!caixa.caixaAtivo());
        QVERIFY(E2e::restsWithin(*_window, restBudgetMs));
        _residentEvening = residentKiB();
        _heldEvening = LiveObjects::count();

        const Json faults = _platform->faults();
        _errors = errorLines(AppLogger::instance().logFilePath()) + _secondPcErrors;
        QStringList summary;
        summary << QStringLiteral("counter sales %1 (PC 1 %2, PC 2 %3), presses again %4")
                       .arg(day.sales)
                       .arg(_bookedA.sales)
                       .arg(_bookedB.sales)
                       .arg(day.retries);
        for (auto it = day.salesByMethod.begin(); it != day.salesByMethod.end(); ++it)
            summary
                << QStringLiteral("  %1: R$ %2").arg(it.key()).arg(money(it.value()), 0, 'f', 2);
        summary << QStringLiteral(
                       "  total sales R$ %1, top-ups R$ %2, withdrawals R$ %3, "
                       "change R$ %4, expected in the drawer R$ %5")
                       .arg(closing.totalVendas, 0, 'f', 2)
                       .arg(money(day.topUps), 0, 'f', 2)
                       .arg(money(day.withdrawals), 0, 'f', 2)
                       .arg(money(day.changeGiven), 0, 'f', 2)
                       .arg(money(expectedCash), 0, 'f', 2);
        summary << QStringLiteral("platform orders %1: %2 delivered, %3 cancelled, %4 status moves")
                       .arg(platformOrders)
                       .arg(delivered)
                       .arg(cancelled)
                       .arg(steps.size());
        summary << QStringLiteral("table lines %1: %2 on %3 tables, %4 in %5 closed bills (R$ %6)")
                       .arg(day.tableLines.size())
                       .arg(day.tableLines.size() - day.closedLines.size())
                       .arg(occupied)
                       .arg(day.closedLines.size())
                       .arg(_tableBills.size())
                       .arg(money(
                                std::accumulate(_tableBills.begin(), _tableBills.end(), qint64(0))),
                            0, 'f', 2);
        summary << QStringLiteral(
                       "  %1 dressed with a size and add-ons (%2 of two flavours), %3 served by "
                       "PC 1 on the road's tables while PC 2 walked it, moves pressed again %4")
                       .arg(day.dressedLines)
                       .arg(day.twoFlavourLines)
                       .arg(_roadRounds)
                       .arg(day.failedMoves);
        for (auto it = day.tablePaidByMethod.begin(); it != day.tablePaidByMethod.end(); ++it)
            summary << QStringLiteral("  tables %1: R$ %2")
                           .arg(it.key())
                           .arg(money(it.value()), 0, 'f', 2);
        summary << QStringLiteral(
                       "print queue: %1 jobs, %2 printed, %3 failed, claimed by %4 PCs; "
                       "counter printer %5 jobs, kitchen %6 jobs")
                       .arg(queuedJobs)
                       .arg(jobsDone)
                       .arg(jobsFailed)
                       .arg(devices.size())
                       .arg(_printer.jobs().size())
                       .arg(_kitchen.jobs().size());
        summary << QStringLiteral(
                       "printers: counter %1 jobs %2 bytes, second PC %3 jobs %4 bytes, kitchen %5 "
                       "jobs %6 bytes, bar %7 jobs %8 bytes; platform print jobs %9")
                       .arg(_printer.jobs().size())
                       .arg(bytesOf(_printer))
                       .arg(_secondCounter.jobs().size())
                       .arg(bytesOf(_secondCounter))
                       .arg(_kitchen.jobs().size())
                       .arg(bytesOf(_kitchen))
                       .arg(_bar.jobs().size())
                       .arg(bytesOf(_bar))
                       .arg(_platformJobs);
        summary << QStringLiteral("log errors %1 (both PCs), each of a fault of the day")
                       .arg(_errors.size());
        summary << QStringLiteral("writes %1, answers lost %2, outage answers %3")
                       .arg(faults.value("writes", qint64(0)))
                       .arg(faults["lost_writes"].size())
                       .arg(faults.value("outage_answers", 0));
        summary << QStringLiteral("resident memory PC 1: %1 MB morning, %2 MB evening; PC 2: %3")
                       .arg(_residentMorning / 1024)
                       .arg(_residentEvening / 1024)
                       .arg([this] {
                           QStringList mb;
                           for (qint64 kib : _secondPcResident) mb << QString::number(kib / 1024);
                           return mb.join(QStringLiteral(" / ")) + QStringLiteral(" MB");
                       }());
        const auto held = [](const LiveObjects::Count& from, const LiveObjects::Count& to) {
            return QStringLiteral("%1 objects and %2 timers, then %3 and %4")
                .arg(from.objects)
                .arg(from.timers)
                .arg(to.objects)
                .arg(to.timers);
        };
        summary << QStringLiteral("held by PC 1: %1").arg(held(_heldMorning, _heldEvening));
        summary << QStringLiteral("  objects grown: ") +
                       LiveObjects::objectGrowth(_heldMorning, _heldEvening);
        for (const auto& [from, to] : _secondPcHeld)
            summary << QStringLiteral("held by PC 2: %1").arg(held(from, to))
                    << QStringLiteral("  objects grown: ") + LiveObjects::objectGrowth(from, to);
        // What the platform was asked most, both PCs together.
        QMap<QString, int> asked;
        for (const QString& line : readLines(_homeA.filePath(QStringLiteral("requests.log"))))
            ++asked[line.section(QLatin1Char(' '), 0, 1)];
        QList<std::pair<int, QString>> most;
        for (auto it = asked.begin(); it != asked.end(); ++it) most.append({it.value(), it.key()});
        std::sort(most.begin(), most.end(), std::greater<>());
        QStringList top;
        for (qsizetype i = 0; i < std::min<qsizetype>(8, most.size()); ++i)
            top << QStringLiteral("%1 %2").arg(most.at(i).second).arg(most.at(i).first);
        summary << QStringLiteral("requests most asked: ") + top.join(QStringLiteral(", "));
        // Straight to the output: the program's debug lines use up the test log's message quota
        // long before the evening, and the summary is what a reader of the log looks for.
        for (const QString& line : summary)
            std::fprintf(stdout, "day: %s\n", line.toUtf8().constData());
        std::fflush(stdout);
        // The log holds no error but those of the faults the day brought.
        // A move whose answer was lost is undone and logged as refused; the harness pressed it
        // again, once for each such error at most.
        int movesPressedAgain = day.failedMoves;
        QStringList unexplained;
        for (const QString& line : _errors) {
            if (causedByTheDaysFaults(line)) continue;
            if (line.contains(QStringLiteral("Transferência recusada pelo servidor")) &&
                movesPressedAgain-- > 0)
                continue;
            unexplained.append(line);
        }
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));
        // No timer keeps growing through the day: a timer left per sale, order or request would
        // be hundreds by the evening; the slack is what a screen's state may hold apart.
        QVERIFY2(LiveObjects::watching(), "the toolkit's object hooks were not ours");
        QVERIFY2(_heldEvening.timers <= _heldMorning.timers + timerSlack,
                 qPrintable(LiveObjects::timerGrowth(_heldMorning, _heldEvening)));
        QVERIFY(!_secondPcHeld.isEmpty());
        for (const auto& [from, to] : _secondPcHeld)
            QVERIFY2(to.timers <= from.timers + timerSlack,
                     qPrintable(QStringLiteral("PC 2: ") + LiveObjects::timerGrowth(from, to)));
    }

    // After the closing the owner reads the day in the reports on this PC: each of them holds
    // what the day booked and what the platform keeps, to the cent.
    void theDayInTheReports() {
        Booked booked = _bookedA;
        booked.add(_bookedB);
        const TheDay day{.start = dayStart,
                         .booked = booked,
                         .closedBills = int(_tableBills.size()),
                         .firstPlatformOrder = firstPlatformOrder,
                         .platformOrders = platformOrders,
                         .firstPlatformJob = firstPlatformJob,
                         .queuedJobs = queuedJobs};
        QStringList summary;
        const QString wrong = RestaurantDay::theDayInTheReports(*_platform, day, summary);
        for (const QString& line : summary)
            std::fprintf(stdout, "day: %s\n", line.toUtf8().constData());
        std::fflush(stdout);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

}  // namespace RestaurantDay

int main(int argc, char** argv) {
    // Before the application object, so that every object the program makes is seen.
    LiveObjects::watch();
    QApplication app(argc, argv);
    if (qgetenv(RestaurantDay::roleVariable) == RestaurantDay::secondPcRole)
        return RestaurantDay::runSecondPc();
    RestaurantDay::TestRestaurantDay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restaurant_day.moc"
