#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/printer/domain/models/print_automation_settings.h"
#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/domain/models/saved_printer.h"
#include "interface/print_point_assignment.h"
#include "interface/print_points_refresh.h"

class PrinterDiscovery;
class PrinterDiscoverySubscription;
class PrinterRepository;
class PrintNoticeSink;
class PrintTransport;
class QTcpSocket;
class QTimer;
class TcpConnector;

// The durations of the controller, named so a test can run them in milliseconds.
struct PrinterControllerOptions final {
    // The status monitor's period while the program is in the foreground.
    int statusIntervalMs = 20'000;
    // After the start, the availability warning's first look.
    int availabilityWarningDelayMs = 3'000;
    // A network print's connect.
    int tcpConnectTimeoutMs = 5'000;
    // A network printer's status check.
    int tcpPingTimeoutMs = 3'000;
    // The longest a device scan runs.
    int scanTimeoutMs = 10'000;
};

// One printer a device scan found, as the printer forms offer it.
struct DiscoveredDevice final {
    QString name;
    // Always empty: the form asks the user for the address of what was picked.
    QString address;
    // The connection type the scan was for.
    PrinterConnectionType type = PrinterConnectionType::usb;

    bool operator==(const DiscoveredDevice&) const = default;
};

// What the controller reaches beyond its repository, given by its registration.
struct PrinterControllerDeps final {
    // The spooler, the direct USB road, the logo and the presence checks.
    std::shared_ptr<PrintTransport> transport;
    std::shared_ptr<TcpConnector> tcp;
    // The device scans of the printer forms; none leaves every scan empty.
    std::shared_ptr<PrinterDiscovery> discovery;
    // The window's presenter of the failure dialog; none while there is no window.
    std::function<PrintNoticeSink*()> noticeSink;
    // Whether the program is in the foreground; the monitor checks only then.
    std::function<bool()> isForeground;
    // The first restaurant's name of the signed-in profile; "" when there is none.
    std::function<QString()> restaurantName;
    // The availability warning (PrinterAvailabilityHelper::warnIfNeeded).
    std::function<QCoro::Task<>()> warnIfNeeded;
    // The start of the print bridge and of the claimed-job polling, once those exist.
    std::function<void()> afterStart;
    // Stops the claimed-job polling when the controller closes.
    std::function<void()> onClose;
};

// The one controller of printing: the user's printer, the print points and the automation
// switches, loaded from this PC at once and from the back end afterwards; the send path of every
// print; the notice of each print's outcome; the printers' status monitor.
class PrinterController final : public Controller,
                                public PrintPointAssignment,
                                public PrintPointsRefresh {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterController)

public:
    PrinterController(PrinterRepository& repository, PrinterControllerDeps deps,
                      PrinterControllerOptions options = {}, QObject* parent = nullptr);
    ~PrinterController() override;

    // The start: stored printers, points and switches, then the server loads (not awaited), the
    // delayed availability warning and the hooks of afterStart.
    void onInit();
    // Stops the status monitor and the claimed-job polling.
    void onClose();

    // --- state
    const QList<SavedPrinter>& printers() const { return _printers; }
    const QList<PrintPointModel>& printPoints() const { return _printPoints; }
    const PrintAutomationSettings& automationSettings() const { return _automationSettings; }
    // true reachable, false not; none when not known or while a check runs.
    std::optional<bool> onlineStatus(const QString& id) const;
    bool isCheckingPrinter(const QString& id) const { return _checkingIds.contains(id); }
    bool failureDialogOpen() const { return _failureDialogOpen; }
    bool printingClaimedJob() const { return _printingClaimedJob; }
    void setPrintingClaimedJob(bool claimed) { _printingClaimedJob = claimed; }
    bool isStatusMonitorRunning() const;

    // The first printer marked default, else the first; none without printers.
    std::optional<SavedPrinter> defaultPrinter() const;
    std::optional<QString> getPrintPointIdForProduct(qint64 productId) const override;
    std::optional<QString> printPointName(const QString& printPointId) const override;
    // Printed at the top of receipts.
    QString getRestaurantName() const;

    // --- loading
    // Sign-in: drops the previous account's values and fetches all three records again.
    QCoro::Task<> reloadFromServer();
    // Also run by the dashboard's refresh loop.
    QCoro::Task<> loadPrintPointsFromApi() override;

    // --- editing: each completes when the local change is stored and the server request ended.
    QCoro::Task<> addPrinter(SavedPrinter printer);
    QCoro::Task<> updatePrinter(SavedPrinter printer);
    QCoro::Task<> deletePrinter(QString id);
    void setDefaultPrinter();
    QCoro::Task<> togglePrinterEnabled(QString id);
    QCoro::Task<> updateAutomationSettings(PrintAutomationSettings settings);
    QCoro::Task<> addPrintPoint(PrintPointModel point);
    QCoro::Task<> updatePrintPoint(PrintPointModel point);
    QCoro::Task<> deletePrintPoint(QString id);
    QCoro::Task<> togglePrintPointEnabled(QString id);
    QCoro::Task<> assignProductToPrintPoint(qint64 productId,
                                            std::optional<QString> printPointId) override;

    // --- sending
    // One copy of a receipt text to one printer; true when the printer took it. Never throws:
    // every outcome goes to the notice.
    QCoro::Task<bool> sendTextToPrinter(SavedPrinter printer, QString text, bool printLogo);
    // The ESC/POS stream of a receipt: the logo block when asked, align left, code table 16, the
    // text one byte per UTF-16 unit, feed, the buzzer when the printer beeps, full cut.
    static QByteArray buildEscPosPayload(const SavedPrinter& printer, const QString& text,
                                         const QByteArray& logoBytes, bool printLogo);
    // The diagnosis shown for a failed network print.
    static QString wifiErrorHint(const QString& error, const QString& address);
    // The outcome of a send: logged; a test print confirmed on screen; a failure shown in the
    // single failure dialog unless a claimed job is printing.
    void notifyPrintResult(const SavedPrinter& printer, bool success, std::optional<QString> reason,
                           bool isTest = false);

    // --- discovery and test print
    const QList<DiscoveredDevice>& discoveredDevices() const { return _discoveredDevices; }
    bool isScanning() const { return _isScanning; }
    int scanSession() const { return _scanSession; }
    bool isTesting() const { return _isTesting; }
    // The printer whose test is running; empty when none is.
    const QString& testingPrinterId() const { return _testingPrinterId; }
    // Completes once the scan has started; the scan itself ends at the latest after
    // scanTimeoutMs. A scan started while another runs replaces it.
    QCoro::Task<> scanDevices(PrinterConnectionType type);
    void stopScan();
    // Desktop systems ask no permission for Bluetooth: always true.
    bool ensureBluetoothPermissions();
    // The fixed sample receipt through the record's transport; the outcome goes to the notice and
    // to the printer's online status. Never throws.
    QCoro::Task<> testPrint(SavedPrinter printer);
    QString buildTestReceiptText(const SavedPrinter& printer) const;

    // --- status
    QCoro::Task<> checkAllPrintersStatus();
    QCoro::Task<> recheckPrinterStatus(QString id);
    QCoro::Task<> recheckPrintPointStatus(QString id);
    // Whether a connection to host:port opens within the check's time.
    QCoro::Task<bool> pingTcp(QString host, int port);

    // The console colour of a trace line (ANSI parameters such as "1;91;40").
    static QString traceColor(const QString& text);
    // The port of a network printer: the text as an integer, 9100 when it is not one.
    static quint16 printerPort(const QString& portText);

    // A PC has no road to a Bluetooth printer (such records come from the phone app): it is
    // never shown online here and nothing is sent to it.
    static bool reachableFromThisPc(PrinterConnectionType type) {
        return type != PrinterConnectionType::bluetooth;
    }
    // Says that the printer cannot be used from this PC, and what to register instead.
    static QString notReachableHereText(const QString& printerName);

private:
    void loadPrinters();
    void loadPrintPoints();
    void loadAutomationSettings();
    QCoro::Task<> loadPrinterFromApi();
    QCoro::Task<> loadAutomationSettingsFromApi();
    QCoro::Task<> savePrinter(SavedPrinter printer, QString logMessage);
    QCoro::Task<> savePrintPoints();
    void cacheToLocal();
    void startStatusMonitor();
    QCoro::Task<> checkOnePrinterStatus(SavedPrinter printer);
    QCoro::Task<bool> checkWindowsPrinterOnline(QString queueName);
    void setOnline(const QString& id, std::optional<bool> online);
    QCoro::Task<> showPrintFailureDialog(bool isPrintPoint, QString name, QString reason);
    // A print to a printer this PC cannot reach: logged every time, said on screen once a
    // session per printer, and never in a dialog that stands over the cashier's work.
    void noticeNotReachableHere(const SavedPrinter& printer);

    QCoro::Task<bool> sendToQueue(SavedPrinter printer, QString queueName, QString text,
                                  bool printLogo);
    QCoro::Task<bool> sendRawUsb(SavedPrinter printer, QString text, bool printLogo);
    QCoro::Task<bool> sendOverTcp(SavedPrinter printer, QString text, bool printLogo);
    QCoro::Task<> writeOverTcp(SavedPrinter printer, quint16 port, QString text, QByteArray logo,
                               bool printLogo);
    // The connect with the controller's time-out, then the bytes; throws PrintConnectionError.
    QCoro::Task<> writeBytesOverTcp(QString host, quint16 port, QByteArray payload);
    static QCoro::Task<> writeToSocket(std::unique_ptr<QTcpSocket> socket, QByteArray payload);
    static void ptLog(const QString& text);

    void onDeviceFound(const QString& name, const QString& address, const QString& vendorId,
                       const QString& productId, PrinterConnectionType type);
    void onScanEnded(int session);
    void setTesting(std::optional<QString> printerId);
    QCoro::Task<> testPrintOverQueue(SavedPrinter printer, bool holdsTesting);
    QCoro::Task<> testPrintOverTcp(SavedPrinter printer);
    QCoro::Task<> testPrintRawUsb(SavedPrinter printer);

    PrinterRepository& _repository;
    PrinterControllerDeps _deps;
    PrinterControllerOptions _options;

    QHash<QString, std::optional<bool>> _onlineStatus;
    QSet<QString> _checkingIds;
    QTimer* _statusTimer = nullptr;
    PrintAutomationSettings _automationSettings;
    QList<SavedPrinter> _printers;
    QList<PrintPointModel> _printPoints;
    bool _failureDialogOpen = false;
    QSet<QString> _notReachableNoticed;
    bool _printingClaimedJob = false;

    QList<DiscoveredDevice> _discoveredDevices;
    bool _isScanning = false;
    int _scanSession = 0;
    std::unique_ptr<PrinterDiscoverySubscription> _scanSubscription;
    bool _isTesting = false;
    QString _testingPrinterId;
};
