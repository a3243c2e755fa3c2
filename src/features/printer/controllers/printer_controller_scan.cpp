// The device scans of the printer forms: one discovery at a time, each with its number, so that
// the late end of a replaced scan cannot stop the one that replaced it.

#include "features/printer/controllers/printer_controller.h"

#include <QTimer>

#include "platform/printer_discovery.h"

namespace {

// Runs a printer search and keeps the list of names it turns up. scanDevices empties the list,
// raises _isScanning, takes the next session number and starts the discovery; hits then arrive
// through onDeviceFound. The search finishes through the discovery's end, its error, the timeout
// or stopScan, and each of these lowers _isScanning. The first three carry the number of their own
// scan and leave the state alone once _scanSession has moved on.
PrinterDiscoveryKind discoveryKind(PrinterConnectionType type) {
    switch (type) {
        case PrinterConnectionType::wifi:
            return PrinterDiscoveryKind::network;
        case PrinterConnectionType::bluetooth:
            return PrinterDiscoveryKind::bluetooth;
        case PrinterConnectionType::usb:
        // A Windows record names a queue, and the USB discovery is the one that lists them.
        case PrinterConnectionType::windows:
            break;
    }
    return PrinterDiscoveryKind::usb;
}

QString scanBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

#ifdef Q_OS_WIN
constexpr bool scanRunsOnWindows = true;
#else
constexpr bool scanRunsOnWindows = false;
#endif

}  // namespace

// The answer is fixed and nothing is asked of the system. scanDevices tests it before touching the
// list, so a refusal would leave earlier results as they are.
bool PrinterController::ensureBluetoothPermissions() {
    ptLog(QStringLiteral("[BT-PERM] iniciando verificação de permissões…"));
    ptLog(QStringLiteral("[BT-PERM] plataforma: Android=false iOS=false"));
    ptLog(QStringLiteral("[BT-PERM] não é Android/iOS — retornando true"));
    return true;
}

QCoro::Task<> PrinterController::scanDevices(PrinterConnectionType type) {
    ptLog(QString(60, QLatin1Char('=')));
    ptLog(QStringLiteral("[SCAN] scanDevices() chamado type=") + connectionTypeName(type));
    ptLog(QStringLiteral("[SCAN] Platform: Android=false iOS=false Win=") +
          scanBoolText(scanRunsOnWindows));
    if (type == PrinterConnectionType::bluetooth) {
        ptLog(QStringLiteral("[SCAN] tipo BT — verificando permissões…"));
        const bool allowed = ensureBluetoothPermissions();
        ptLog(QStringLiteral("[SCAN] permissões BT ok=") + scanBoolText(allowed));
        if (!allowed) {
            ptLog(QStringLiteral("[SCAN] ABORTANDO — sem permissões"));
            co_return;
        }
    }
    _discoveredDevices.clear();
    _isScanning = true;
    notify();

    const PrinterDiscoveryKind kind = discoveryKind(type);
    // Raising the number disowns an earlier scan: if scan 1 is still open, this becomes 2, and the
    // late end of scan 1 finds 1 != 2. The handlers capture the local copy because the member may
    // have changed by the time they run.
    const int session = ++_scanSession;
    _scanSubscription.reset();
    ptLog(QStringLiteral("[SCAN] iniciando discovery printerType=%1 isBle=false session=%2")
              .arg(printerDiscoveryKindName(kind))
              .arg(session));
    ptLog(QStringLiteral("[SCAN] OBS: o plugin de descoberta de impressoras só lista"));
    ptLog(QStringLiteral("[SCAN]      dispositivos BT já PAREADOS no Android."));
    ptLog(QStringLiteral("[SCAN]      Pareie a impressora em Configurações → Bluetooth antes."));

    if (_deps.discovery) {
        PrinterDiscoveryHandlers handlers;
        // Devices are recorded under the type that was asked for, not the discovery kind: a
        // windows scan runs as a usb discovery, yet its entries are marked windows.
        handlers.onDevice = [this, type](const FoundPrinter& found) {
            onDeviceFound(found.name, found.address, found.vendorId, found.productId, type);
        };
        handlers.onError = [this, session](const QString& error, const QString& stack) {
            // The error goes in last, so a percent sign inside it is not taken for a placeholder.
            ptLog(QStringLiteral("[SCAN] !!! ERRO session=%1: %2").arg(session).arg(error));
            ptLog(QStringLiteral("[SCAN] stack: ") + stack);
            if (_scanSession != session) return;
            _isScanning = false;
            notify();
        };
        handlers.onDone = [this, session] { onScanEnded(session); };
        _scanSubscription = _deps.discovery->discover(kind, false, std::move(handlers));
    } else {
        // No discovery on this PC: the scan ends as one that found nothing.
        QTimer::singleShot(0, this, [this, session] { onScanEnded(session); });
    }

    // No timer is ever cancelled, so the callback itself must notice that its scan has ended or
    // been replaced. The traced seconds are whole: 2500 ms reads as 2.
    QTimer::singleShot(_options.scanTimeoutMs, this, [this, session] {
        if (!_isScanning || _scanSession != session) return;
        ptLog(QStringLiteral("[SCAN] timeout %1s atingido — parando scan (session=%2)")
                  .arg(_options.scanTimeoutMs / 1000)
                  .arg(session));
        stopScan();
    });
}

// The exact name alone decides whether a device is already listed. The address and the two ids go
// to the trace only, and the entry gets an empty string in the address's place.
void PrinterController::onDeviceFound(const QString& name, const QString& address,
                                      const QString& vendorId, const QString& productId,
                                      PrinterConnectionType type) {
    ptLog(QStringLiteral("[SCAN] >>> DEVICE encontrado: name=\"%1\" address=\"%2\" vid=%3 pid=%4")
              .arg(name, address, vendorId, productId));
    const bool known =
        std::any_of(_discoveredDevices.cbegin(), _discoveredDevices.cend(),
                    [&name](const DiscoveredDevice& device) { return device.name == name; });
    if (known) {
        ptLog(QStringLiteral("[SCAN]    ignorado (duplicado)"));
        return;
    }
    _discoveredDevices.append(DiscoveredDevice{name, QString(), type});
    ptLog(QStringLiteral("[SCAN]    adicionado à lista (total=%1)").arg(_discoveredDevices.size()));
    notify();
}

// The trace comes before the session test, so a stale end is traced too, with the current size of
// the shared list.
void PrinterController::onScanEnded(int session) {
    ptLog(QStringLiteral("[SCAN] onDone session=%1 total=%2")
              .arg(session)
              .arg(_discoveredDevices.size()));
    if (_discoveredDevices.isEmpty()) {
        ptLog(QStringLiteral("[SCAN] !!! NENHUM DISPOSITIVO ENCONTRADO !!!"));
        ptLog(QStringLiteral("[SCAN] Causas comuns no Android:"));
        ptLog(QStringLiteral("[SCAN]  1) Impressora BT não pareada em Configurações"));
        ptLog(QStringLiteral("[SCAN]  2) Bluetooth do celular desligado"));
        ptLog(QStringLiteral("[SCAN]  3) Permissão \"Dispositivos próximos\" negada"));
    }
    if (_scanSession != session) {
        ptLog(QStringLiteral("[SCAN] (onDone descartado — sessão antiga)"));
        return;
    }
    _isScanning = false;
    notify();
}

// The session number is not raised here, so an end reported after the cancel still passes the test
// in onScanEnded and only lowers the flag again. Devices found so far stay listed.
void PrinterController::stopScan() {
    ptLog(QStringLiteral("[SCAN] stopScan() chamado"));
    if (_scanSubscription) {
        _scanSubscription->cancel();
        _scanSubscription.reset();
    }
    _isScanning = false;
    notify();
}
