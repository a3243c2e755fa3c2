#pragma once

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QStringList>
#include <QTcpSocket>

#include <qcoro/qcorofuture.h>

#include <functional>
#include <memory>

#include "features/printer/controllers/print_notice_sink.h"
#include "features/printer/controllers/print_transport.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/controllers/tcp_connector.h"
#include "features/printer/domain/repositories/printer_repository.h"
#include "support/api_fixture.h"
#include "support/fake_printer_discovery.h"
#include "support/held_port.h"

// What the printer controller's tests share: a transport and a notice sink that record what they
// are asked, a connector that can hold a connection back, and the controller over the double.
namespace PrinterTestSupport {

// A gate a fake waits at until the test opens it.
class Gate final {
public:
    Gate() { reset(); }
    void reset() {
        _promise = std::make_shared<QPromise<void>>();
        _promise->start();
    }
    void open() { _promise->finish(); }
    QFuture<void> future() const { return _promise->future(); }

private:
    std::shared_ptr<QPromise<void>> _promise;
};

class FakePrintTransport final : public PrintTransport {
public:
    QCoro::Task<PrintAttempt> printTextToQueue(QString queueName, QString text,
                                               bool printLogo) override {
        calls.append(QStringLiteral("queue ") + queueName +
                     (printLogo ? QStringLiteral(" +logo") : QString()));
        lastText = text;
        co_return queueResult;
    }
    QCoro::Task<PrintAttempt> writeBytesToTarget(QString target, QByteArray bytes,
                                                 OnLog onLog) override {
        calls.append(QStringLiteral("target ") + target);
        lastBytes = bytes;
        for (const QString& remark : targetRemarks) onLog(remark);
        co_return targetResult;
    }
    QCoro::Task<QByteArray> logoBytes() override {
        ++logoFetches;
        co_return logo;
    }
    bool isUsbDeviceConnected(const QString& address) override {
        calls.append(QStringLiteral("usb? ") + address);
        return usbConnected.value(address, false);
    }
    QCoro::Task<bool> isQueueOnline(QString queueName) override {
        calls.append(QStringLiteral("queue? ") + queueName);
        co_return queueOnline.value(queueName, false);
    }

    QStringList calls;
    PrintAttempt queueResult{true, std::nullopt, QString()};
    PrintAttempt targetResult{true, std::nullopt, QStringLiteral("usb-direto")};
    QStringList targetRemarks;
    QByteArray logo;
    int logoFetches = 0;
    QString lastText;
    QByteArray lastBytes;
    QHash<QString, bool> usbConnected;
    QHash<QString, bool> queueOnline;
};

// The program's connector, recording the hosts and ports it is asked for; with `hold` a connect
// waits at the gate (a printer that answers late). Whatever a record names (a printer on the
// network, 9100 on this PC), the connect goes to a port of the test's own on loopback: the
// listener in `redirectTo`, else a port that refuses. A test never reaches a real printer, nor
// whatever another program on this PC listens with.
class RecordingConnector final : public TcpConnector {
public:
    QCoro::Task<std::unique_ptr<QTcpSocket>> connectTo(QString host, quint16 port,
                                                       int timeoutMs) override {
        asked.append(host + QLatin1Char(':') + QString::number(port));
        if (onConnect) onConnect();
        if (hold) co_await gate.future();
        const QString to = keepHost ? host : QStringLiteral("127.0.0.1");
        co_return co_await _real.connectTo(to, redirectTo ? redirectTo : _refused.port(),
                                           timeoutMs);
    }

    QStringList asked;
    // Called at every connect, before it is made.
    std::function<void()> onConnect;
    quint16 redirectTo = 0;
    // For an address the system itself turns down at once, without sending anything (a
    // multicast group).
    bool keepHost = false;
    bool hold = false;
    Gate gate;

private:
    SocketTcpConnector _real;
    HeldPort _refused;
};

class RecordingNoticeSink final : public PrintNoticeSink {
public:
    struct Failure {
        bool isPrintPoint;
        QString name;
        QString reason;
    };
    QCoro::Task<> showPrintFailure(bool isPrintPoint, QString name, QString reason) override {
        failures.append({isPrintPoint, name, reason});
        co_await gate.future();
    }
    QCoro::Task<bool> showAvailabilityWarning(QStringList pointLines) override {
        warnings.append(pointLines);
        co_await gate.future();
        co_return tickDontShowAgain;
    }

    QList<Failure> failures;
    QList<QStringList> warnings;
    bool tickDontShowAgain = false;
    Gate gate;
};

// A printer of the user's, as the printer form builds one.
inline SavedPrinter printer(const QString& id, PrinterConnectionType type, const QString& address,
                            const QString& port = QStringLiteral("9100"), bool beep = true) {
    return SavedPrinter{.id = id,
                        .name = QStringLiteral("Impressora ") + id,
                        .connectionType = type,
                        .address = address,
                        .port = port,
                        .paperSize = QStringLiteral("80mm"),
                        .beepOnPrint = beep};
}

inline PrintPointModel point(const QString& id, PrinterConnectionType type,
                             QList<qint64> products = {},
                             const QString& address = QStringLiteral("127.0.0.1")) {
    return PrintPointModel{.id = id,
                           .printerName = QStringLiteral("Ponto ") + id,
                           .connectionType = type,
                           .address = address,
                           .port = QStringLiteral("9100"),
                           .paperSize = QStringLiteral("80mm"),
                           .productIds = std::move(products),
                           .comandaCaixa = true,
                           .comandaMesa = true,
                           .comandaDelivery = true,
                           .comandaRetirada = true,
                           .receiveCancelamentoCaixa = true,
                           .receiveCancelamentoMesa = true,
                           .receiveCancelamentoDelivery = true,
                           .receiveCancelamentoRetirada = true};
}

// The controller over the double, with the fakes above; the monitor's period is long unless a
// case shortens it.
struct ControllerFixture {
    // platformTransport, when given, takes the place of the recording transport.
    explicit ControllerFixture(PrinterControllerOptions options = quietOptions(),
                               std::shared_ptr<PrintTransport> platformTransport = nullptr)
        : repository(api.client(), api.store()),
          transport(std::make_shared<FakePrintTransport>()),
          connector(std::make_shared<RecordingConnector>()),
          discovery(std::make_shared<FakePrinterDiscovery>()) {
        PrinterControllerDeps deps;
        deps.transport = platformTransport ? std::move(platformTransport)
                                           : std::shared_ptr<PrintTransport>(transport);
        deps.tcp = connector;
        deps.discovery = discovery;
        deps.noticeSink = [this] { return sinkEnabled ? &sink : nullptr; };
        deps.isForeground = [this] { return foreground; };
        deps.restaurantName = [this] { return restaurant; };
        controller = std::make_unique<PrinterController>(repository, std::move(deps), options);
    }
    ~ControllerFixture() {
        sink.gate.open();
        connector->gate.open();
        controller->onClose();
        api.settle();
    }
    static PrinterControllerOptions quietOptions() {
        PrinterControllerOptions options;
        options.statusIntervalMs = 3'600'000;
        options.availabilityWarningDelayMs = 3'600'000;
        // Connects to the case's own listeners answer at once; a busy machine may run them late.
        options.tcpConnectTimeoutMs = 30'000;
        options.tcpPingTimeoutMs = 30'000;
        return options;
    }
    // Routes the three records' GETs to fixed answers.
    void answer(const char* path, int status, const Json& body) {
        api.backend().respond("GET", QString::fromLatin1(path),
                              ScriptedResponse::json(status, body));
    }
    void acceptWrites() {
        for (const char* path : {"/api/v1/vendor/user-printer", "/api/v1/vendor/print-points",
                                 "/api/v1/vendor/user-print-automation"}) {
            api.backend().respond("POST", QString::fromLatin1(path),
                                  ScriptedResponse::json(200, Json::object()));
        }
        api.backend().respond("DELETE", QStringLiteral("/api/v1/vendor/user-printer"),
                              ScriptedResponse::json(200, Json::object()));
    }

    ApiFixture api;
    PrinterRepository repository;
    std::shared_ptr<FakePrintTransport> transport;
    std::shared_ptr<RecordingConnector> connector;
    std::shared_ptr<FakePrinterDiscovery> discovery;
    QString restaurant = QStringLiteral("Cantina da Maria");
    RecordingNoticeSink sink;
    bool sinkEnabled = true;
    bool foreground = true;
    std::unique_ptr<PrinterController> controller;
};

}  // namespace PrinterTestSupport
