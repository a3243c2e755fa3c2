/*
 * Runs the real PrinterController and PrintRouting and replaces what lies at their edges. Texts
 * end in a recording transport, the fiscal sources are fakes, and sections, warnings and cash
 * sessions are answered by lambdas over the fixture's own fields. A case gives its printers and
 * points to Fixture, sets the answers and failures it wants, calls the routing, then reads the
 * sends, the counters and the section keys. The log is shared by the whole process, so a LogMark
 * taken before a step separates that step's entries from earlier ones.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "features/print_job/controllers/print_routing.h"
#include "features/printer/controllers/print_transport.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/controllers/tcp_connector.h"
#include "features/printer/domain/repositories/printer_repository.h"
#include "support/api_fixture.h"
#include "support/fake_fiscal.h"
#include "util/app_logger.h"

// The routing over the real printer controller and send path, with a transport that records
// every text by the spooler queue it went to: each printer and point of a case has a queue of
// its own, so a case reads what each one received.
namespace PrintRoutingFixture {

struct Send {
    QString queue;
    QString text;
    bool logo = false;
};

class RecordingTransport final : public PrintTransport {
public:
    QCoro::Task<PrintAttempt> printTextToQueue(QString queueName, QString text,
                                               bool printLogo) override {
        // Recorded before the failure check, so a send that fails is in the list too and counts
        // towards the n-th.
        sends.append({queueName, text, printLogo});
        // The send just added is counted, so numbering starts at 1. With "bar#2" in failing, the
        // first send to bar succeeds, the second fails and the third succeeds again.
        const int nth = int(std::count_if(sends.begin(), sends.end(),
                                          [&](const Send& s) { return s.queue == queueName; }));
        if (failing.contains(queueName + QLatin1Char('#') + QString::number(nth)) ||
            failing.contains(queueName))
            co_return PrintAttempt{false, QStringLiteral("papel acabou"), QString()};
        co_return PrintAttempt{true, std::nullopt, QString()};
    }
    // Raw bytes are refused, so a case that leaves the text path gets a failed attempt instead of
    // passing unnoticed.
    QCoro::Task<PrintAttempt> writeBytesToTarget(QString, QByteArray, OnLog) override {
        co_return PrintAttempt{false, QStringLiteral("not used"), QString()};
    }
    QCoro::Task<QByteArray> logoBytes() override { co_return QByteArray(); }
    bool isUsbDeviceConnected(const QString&) override { return false; }
    QCoro::Task<bool> isQueueOnline(QString) override { co_return true; }

    // In sending order, failed sends included.
    QList<Send> to(const QString& queue) const {
        QList<Send> out;
        for (const Send& s : sends) {
            if (s.queue == queue) out.append(s);
        }
        return out;
    }
    // One entry per send, repeats kept, so the order across different queues can be compared.
    QStringList queues() const {
        QStringList out;
        for (const Send& s : sends) out.append(s.queue);
        return out;
    }

    QList<Send> sends;
    // "queue" fails every send there; "queue#n" only its n-th.
    QSet<QString> failing;
};

// The user's printer as a spooler queue named after it.
inline SavedPrinter printer(const QString& queue) {
    // Each printer made here is marked as default, so a case that needs a single default among
    // several has to change the others.
    return SavedPrinter{.id = queue,
                        .name = QStringLiteral("Impressora ") + queue,
                        .connectionType = PrinterConnectionType::windows,
                        .address = queue,
                        .port = QStringLiteral("9100"),
                        .paperSize = QStringLiteral("80mm"),
                        .isDefault = true};
}

// The name has no "Impressora " in front, unlike printer(), so a message tells a point from a
// printer with the same queue.
inline PrintPointModel point(const QString& queue, QList<qint64> products) {
    return PrintPointModel{.id = queue,
                           .printerName = queue,
                           .connectionType = PrinterConnectionType::windows,
                           .address = queue,
                           .port = QStringLiteral("9100"),
                           .paperSize = QStringLiteral("80mm"),
                           .productIds = std::move(products)};
}

// The lambdas handed to the routing hold this. The unique_ptr members rule out a copy and the
// declared destructor leaves no implicit move, so that pointer stays valid for the fixture's life.
struct Fixture {
    Fixture(QList<SavedPrinter> printers, QList<PrintPointModel> points,
            PrintAutomationSettings automation = {})
        : repository(api.client(), api.store()),
          transport(std::make_shared<RecordingTransport>()) {
        // Stored before the controller is created, so whatever it loads at its start is already
        // there.
        repository.storePrinters(printers);
        repository.storePrintPoints(points);
        repository.storeAutomationSettings(automation);
        PrinterControllerDeps deps;
        deps.transport = transport;
        deps.tcp = std::make_shared<SocketTcpConnector>();
        deps.noticeSink = [] { return nullptr; };
        deps.isForeground = [] { return false; };
        deps.restaurantName = [] { return QStringLiteral("Cantina da Maria"); };
        PrinterControllerOptions options;
        // One hour for both, far longer than a case, so neither timer comes due during a test.
        options.statusIntervalMs = 3'600'000;
        options.availabilityWarningDelayMs = 3'600'000;
        controller = std::make_unique<PrinterController>(repository, std::move(deps), options);
        controller->onInit();
        api.settle();

        PrintRouting::Deps routingDeps;
        routingDeps.sectionsFor =
            [this](const QString& key) -> std::optional<QList<PrintSectionDef>> {
            // Keeps the keys in the order they were asked for; the empty answer means that no
            // section list is supplied.
            sectionKeys.append(key);
            return std::nullopt;
        };
        routingDeps.fiscalSettings = [this]() -> FiscalSettingsSource* {
            // The flag is read when the routing asks, so a case can clear it after construction to
            // act without fiscal settings.
            return fiscalRegistered ? &fiscalSettings : nullptr;
        };
        routingDeps.fiscalDocuments = [this]() -> FiscalDocumentLookup* {
            return &fiscalDocuments;
        };
        routingDeps.warnIfNeeded = [this]() -> QCoro::Task<> {
            ++warnings;
            co_return;
        };
        routingDeps.caixaSessions = [this]() -> QCoro::Task<QList<CaixaSessionModel>> {
            ++sessionFetches;
            co_return sessions;
        };
        PrintRouting::Options routingOptions;
        // One millisecond keeps a case that polls for a fiscal document from slowing the run.
        routingOptions.fiscalPollWaitMs = 1;
        routing =
            std::make_unique<PrintRouting>(*controller, std::move(routingDeps), routingOptions);
    }
    // Closes and settles while the members are all still alive, so that work left over does not
    // reach destroyed objects.
    ~Fixture() {
        controller->onClose();
        api.settle();
    }

    // Replaces any answers set earlier with a single "authorized" one.
    void authorise() {
        fiscalDocuments.answers = {
            {FakeFiscalDocumentLookup::withStatus(QStringLiteral("authorized")), false}};
    }

    // Members are built in this order: the repository takes its client and store from api, and the
    // routing comes after the controller it is given, so it is also destroyed before it.
    ApiFixture api;
    PrinterRepository repository;
    std::shared_ptr<RecordingTransport> transport;
    std::unique_ptr<PrinterController> controller;
    std::unique_ptr<PrintRouting> routing;
    FakeFiscalSettingsSource fiscalSettings;
    FakeFiscalDocumentLookup fiscalDocuments;
    bool fiscalRegistered = true;
    QStringList sectionKeys;
    int warnings = 0;
    // The cash register's history as its repository would answer it.
    QList<CaixaSessionModel> sessions;
    int sessionFetches = 0;
};

// Where the log stood before a step: the memory log keeps only its latest entries, so a step's
// entries are the ones after the last entry seen before it.
struct LogMark {
    // Empty when the log held nothing at the mark; logsSince() then returns everything.
    std::optional<LogEntry> last;
};

inline LogMark markLog() {
    const QList<LogEntry> logs = AppLogger::instance().memoryLogs();
    return {logs.isEmpty() ? std::nullopt : std::optional<LogEntry>(logs.last())};
}

// An index would shift as old entries drop out, so the mark is found by content. Marked at C, a
// log that now holds B, C, D gives D. If C itself has dropped out, what remains came later and the
// whole log is returned.
inline QList<LogEntry> logsSince(const LogMark& mark) {
    const QList<LogEntry> logs = AppLogger::instance().memoryLogs();
    if (!mark.last) return logs;
    // Searched from the newest end, so among equal entries the latest one is taken as the mark.
    // The signed index lets an empty log start at -1 and skip the loop.
    for (qsizetype i = logs.size() - 1; i >= 0; --i) {
        const LogEntry& e = logs.at(i);
        if (e.time == mark.last->time && e.message == mark.last->message &&
            e.detail == mark.last->detail)
            return logs.mid(i + 1);
    }
    return logs;
}

// What a text is: the fiscal block alone, a receipt with it, a receipt, or a comanda.
inline bool hasFiscalBlock(const QString& text) {
    // The search is case-sensitive and the heading has no accents, so it finds only this exact
    // spelling.
    return text.contains(QLatin1String("CUPOM FISCAL ELETRONICO"));
}

}  // namespace PrintRoutingFixture
