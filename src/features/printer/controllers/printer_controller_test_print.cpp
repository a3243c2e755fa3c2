// The test print of the printer cards: a fixed sample receipt through the record's own transport,
// which also tells whether the printer is reachable.

#include "features/printer/controllers/printer_controller.h"

#include <QDebug>
#include <QStringList>

#include "features/printer/controllers/print_transport.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/wifi_route.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/runtime/detached_task.h"
#include "util/clock.h"

namespace {

QString testErrorText(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Collects the receipt line by line and joins it at the end. Widths are counted in characters, and
// nothing here wraps or cuts: a text wider than the paper goes in as it is.
class TestReceipt final {
public:
    explicit TestReceipt(qsizetype width) : _width(width) {}

    void line(const QString& text) { _lines.append(text); }
    void centred(const QString& text) {
        // Only the left side is padded, and an odd remainder rounds down: OBRIGADO has 8
        // characters, so it gets 20 spaces on 48 columns and 12 on 32. A text as wide as the paper
        // or wider is left as it is.
        _lines.append(text.size() < _width
                          ? QString((_width - text.size()) / 2, QLatin1Char(' ')) + text
                          : text);
    }
    void row(const QString& label, const QString& value) {
        // The gap pushes the value to the right edge: Total (5) and RS 27.10 (8) leave 19 spaces
        // on 32 columns and 35 on 48. One space stays even when the two do not fit, and the line
        // then runs past the width.
        const qsizetype gap = std::max<qsizetype>(1, _width - label.size() - value.size());
        _lines.append(label + QString(gap, QLatin1Char(' ')) + value);
    }
    void dashes() { _lines.append(QString(_width, QLatin1Char('-'))); }
    QString text() const { return _lines.join(QLatin1Char('\n')); }

private:
    qsizetype _width;
    QStringList _lines;
};

}  // namespace

QString PrinterController::buildTestReceiptText(const SavedPrinter& printer) const {
    // The same rule as printColumnsForPaper: exactly 58mm gives 32 columns, any other text, an
    // empty one included, gives 48. If only one of the two changes, the test shows another width
    // than the printed documents get.
    TestReceipt r(printer.paperSize == QLatin1String("58mm") ? 32 : 48);
    const QString restaurant = getRestaurantName();
    r.line(QString());
    r.centred(restaurant.isEmpty() ? QStringLiteral("NOME DO RESTAURANTE") : restaurant);
    r.centred(printer.name);
    r.centred(Clock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    r.dashes();
    r.row(QStringLiteral("Tipo de pedido"), QStringLiteral("Retirada"));
    r.dashes();
    r.row(QStringLiteral("ID do pedido"), QStringLiteral("000000"));
    r.row(QStringLiteral("Nome do cliente :"), QStringLiteral("CLIENTE TESTE"));
    r.dashes();
    r.row(QStringLiteral("Qtd  Item"), QStringLiteral("Preco"));
    r.dashes();
    r.line(QStringLiteral("     Pizza Mista"));
    r.line(QStringLiteral("     Variacao :"));
    r.line(QStringLiteral("     Sabor -"));
    r.line(QStringLiteral("       Calabresa : RS 0.00"));
    r.line(QStringLiteral("     Complementos :"));
    r.line(QStringLiteral("       Bacon : 1 x RS 2.00"));
    r.row(QStringLiteral("1x"), QStringLiteral("RS 30.00"));
    r.dashes();
    r.row(QStringLiteral("Preco dos itens"), QStringLiteral("RS 30.00"));
    r.row(QStringLiteral("Custo adicional"), QStringLiteral("RS  2.00"));
    r.dashes();
    r.row(QStringLiteral("Subtotal"), QStringLiteral("RS 32.00"));
    r.row(QStringLiteral("Desconto"), QStringLiteral("- RS  5.00"));
    r.row(QStringLiteral("Desconto de cupom"), QStringLiteral("- RS  0.00"));
    r.row(QStringLiteral("Taxa Extra"), QStringLiteral("RS  0.10"));
    r.row(QStringLiteral("Gorjetas do entregador"), QStringLiteral("RS  0.00"));
    r.row(QStringLiteral("Taxa de entrega"), QStringLiteral("RS  0.00"));
    r.dashes();
    // The amounts are plain text that nothing adds up, so an edit has to keep them consistent by
    // hand: 30.00 + 2.00 = 32.00, less 5.00 discount, plus 0.10 extra fee, gives 27.10.
    r.row(QStringLiteral("Total"), QStringLiteral("RS 27.10"));
    r.dashes();
    r.line(QStringLiteral("Pago Pelo: Dinheiro"));
    r.line(QString());
    r.line(QString());
    r.centred(QStringLiteral("OBRIGADO"));
    r.centred(QStringLiteral("Por pedir comida usando o Quellix"));
    r.centred(QStringLiteral("(c) Quellix. Todos os direitos"));
    r.centred(QStringLiteral("reservados"));
    r.line(QString());
    r.line(QString());
    return r.text();
}

// The flag and the id change together before the one notify(), so a listener does not see a new
// flag beside an old id. An empty optional ends the test and clears the id as well.
void PrinterController::setTesting(std::optional<QString> printerId) {
    _isTesting = printerId.has_value();
    _testingPrinterId = printerId.value_or(QString());
    notify();
}

// Picks the transport from the connection type and the address prefix; the first match wins, so
// the order of the cases matters. The record is taken by value because the coroutine suspends and
// still needs it afterwards, when the caller's own copy may be gone.
QCoro::Task<> PrinterController::testPrint(SavedPrinter printer) {
    // The callback may be unset, hence the check. It runs detached, so the test print does not
    // wait for it.
    if (_deps.warnIfNeeded)
        runDetached(_deps.warnIfNeeded(), QStringLiteral("aviso de impressoras"));
    if (printer.connectionType == PrinterConnectionType::windows ||
        printer.address.startsWith(QLatin1String("[Windows]"))) {
        // This road leaves the testing state alone; the USB queue case below passes true and holds
        // it for the length of the print.
        co_await testPrintOverQueue(printer, false);
    } else if (printer.connectionType == PrinterConnectionType::wifi) {
        // Before the raw USB case: a network record tests its network road, whatever the address.
        co_await testPrintOverTcp(printer);
    } else if (printer.address.startsWith(QLatin1String("usbraw:"))) {
        co_await testPrintRawUsb(printer);
    } else if (printer.connectionType == PrinterConnectionType::usb) {
        co_await testPrintOverQueue(printer, true);
    } else {
        // What gets here, such as a bluetooth record with neither address prefix, is marked
        // offline without any attempt to print.
        setOnline(printer.id, false);
        showAppSnackbar(QStringLiteral("Não suportado"), notReachableHereText(printer.name));
    }
}

QCoro::Task<> PrinterController::testPrintOverQueue(SavedPrinter printer, bool holdsTesting) {
    if (holdsTesting) setTesting(printer.id);
    try {
        // The prefix that may have led the record here is taken off to get the queue name. A print
        // that fails without throwing comes back with success false and marks the printer offline.
        const PrintAttempt result = co_await _deps.transport->printTextToQueue(
            withoutWindowsPrefix(printer.address), buildTestReceiptText(printer), true);
        setOnline(printer.id, result.success);
        notifyPrintResult(printer, result.success, result.message, true);
    } catch (const std::exception& e) {
        // The status is left as it was: a failure of this program's own is no news of the printer.
        qDebug().noquote() << QStringLiteral("[USB-WIN] Erro: ") + testErrorText(e);
        notifyPrintResult(
            printer, false,
            (holdsTesting ? QStringLiteral("Erro USB Windows: ") : QString()) + testErrorText(e),
            true);
    }
    // Runs after the catch as well, so a thrown std::exception does not leave the printer marked
    // as under test.
    if (holdsTesting) setTesting(std::nullopt);
}

QCoro::Task<> PrinterController::testPrintOverTcp(SavedPrinter printer) {
    setTesting(printer.id);
    const quint16 port = printerPort(printer.port);
    const QString text = buildTestReceiptText(printer);
    const QByteArray logo = co_await _deps.transport->logoBytes();
    ptLog(QStringLiteral("[BEEP][REDE-TESTE] %1: beepOnPrint=%2")
              .arg(printer.name,
                   printer.beepOnPrint ? QStringLiteral("true") : QStringLiteral("false")) +
          (printer.beepOnPrint ? QStringLiteral(" → adicionando ESC B 03 03 ao payload")
                               : QStringLiteral(" → sem beep")));
    const QByteArray payload = buildEscPosPayload(printer, text, logo, true);
    try {
        // The lambda holds its own copies of record, port and payload, so they stay valid wherever
        // the function object is moved; this is a bare pointer, so the controller has to outlive
        // the send.
        std::function<QCoro::Task<>()> send = [this, printer, port, payload] {
            return writeBytesOverTcp(printer.address, port, payload);
        };
        co_await WifiRoute::withWifi<void>(std::move(send));
        setOnline(printer.id, true);
        notifyPrintResult(printer, true, std::nullopt, true);
    } catch (const std::exception& e) {
        const QString raw = testErrorText(e);
        qDebug().noquote() << QStringLiteral("Rede test print error: ") + raw;
        // Any std::exception from the send marks the printer offline here, unlike the queue and
        // raw USB tests, where a thrown error leaves the status alone.
        setOnline(printer.id, false);
        // The port as the user typed it: an empty one shows nothing, though 9100 was tried.
        notifyPrintResult(printer, false,
                          QStringLiteral("Falha ao conectar em ") + printer.address +
                              QLatin1Char(':') + printer.port + QStringLiteral(" — ") +
                              wifiErrorHint(raw, printer.address),
                          true);
    }
    setTesting(std::nullopt);
}

QCoro::Task<> PrinterController::testPrintRawUsb(SavedPrinter printer) {
    setTesting(printer.id);
    try {
        // Receipt, logo and payload are made inside the try, so a std::exception from any of them
        // is reported and the testing state is still cleared.
        const QString text = buildTestReceiptText(printer);
        const QByteArray logo = co_await _deps.transport->logoBytes();
        const QByteArray bytes = buildEscPosPayload(printer, text, logo, true);
        ptLog(QStringLiteral("[USB-RAW-TESTE] %1: %2 bytes → %3")
                  .arg(printer.name)
                  .arg(bytes.size())
                  .arg(printer.address));
        QCoro::Task<PrintAttempt> writing = _deps.transport->writeBytesToTarget(
            printer.address, bytes,
            [](const QString& remark) { ptLog(QStringLiteral("[USB-RAW-TESTE] ") + remark); });
        const PrintAttempt result = co_await std::move(writing);
        ptLog(QStringLiteral("[USB-RAW-TESTE] resultado: ok=%1 via=%2")
                  .arg(result.success ? QStringLiteral("true") : QStringLiteral("false"),
                       result.route));
        setOnline(printer.id, result.success);
        notifyPrintResult(printer, result.success, result.message, true);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("[USB-RAW] Erro: ") + testErrorText(e);
        notifyPrintResult(printer, false, QStringLiteral("Erro USB direto: ") + testErrorText(e),
                          true);
    }
    setTesting(std::nullopt);
}
