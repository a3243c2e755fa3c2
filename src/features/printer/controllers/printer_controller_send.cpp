// The send path of the printer controller: the transport chosen from the record, the ESC/POS
// stream, the TCP send, and the notice of every outcome.

#include "features/printer/controllers/printer_controller.h"

#include <QDebug>
#include <QPointer>
#include <QTcpSocket>
#include <QVarLengthArray>

#include <qcoro/qcoroabstractsocket.h>

#include <cstdio>
#include <string_view>

#include "features/printer/controllers/print_notice_sink.h"
#include "features/printer/controllers/print_transport.h"
#include "features/printer/controllers/tcp_connector.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/wifi_route.h"
#include "features/printer/helpers/windows_print_helper_io.h"
#include "features/printer/helpers/windows_usb_devices_io.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/console_messages.h"

namespace {

// Carries a text to a printer and reports how it went. sendTextToPrinter picks the route from the
// record: a spooler queue, a raw USB device or a TCP socket, with Bluetooth refused. The USB and
// TCP routes build their own ESC/POS bytes, while the queue route hands the plain text to the
// transport. Each route turns a failed write into a false result, stores the printer's state
// through setOnline and passes the outcome to notifyPrintResult, which logs it and may open a
// dialog. _printingClaimedJob silences what would appear on screen.
const QString reasonMissing = QStringLiteral("Motivo não informado pela impressora.");
const QColor testSentColor = QColor::fromRgba(0xFF2E7D32);
constexpr int notReachableNoticeMs = 10'000;

// Either sign is enough, so a record saved as wifi or usb still goes to a queue when its address
// starts with this exact, case-sensitive prefix.
bool isQueueRecord(const SavedPrinter& printer) {
    return printer.connectionType == PrinterConnectionType::windows ||
           printer.address.startsWith(QLatin1String("[Windows]"));
}

QString errorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// Falls back to 9100 for whatever is not a usable port: an empty text, "abc", "-1", "0" and
// "70000" all give 9100, while " 9101 " is trimmed and gives 9101. The range test comes before the
// cast, which would otherwise wrap 70000 to 4464.
quint16 PrinterController::printerPort(const QString& portText) {
    bool ok = false;
    const uint port = portText.trimmed().toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : 9100;
}

QByteArray PrinterController::buildEscPosPayload(const SavedPrinter& printer, const QString& text,
                                                 const QByteArray& logoBytes, bool printLogo) {
    return escPosReceiptBytes(printLogo ? logoBytes : QByteArray(), text, printer.beepOnPrint);
}

// Looks for English fragments in the lower-cased error, and the first match wins, so the order of
// the tests matters: "Network is unreachable (errno = 101)" gets the unreachable hint, not the one
// for errno 101. An error that matches nothing comes back unchanged, in its original case.
QString PrinterController::wifiErrorHint(const QString& error, const QString& address) {
    const QString e = error.toLower();
    if (e.contains(QLatin1String("timed out")) || e.contains(QLatin1String("timeout"))) {
        return QStringLiteral(
            "Tempo esgotado ao conectar.\n→ Verifique se está na mesma rede Wi-Fi que o "
            "Windows.\n→ Se o bridge estiver ativo no Windows, libere a porta no Firewall:\n  "
            "New-NetFirewallRule -DisplayName \"PrintBridge 9100\" -Direction Inbound -Protocol "
            "TCP -LocalPort 9100 -Action Allow");
    }
    if (e.contains(QLatin1String("refused"))) {
        return QStringLiteral(
            "Conexão recusada.\n→ A porta está fechada ou o bridge não está rodando.\n→ Ative o "
            "\"Compartilhamento de Impressora\" no app Windows.");
    }
    if (e.contains(QLatin1String("unreachable")) || e.contains(QLatin1String("no route"))) {
        return QStringLiteral(
                   "Rede inacessível.\n→ O celular e o Windows precisam estar na mesma rede "
                   "Wi-Fi.\n→ Verifique se o IP ") +
               address + QStringLiteral(" está correto.");
    }
    if (e.contains(QLatin1String("reset")) || e.contains(QLatin1String("broken pipe")))
        return QStringLiteral("Conexão interrompida pela impressora durante o envio.");
    if (e.contains(QLatin1String("errno = 101")))
        return QStringLiteral("Rede Wi-Fi indisponível no momento. Tente novamente.");
    return error;
}

QString PrinterController::traceColor(const QString& text) {
    // Every marker is ASCII, so the text is folded to lower-case ASCII once (any other character
    // becomes a byte no marker holds) and searched as bytes: a send traces several lines, and
    // folding the whole of Unicode or searching without case costs microseconds a line.
    QVarLengthArray<char, 256> folded;
    folded.reserve(text.size());
    bool tick = false;
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        // The tick is noted here because folding turns it into the same filler byte as other
        // non-ASCII characters, and the search below could no longer find it.
        if (unit == 0x2713) tick = true;
        if (unit >= u'A' && unit <= u'Z')
            folded.append(static_cast<char>(unit - u'A' + 'a'));
        else
            folded.append(unit < 0x80 ? static_cast<char>(unit) : '\x80');
    }
    const std::string_view lower(folded.constData(), static_cast<std::size_t>(folded.size()));
    const auto has = [lower](std::string_view part) {
        return lower.find(part) != std::string_view::npos;
    };
    // The first match decides, so failure outranks success: "NENHUM DISPOSITIVO ENCONTRADO !!!"
    // holds "encontrado" but comes out red because of "!!!". "[USB-RAW] FALHOU" is red through
    // "falh", a line with a tick is green, "[SCAN] onDone session=3 total=2" is cyan, and what is
    // left is yellow. Markers must be written in lower-case ASCII, since that is all the folded
    // text can match.
    if (has("!!!") || has("erro") || has("falh")) return QStringLiteral("1;91;40");
    if (tick || has("concedidas") || has("encontrado")) return QStringLiteral("1;92;40");
    if (has("[scan]") && has("total=")) return QStringLiteral("1;96;40");
    return QStringLiteral("1;93;40");
}

// Needs no instance, which lets the captureless remark callback in sendRawUsb call it. The console
// line is wrapped in colour codes and the debug log gets the bare text.
void PrinterController::ptLog(const QString& text) {
    const QByteArray line =
        "\x1b[" + traceColor(text).toLatin1() + "m>>> [PRINTER] " + text.toUtf8() + "\x1b[0m\n";
    // No flush of its own: on a terminal the stream already goes out line by line, and where the
    // console is a file or nothing at all a send would pay a system call for each of its lines.
    if (ConsoleMessages::developerConsole())
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    qDebug().noquote() << text;
}

// An entry can hold true, false or no value, the last meaning that a check is under way; a printer
// not yet seen has no entry at all. Going from true to true is silent, whereas true, then no
// value, then true notifies twice.
void PrinterController::setOnline(const QString& id, std::optional<bool> online) {
    // Every send reports its printer's state; a state that stays what it was redraws nothing.
    const auto known = _onlineStatus.constFind(id);
    if (known != _onlineStatus.constEnd() && *known == online) return;
    _onlineStatus.insert(id, online);
    notify();
}

// The address is looked at before the type: a queue mark comes first, then a raw USB address, and
// only then does the connection type decide. The record and text are taken by value because the
// coroutine can outlive the caller's copies while it is suspended.
QCoro::Task<bool> PrinterController::sendTextToPrinter(SavedPrinter printer, QString text,
                                                       bool printLogo) {
    if (isQueueRecord(printer))
        co_return co_await sendToQueue(printer, withoutWindowsPrefix(printer.address), text,
                                       printLogo);
    if (UsbPrinterDevice::isRawUsbAddress(printer.address))
        co_return co_await sendRawUsb(printer, text, printLogo);
    switch (printer.connectionType) {
        case PrinterConnectionType::wifi:
            co_return co_await sendOverTcp(printer, text, printLogo);
        case PrinterConnectionType::bluetooth:
            // Nothing is sent for a Bluetooth record; it is marked offline and answered with false
            // straight away.
            setOnline(printer.id, false);
            noticeNotReachableHere(printer);
            co_return false;
        case PrinterConnectionType::usb:
        case PrinterConnectionType::windows:
            break;
    }
    // A USB record with an ordinary address names the spooler queue of its driver.
    co_return co_await sendToQueue(printer, withoutWindowsPrefix(printer.address), text, printLogo);
}

QCoro::Task<bool> PrinterController::sendToQueue(SavedPrinter printer, QString queueName,
                                                 QString text, bool printLogo) {
    PrintAttempt result;
    try {
        result = co_await _deps.transport->printTextToQueue(queueName, text, printLogo);
    } catch (const std::exception& e) {
        // A thrown error is turned into an ordinary failed attempt, so both kinds of failure share
        // the reporting below.
        result = PrintAttempt{false, errorText(e), QString()};
    }
    setOnline(printer.id, result.success);
    notifyPrintResult(printer, result.success, result.message);
    co_return result.success;
}

QCoro::Task<bool> PrinterController::sendRawUsb(SavedPrinter printer, QString text,
                                                bool printLogo) {
    try {
        QByteArray logo;
        // Loaded only on request, and inside the try, so a logo that fails to load is reported
        // like a failed write instead of escaping to the caller.
        if (printLogo) logo = co_await _deps.transport->logoBytes();
        const QByteArray bytes = buildEscPosPayload(printer, text, logo, printLogo);
        ptLog(QStringLiteral("[USB-RAW] Enviando %1 bytes → %2 (%3)")
                  .arg(bytes.size())
                  .arg(printer.address, printer.name));
        QCoro::Task<PrintAttempt> writing = _deps.transport->writeBytesToTarget(
            printer.address, bytes,
            [](const QString& remark) { ptLog(QStringLiteral("[USB-RAW] ") + remark); });
        const PrintAttempt result = co_await std::move(writing);
        if (result.success) {
            ptLog(QStringLiteral("[USB-RAW] Bytes enviados ✓ (via %1)").arg(result.route));
            setOnline(printer.id, true);
            notifyPrintResult(printer, true, std::nullopt);
            co_return true;
        }
        // A missing message is traced as an empty text here; notifyPrintResult puts its own
        // default wording in its place.
        ptLog(QStringLiteral("[USB-RAW] FALHOU (%1) → %2")
                  .arg(result.route, result.message.value_or(QString())));
        setOnline(printer.id, false);
        notifyPrintResult(printer, false, result.message);
        co_return false;
    } catch (const std::exception& e) {
        ptLog(QStringLiteral("[USB-RAW] EXCEPTION: ") + errorText(e));
        setOnline(printer.id, false);
        notifyPrintResult(printer, false, QStringLiteral("Erro USB direto: ") + errorText(e));
        co_return false;
    }
}

QCoro::Task<bool> PrinterController::sendOverTcp(SavedPrinter printer, QString text,
                                                 bool printLogo) {
    const quint16 port = printerPort(printer.port);
    const QString target = printer.address + QLatin1Char(':') + QString::number(port);
    ptLog(QStringLiteral("[REDE] Tentando conexão TCP → %1 (%2)").arg(target, printer.name));
    // Not in a conditional expression: GCC 12 frees the temporary of an awaited branch early.
    QByteArray logo;
    if (printLogo) logo = co_await _deps.transport->logoBytes();
    try {
        // The lambda is not a coroutine itself: it calls writeOverTcp, whose by-value parameters
        // are copied into that coroutine's own frame. The captures are therefore not needed once
        // the call has returned, but the controller must outlive the send.
        std::function<QCoro::Task<>()> send = [this, printer, port, text, logo, printLogo] {
            return writeOverTcp(printer, port, text, logo, printLogo);
        };
        co_await WifiRoute::withWifi<void>(std::move(send));
    } catch (const std::exception& e) {
        // The raw error goes to the trace and the debug log, while the log entry and the dialog
        // get the hint, which may replace the original wording entirely.
        const QString raw = errorText(e);
        const QString hint = wifiErrorHint(raw, printer.address);
        ptLog(QStringLiteral("[REDE] FALHOU → ") + target);
        ptLog(QStringLiteral("[REDE] Erro bruto: ") + raw);
        ptLog(QStringLiteral("[REDE] Diagnóstico: ") + hint);
        qDebug().noquote() << QStringLiteral("Rede print error [%1]: %2").arg(printer.name, raw);
        setOnline(printer.id, false);
        notifyPrintResult(printer, false,
                          QStringLiteral("Rede ") + target + QStringLiteral(" — ") + hint);
        co_return false;
    }
    setOnline(printer.id, true);
    notifyPrintResult(printer, true, std::nullopt);
    co_return true;
}

// Reports nothing on failure: errors from the connect or the write pass through to sendOverTcp,
// which does the reporting. The payload is built only after the connection stands, so an
// unreachable printer costs no composing. The time-out is divided by 1000.0 to keep fractions,
// 2500 ms being traced as 2.5.
QCoro::Task<> PrinterController::writeOverTcp(SavedPrinter printer, quint16 port, QString text,
                                              QByteArray logo, bool printLogo) {
    ptLog(QStringLiteral("[REDE] Socket.connect %1:%2 (timeout %3s)...")
              .arg(printer.address)
              .arg(port)
              .arg(_options.tcpConnectTimeoutMs / 1000.0));
    std::unique_ptr<QTcpSocket> socket =
        co_await _deps.tcp->connectTo(printer.address, port, _options.tcpConnectTimeoutMs);
    ptLog(QStringLiteral("[REDE] Conectado! Montando payload..."));
    ptLog(QStringLiteral("[BEEP][REDE] %1: beepOnPrint=%2")
              .arg(printer.name,
                   printer.beepOnPrint ? QStringLiteral("true") : QStringLiteral("false")) +
          (printer.beepOnPrint ? QStringLiteral(" → adicionando ESC B 03 03 ao payload")
                               : QStringLiteral(" → sem beep")));
    const QByteArray payload = buildEscPosPayload(printer, text, logo, printLogo);
    ptLog(QStringLiteral("[REDE] Enviando %1 bytes...").arg(payload.size()));
    co_await writeToSocket(std::move(socket), payload);
    ptLog(QStringLiteral("[REDE] Bytes enviados e socket fechado ✓"));
}

// The bare route for bytes that are already composed: no online state, notice or trace is produced
// here, and a failure reaches the caller as an exception.
QCoro::Task<> PrinterController::writeBytesOverTcp(QString host, quint16 port, QByteArray payload) {
    std::unique_ptr<QTcpSocket> socket =
        co_await _deps.tcp->connectTo(host, port, _options.tcpConnectTimeoutMs);
    co_await writeToSocket(std::move(socket), payload);
}

// Owns the socket, so it is released on every way out, thrown errors included. A normal return
// means that the socket's buffer was emptied while still connected, not that the printer has
// printed anything.
QCoro::Task<> PrinterController::writeToSocket(std::unique_ptr<QTcpSocket> socket,
                                               QByteArray payload) {
    socket->write(payload);
    // Handed to the system at once: a printer's socket buffer usually takes a whole receipt, and
    // leaving the write to the event loop would cost the send a turn of it for nothing.
    socket->flush();
    // No time-out of its own: the connect has one, the printer then takes the bytes at its pace.
    while (socket->bytesToWrite() > 0) {
        // A false answer means that the wait failed, and the loop must end there, since the bytes
        // still waiting would otherwise keep it going. The test below then tells a failure from a
        // finished write.
        if (!co_await qCoro(*socket).waitForBytesWritten(-1)) break;
    }
    // Both values are taken before abort(), which throws away unsent bytes and resets the error
    // text. A lost connection counts as a failure even when nothing is left. With 1000 bytes to
    // send and 300 left, the message is built from 700 of 1000.
    const qint64 left = socket->bytesToWrite();
    if (left > 0 || socket->state() != QAbstractSocket::ConnectedState) {
        const QString reason = socket->errorString();
        socket->abort();
        if (left > 0) {
            throw PrintConnectionError((reason + QStringLiteral(" — ") +
                                        shortWriteMessage(payload.size() - left, payload.size()))
                                           .toStdString());
        }
        throw PrintConnectionError(reason.toStdString());
    }
    socket->flush();
    socket->close();
}

// A success is logged and shown only for a test; a failure is logged and, unless the job was
// claimed, opens the dialog. An absent or blank reason is replaced by a fixed text, so the dialog
// has something to say.
void PrinterController::notifyPrintResult(const SavedPrinter& printer, bool success,
                                          std::optional<QString> reason, bool isTest) {
    const QString label = isTest ? QStringLiteral("Teste") : QStringLiteral("Impressão");
    if (success) {
        AppLogger::instance().log(LogCategory::print,
                                  label + QStringLiteral(" OK: ") + printer.name,
                                  connectionTypeLabel(printer.connectionType) +
                                      QStringLiteral(" (") + printer.address + QLatin1Char(')'));
        if (isTest && !_printingClaimedJob) {
            AppSnackbarRequest options;
            options.backgroundColor = testSentColor;
            options.colorText = QColor(Qt::white);
            showAppSnackbar(QStringLiteral("Teste enviado"),
                            QStringLiteral("Comando enviado para ") + printer.name +
                                QStringLiteral(". Se nada sair, verifique a impressora."),
                            options);
        }
        return;
    }
    const QString why = reason && !reason->trimmed().isEmpty() ? *reason : reasonMissing;
    AppLogger::instance().log(LogCategory::print,
                              label + QStringLiteral(" FALHOU: ") + printer.name, why,
                              LogLevel::error);
    // A claimed job's result goes back to the server; nothing opens on this PC.
    if (_printingClaimedJob) return;
    // The default printer takes precedence: a record that is both the default and a print point is
    // announced as the printer, not as a print point.
    const std::optional<SavedPrinter> main = defaultPrinter();
    const bool isPrintPoint =
        (!main || main->id != printer.id) &&
        std::any_of(_printPoints.cbegin(), _printPoints.cend(),
                    [&printer](const PrintPointModel& p) { return p.id == printer.id; });
    // Detached, so the send can return false without waiting for the dialog to be closed. The name
    // and reason are passed by value because the dialog may outlast the caller's record.
    runDetached(showPrintFailureDialog(isPrintPoint, printer.name, why),
                QStringLiteral("falha de impressão"));
}

QString PrinterController::notReachableHereText(const QString& printerName) {
    return QStringLiteral("A impressora \"") + printerName +
           QStringLiteral(
               "\" é Bluetooth e não pode ser usada neste computador. Cadastre aqui a "
               "impressora ligada a este computador com o tipo \"USB\" ou \"Rede\".");
}

// Each failure is logged, but the on-screen notice appears once per printer id. The id is
// remembered only when the notice is really shown, so a claimed job that fails first does not use
// up the notice for a later print made here.
void PrinterController::noticeNotReachableHere(const SavedPrinter& printer) {
    AppLogger::instance().log(LogCategory::print,
                              QStringLiteral("Impressão FALHOU: ") + printer.name,
                              notReachableHereText(printer.name), LogLevel::error);
    if (_printingClaimedJob || _notReachableNoticed.contains(printer.id)) return;
    _notReachableNoticed.insert(printer.id);
    // Said once, so it stays long enough to be read, and can be closed at once.
    AppSnackbarRequest options;
    options.durationMs = notReachableNoticeMs;
    options.showCloseButton = true;
    showAppSnackbar(QStringLiteral("Impressora indisponível neste computador"),
                    notReachableHereText(printer.name), options);
}

QCoro::Task<> PrinterController::showPrintFailureDialog(bool isPrintPoint, QString name,
                                                        QString reason) {
    PrintNoticeSink* sink = _deps.noticeSink ? _deps.noticeSink() : nullptr;
    // A failure while the dialog is up is only logged: the dialog shows the first one.
    if (!sink || Navigation::depth() == 0 || _failureDialogOpen) co_return;
    // Set before the wait, because another send can fail while this coroutine is suspended and
    // must find the flag up.
    _failureDialogOpen = true;
    notify();
    try {
        co_await sink->showPrintFailure(isPrintPoint, std::move(name), std::move(reason));
    } catch (...) {
        // The flag has to come down on this path as well; left up, it would keep later failure
        // dialogs from opening. The exception then goes on to whoever runs the task.
        _failureDialogOpen = false;
        notify();
        throw;
    }
    _failureDialogOpen = false;
    notify();
}
