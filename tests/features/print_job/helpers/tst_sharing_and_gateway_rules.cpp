/*
 * Checks the plain functions behind the bridge form, the print job labels and the gateway's viewer
 * texts, without any window. Printers, queues, typed ports and viewer facts are built here and
 * passed in as values, so the cases share no state and can run in any order. Two of the tests are
 * table-driven: Qt Test runs the function ending in _data first and then the test once per row.
 * The other two compare against literal results, and the Portuguese texts must match to the
 * letter, accents and bullets included.
 */
#include <QtTest>

#include "features/print_job/helpers/bridge_printer_options.h"
#include "features/print_job/helpers/gateway_viewer.h"
#include "features/print_job/helpers/print_job_labels.h"
#include "features/printer/helpers/windows_usb_devices_io.h"
#include "support/test_metatypes.h"

namespace SharingAndGatewayRulesTest {

namespace {

UsbPrinterDevice usb(const QString& name, const QString& vid, const QString& pid,
                     std::optional<QString> port, std::optional<QString> queue) {
    // The struct takes the two ids before the name, while this helper takes the name first. They
    // are all strings, so a swap would still compile.
    return UsbPrinterDevice{QStringLiteral("\\\\?\\usb#vid_") + vid, vid, pid, name, port, queue};
}

// The wrapper makes it visible in an expected label where build() asked the callback for a name,
// and for which target.
QString label(const QString& target) {
    return QStringLiteral("label(") + target + QLatin1Char(')');
}

}  // namespace

// The bridge form's printer options and port check, and the gateway screen's texts.
class TestSharingAndGatewayRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The plugged printers first, then the queues that are not one of them, then what is
    // configured and missing now; a chosen target that is offered is not listed twice.
    void bridgeOptions() {
        // One device with a port and a queue, one with neither: the second subtitle has to drop
        // the port part and its bullet, leaving "Conexão direta • 04b8:0202".
        const QList<UsbPrinterDevice> plugged{
            usb("Elgin i9", "0fe6", "811e", QStringLiteral("USB001"), QStringLiteral("Elgin I9")),
            usb("Impressora USB 04b8:0202", "04b8", "0202", std::nullopt, std::nullopt)};
        // "elgin i9" differs from the first device's queue "Elgin I9" only in case and gets no row
        // of its own below, so the match has to ignore case.
        const QStringList queues{"elgin i9", "Bematech MP-4200", "PDF"};
        // PDF is offered as a queue and usbraw:0fe6:811e as a plugged device, so neither is
        // repeated. The other two match nothing offered and close the list in the order they were
        // chosen.
        const QStringList chosen{"PDF", "usbraw:1504:0006", "usbraw:0fe6:811e", "Cozinha Antiga"};
        const QList<BridgePrinterOption> options =
            BridgePrinterOptions::build(plugged, queues, chosen, label);
        // The fields are label, subtitle, target and usb. A direct target reads usbraw:vid:pid and
        // a queue's target is its own name. The flag follows the form of the target even when the
        // printer is missing: true for usbraw:1504:0006, false for Cozinha Antiga.
        const QList<BridgePrinterOption> expected{
            {"Elgin i9", "Conexão direta • Porta USB001 • 0fe6:811e", "usbraw:0fe6:811e", true},
            {"Impressora USB 04b8:0202", "Conexão direta • 04b8:0202", "usbraw:04b8:0202", true},
            {"Bematech MP-4200", "Fila do Windows", "Bematech MP-4200", false},
            {"PDF", "Fila do Windows", "PDF", false},
            {"label(usbraw:1504:0006)", "Não encontrada agora — ainda configurada",
             "usbraw:1504:0006", true},
            {"label(Cozinha Antiga)", "Não encontrada agora — ainda configurada", "Cozinha Antiga",
             false}};
        // The sizes come first because a failed QCOMPARE leaves the test, which keeps the loop
        // from reading past a shorter list.
        QCOMPARE(options.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(options.at(i).label, expected.at(i).label);
            QCOMPARE(options.at(i).subtitle, expected.at(i).subtitle);
            QCOMPARE(options.at(i).target, expected.at(i).target);
            QCOMPARE(options.at(i).usb, expected.at(i).usb);
        }
        QVERIFY(BridgePrinterOptions::build({}, {}, {}, label).isEmpty());
    }

    // The rows sit on both sides of each limit: 0 is refused and 1 accepted, 65535 accepted and
    // 65536 refused.
    void ports_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<qint64>>("port");
        // An empty optional is the expected answer for a text that is refused.
        const std::optional<qint64> refused;
        QTest::newRow("zero") << "0" << refused;
        QTest::newRow("above the range") << "65536" << refused;
        QTest::newRow("empty") << "" << refused;
        QTest::newRow("blanks") << "   " << refused;
        // The whole text has to be a number; reading only the leading digits would give 91.
        QTest::newRow("not a number") << "91a0" << refused;
        // Twenty digits do not fit even in 64 bits, so the conversion has to fail rather than wrap
        // round to some port.
        QTest::newRow("huge") << "99999999999999999999" << refused;
        QTest::newRow("the last") << "65535" << std::optional<qint64>(65535);
        QTest::newRow("the first") << "1" << std::optional<qint64>(1);
        // Read as decimal. Under a base guessed from the prefix, the leading 0 would mean octal,
        // where 9 is not a digit.
        QTest::newRow("leading zero") << "09100" << std::optional<qint64>(9100);
        QTest::newRow("trimmed") << " 9100 " << std::optional<qint64>(9100);
    }
    void ports() {
        QFETCH(QString, typed);
        QFETCH(std::optional<qint64>, port);
        const std::optional<int> read = BridgePrinterOptions::parsePort(typed);
        // Compared before the values, so the dereference below is reached only when both sides
        // hold one.
        QCOMPARE(read.has_value(), port.has_value());
        if (port) QCOMPARE(qint64(*read), *port);
    }

    void jobLabels_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("statusLabel");
        QTest::addColumn<bool>("red");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("order, pending") << "order"
                                        << "Pedido"
                                        << "pending"
                                        << "Aguardando" << false << 0xFF9E9E9EU;
        QTest::newRow("closing, claimed") << "caixa_fechamento"
                                          << "Fechamento de Caixa"
                                          << "claimed"
                                          << "Imprimindo…" << false << 0xFFFF9800U;
        QTest::newRow("table, done") << "table_order"
                                     << "Pedido de Mesa"
                                     << "done"
                                     << "Impresso" << false << 0xFF43A047U;
        QTest::newRow("failed is red") << "order"
                                       << "Pedido"
                                       << "failed"
                                       << "Falhou" << true << 0xFFE53935U;
        // A type or status without a text of its own is shown unchanged, does not count as failed
        // and takes the same colour as "pending".
        QTest::newRow("unknown texts as received") << "etiqueta"
                                                   << "etiqueta"
                                                   << "cancelled"
                                                   << "cancelled" << false << 0xFF9E9E9EU;
        // The match is exact, so "FAILED" is not a failure and is not red.
        QTest::newRow("case counts") << "Order"
                                     << "Order"
                                     << "FAILED"
                                     << "FAILED" << false << 0xFF9E9E9EU;
    }
    void jobLabels() {
        QFETCH(QString, type);
        QFETCH(QString, typeLabel);
        QFETCH(QString, status);
        QFETCH(QString, statusLabel);
        QFETCH(bool, red);
        QFETCH(quint32, colour);
        QCOMPARE(PrintJobLabels::jobTypeLabel(type), typeLabel);
        QCOMPARE(PrintJobLabels::statusLabel(status), statusLabel);
        QCOMPARE(PrintJobLabels::isFailed(status), red);
        QCOMPARE(PrintJobLabels::statusColor(status), colour);
    }

    void whoIsLooking() {
        GatewayViewerFacts owner;
        owner.ownerFirstName = QStringLiteral("Maria");
        // Without a last name the result is "Maria" alone, with no trailing space.
        owner.ownerLastName = std::nullopt;
        owner.ownerRestaurantName = QString();
        owner.linkedVendorName = QStringLiteral("Cantina Vinculada");
        owner.deviceName = QString();
        GatewayViewerRows rows = gatewayViewerRows(owner);
        QCOMPARE(rows.name, QStringLiteral("Maria"));
        QCOMPARE(rows.role, QStringLiteral("Dono do restaurante"));
        // An empty own restaurant name falls back to the linked one.
        QCOMPARE(rows.restaurant, QStringLiteral("Cantina Vinculada"));
        QCOMPARE(rows.device, QStringLiteral("Sem nome definido"));
        // The linked name is still set, so this shows that the owner's own restaurant name wins
        // once it is not empty.
        owner.ownerRestaurantName = QStringLiteral("Cantina da Maria");
        owner.deviceName = QStringLiteral("Caixa 1");
        rows = gatewayViewerRows(owner);
        QCOMPARE(rows.restaurant, QStringLiteral("Cantina da Maria"));
        QCOMPARE(rows.device, QStringLiteral("Caixa 1"));

        GatewayViewerFacts employee;
        employee.employee = true;
        employee.employeeFirstName = QStringLiteral("João");
        employee.employeeLastName = QStringLiteral("Souza");
        employee.employeeRoleName = QStringLiteral("Garçom");
        // Filled in on purpose: for an employee the restaurant must come from the linked vendor
        // even when an owner's restaurant name is present.
        employee.ownerRestaurantName = QStringLiteral("nunca para um funcionário");
        employee.linkedVendorName = QStringLiteral("Cantina da Maria");
        rows = gatewayViewerRows(employee);
        QCOMPARE(rows.name, QStringLiteral("João Souza"));
        QCOMPARE(rows.role, QStringLiteral("Garçom"));
        QCOMPARE(rows.restaurant, QStringLiteral("Cantina da Maria"));
        QCOMPARE(rows.device, QStringLiteral("Sem nome definido"));

        // A missing name and one made only of blanks both give the general word.
        QCOMPARE(gatewayAccountName(std::nullopt), QStringLiteral("Conta"));
        QCOMPARE(gatewayAccountName(QStringLiteral("  ")), QStringLiteral("Conta"));
        QCOMPARE(gatewayAccountName(QStringLiteral("Bar do Zé")), QStringLiteral("Bar do Zé"));
    }
};

}  // namespace SharingAndGatewayRulesTest

QTEST_GUILESS_MAIN(SharingAndGatewayRulesTest::TestSharingAndGatewayRules)
#include "tst_sharing_and_gateway_rules.moc"
