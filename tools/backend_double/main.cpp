// The back-end double on loopback, serving the fixture data of every feature built so far.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "fixtures.h"
#include "support/backend_double.h"

// Exits with 2 for a bad port or start time, and with 1 when a file cannot be written or the port
// cannot be opened. Otherwise the result is that of the event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quellix_backend_double"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Back-end double of the restaurant client"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption addressFileOption(
        QStringLiteral("address-file"), QStringLiteral("Write the base address to this file."),
        QStringLiteral("PATH"));
    const QCommandLineOption requestLogOption(
        QStringLiteral("request-log"),
        QStringLiteral("Append \"METHOD path status\" of every request answered to this file."),
        QStringLiteral("PATH"));
    const QCommandLineOption startTimeOption(
        QStringLiteral("start-time"),
        QStringLiteral("Place the orders' dates around this local time, \"yyyy-MM-dd HH:mm:ss\" "
                       "(default: now)."),
        QStringLiteral("TIME"));
    parser.addOption(portOption);
    parser.addOption(startTimeOption);
    parser.addOption(addressFileOption);
    parser.addOption(requestLogOption);
    // Ends the process by itself on --help or an unknown option, so the code below sees only
    // arguments that were understood.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // Without the upper bound the later cast to quint16 would wrap: 65536 would become 0 and
    // quietly pick a free port. Text such as "abc" or "-1" fails in toUInt, and a missing option
    // falls back to "0", which passes.
    if (!ok || port > 65535) {
        QTextStream(stderr) << "Invalid port: " << parser.value(portOption) << '\n';
        return 2;
    }

    // Read once and handed to each installer that takes a time, so their dates are placed around
    // the same moment even if start-up is slow.
    QDateTime started = QDateTime::currentDateTime();
    if (parser.isSet(startTimeOption)) {
        // The format has to match in full: "2024-05-01" without a time gives an invalid date and
        // ends the program, rather than falling back to now.
        started = QDateTime::fromString(parser.value(startTimeOption),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!started.isValid()) {
            QTextStream(stderr) << "Invalid start time: " << parser.value(startTimeOption) << '\n';
            return 2;
        }
    }

    BackendDouble backend;
    // The program polls every few seconds for as long as it runs; the record must not grow without
    // end.
    backend.setRecordLimit(5000);
    // All the fixtures are installed before listen below, so the first client to connect already
    // finds every route.
    installConfigFixtures(backend);
    installProfileFixtures(backend);
    installAuthFixtures(backend);
    installDeviceSessionFixtures(backend);
    installForgotPasswordFixtures(backend);
    installRestaurantFixtures(backend);
    installIfoodFixtures(backend);
    installPictureFixtures(backend);
    installOrderFixtures(backend, started);
    installOrderCancellationFixtures(backend);
    installDeliveryManFixtures(backend);
    installEmployeeFixtures(backend);
    installAccessControlFixtures(backend, started);
    installCategoryFixtures(backend);
    installAddonFixtures(backend);
    installAddonGroupFixtures(backend);
    installFlavorGroupFixtures(backend);
    installPrinterFixtures(backend);
    installPrintTemplateFixtures(backend);
    installPrintQueueFixtures(backend, started);
    installTableFixtures(backend);
    // Has to come before installPosFixtures, which takes the booking returned here.
    const CashSaleBooking bookSale = installCaixaFixtures(backend);
    installExpenseFixtures(backend, started);
    installFiscalFixtures(backend);
    installFiscalReportFixtures(backend, started);
    installRegistrationFixtures(backend);
    installPaymentFixtures(backend);
    installPosFixtures(backend, bookSale);
    installDeliveryFeeFixtures(backend);
    installCouponFixtures(backend);
    installCampaignFixtures(backend);
    installOrderReportFixtures(backend);
    installCampaignFoodReportFixtures(backend, started);
    installFiscalStatusFixtures(backend);
    installCrediarioFixtures(backend);
    installTablePaymentFixtures(backend, started);
    installNeighborhoodReportFixtures(backend, started);
    installStockFixtures(backend);
    installNotificationFixtures(backend, started);
    installChatFixtures(backend, started);
    // Takes no start time: its dates are fixed in May 2024, so --start-time does not move them.
    installWalletFixtures(backend);
    installDisbursementFixtures(backend);
    // A test in another process reads what the double saw from here; each line is flushed as it
    // is written, so a reader never waits for the double to end.
    QFile requestLog;
    if (parser.isSet(requestLogOption)) {
        requestLog.setFileName(parser.value(requestLogOption));
        // Append keeps the lines of earlier runs, so a reader that reuses a file must expect them.
        // Opening it before listen means that a bad path ends the program before it serves
        // anything, and that the first request is already logged.
        if (!requestLog.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            QTextStream(stderr) << "Cannot write " << requestLog.fileName() << '\n';
            return 1;
        }
        // The lambda holds requestLog by reference, which is why the file is declared outside this
        // block: it must stay open while app.exec runs. Without the option nothing is connected
        // and no log is written.
        QObject::connect(&backend, &BackendDouble::requestAnswered, &backend,
                         [&requestLog](const RecordedRequest& request, int status) {
                             // One line per answer, for example "GET /success 200".
                             requestLog.write(request.method + ' ' + request.path.toUtf8() + ' ' +
                                              QByteArray::number(status) + '\n');
                             requestLog.flush();
                         });
    }
    // The cast loses nothing, since the port was checked against 65535 above.
    if (!backend.listen(static_cast<quint16>(port))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }

    // Comes after listen for two reasons: with port 0 the real number is known only then, and a
    // reader that finds the file can connect at once.
    if (parser.isSet(addressFileOption)) {
        // Written whole in one step, so a reader polling the file never sees half an address.
        QSaveFile file(parser.value(addressFileOption));
        // The target appears only on commit; if an earlier step fails, the chain stops and a file
        // already there keeps its content.
        if (!file.open(QIODevice::WriteOnly) || file.write(backend.baseUrl().toUtf8()) < 0 ||
            !file.commit()) {
            QTextStream(stderr) << "Cannot write " << parser.value(addressFileOption) << '\n';
            return 1;
        }
    }
    // Qt::endl flushes, so a parent process reading through a pipe gets the address before exec
    // starts to block.
    QTextStream(stdout) << "Back-end double serving at " << backend.baseUrl() << Qt::endl;
    return app.exec();
}
