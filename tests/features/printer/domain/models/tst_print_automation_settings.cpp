/*
 * Checks how the print automation switches are read from JSON and written back. Reading takes a
 * switch's own key first, then the older key that once covered a group, and falls back to on when
 * neither is present. Writing puts out just the individual keys, in a fixed order, which the read
 * cases use to show a whole record as a row of ones and zeros.
 */
#include <QtTest>

#include "features/printer/domain/models/print_automation_settings.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintAutomationSettingsTest {

namespace {

// The switches in writing order as "1"/"0".
QString switchesOf(const PrintAutomationSettings& s) {
    // Positions follow the written keys: 0 to 3 are the comanda switches, 4 is the table
    // conferencia, 5 to 8 the comprovantes, 9 to 12 fiscal, closing, opening and cash movement,
    // and 13 to 16 the cancellations.
    QString out;
    // Kept in a named variable because items() only refers to the object; looping over a temporary
    // would leave it dangling.
    const Json written = s.toJson();
    for (const auto& [key, value] : written.items()) out += value.get<bool>() ? u'1' : u'0';
    return out;
}

}  // namespace

class TestPrintAutomationSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchesRead_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("switches");
        QTest::newRow("empty") << "{}"
                               << "11111111111111111";
        // One older key switches off the four comanda positions together and leaves the rest on.
        QTest::newRow("order placed off") << R"({"on_order_placed":false})"
                                          << "00001111111111111";
        QTest::newRow("request payment off") << R"({"on_request_payment":false})"
                                             << "11110111111111111";
        // The switch's own key wins over the older one, so position 4 stays on.
        QTest::newRow("own key beside request payment")
            << R"({"on_request_payment":false,"on_conferencia_mesa":true})"
            << "11111111111111111";
        QTest::newRow("finalize payment off") << R"({"on_finalize_payment":false})"
                                              << "11111000011111111";
        // The older key still fills the gaps: delivery, at position 2, has its own value, and the
        // other three comanda switches take the false.
        QTest::newRow("own comanda key beside order placed")
            << R"({"on_order_placed":false,"on_comanda_delivery":true})"
            << "00101111111111111";
        // These three have individual keys and turn off positions 9, 12 and 16, leaving their
        // neighbours alone.
        QTest::newRow("newer switches off")
            << R"({"on_finalize_fiscal":false,"on_movimento_caixa":false,)"
               R"("on_cancelamento_retirada":false})"
            << "11111111101101110";
        // A legacy value is checked only where it is used.
        QTest::newRow("unused legacy of another type")
            << R"({"on_order_placed":"x","on_comanda_caixa":true,"on_comanda_mesa":true,)"
               R"("on_comanda_delivery":true,"on_comanda_retirada":true})"
            << "11111111111111111";
    }
    void switchesRead() {
        QFETCH(QString, json);
        QFETCH(QString, switches);
        QCOMPARE(switchesOf(PrintAutomationSettings::fromJson(Json::parse(json.toStdString()))),
                 switches);
    }

    void aSwitchOfAnotherTypeMakesTheRecordUnreadable_data() {
        QTest::addColumn<QString>("json");
        // A number is not converted: 1 does not pass as true.
        QTest::newRow("switch as 1") << R"({"on_abertura_caixa":1})";
        // Here no comprovante key is given, so the older value is needed and its wrong type makes
        // the read fail.
        QTest::newRow("used legacy as text") << R"({"on_finalize_payment":"false"})";
    }
    void aSwitchOfAnotherTypeMakesTheRecordUnreadable() {
        QFETCH(QString, json);
        // Both texts are valid JSON, so the exception has to come from reading the switches and
        // not from parsing.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, PrintAutomationSettings::fromJson(Json::parse(json.toStdString())));
    }

    void theSwitchesAreWrittenInOrderWithoutLegacyKeys() {
        PrintAutomationSettings s =
            PrintAutomationSettings::fromJson(Json::parse(R"({"on_order_placed":false})"));
        // Changed after reading, so the written text shows a single cancellation switch off next
        // to its three neighbours still on.
        s.onCancelamentoMesa = false;
        QCOMPARE(
            QString::fromStdString(s.toJson().dump()),
            QStringLiteral(
                R"({"on_comanda_caixa":false,"on_comanda_mesa":false,"on_comanda_delivery":false,)"
                R"("on_comanda_retirada":false,"on_conferencia_mesa":true,)"
                R"("on_comprovante_caixa":true,"on_comprovante_mesa":true,)"
                R"("on_comprovante_delivery":true,"on_comprovante_retirada":true,)"
                R"("on_finalize_fiscal":true,"on_fechamento_caixa":true,)"
                R"("on_abertura_caixa":true,"on_movimento_caixa":true,)"
                R"("on_cancelamento_caixa":true,"on_cancelamento_mesa":false,)"
                R"("on_cancelamento_delivery":true,"on_cancelamento_retirada":true})"));
        // The older key is gone from the text, so the four comanda switches must have been written
        // as false; left out, they would read back as on.
        QCOMPARE(PrintAutomationSettings::fromJson(s.toJson()), s);
    }
};

}  // namespace PrintAutomationSettingsTest

QTEST_GUILESS_MAIN(PrintAutomationSettingsTest::TestPrintAutomationSettings)
#include "tst_print_automation_settings.moc"
