/*
 * Checks the wording, icons and colours that the expense report takes from its text helpers,
 * calling them directly with no window and no back end. The table-driven tests pair a data slot
 * with a slot of the same name that runs once per row; the last test states its cases inline. The
 * tests share no state, so their order does not matter.
 */
#include <QtTest>

#include <QTimeZone>

#include "features/expense/helpers/despesa_report_texts.h"
#include "theme/material_icons.h"

namespace DespesaReportTextsTest {

class TestDespesaReportTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachKindHasItsIconAndColour_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("discount") << "discount_on_product" << MaterialIcons::localOffer
                                  << 0xFF1565C0U;
        QTest::newRow("free delivery") << "free_delivery" << MaterialIcons::deliveryDining
                                       << 0xFF00838FU;
        QTest::newRow("coupon") << "coupon_discount" << MaterialIcons::confirmationNumber
                                << 0xFF6A1B9AU;
        QTest::newRow("withdrawal") << "sangria" << MaterialIcons::removeCircle << 0xFFE65100U;
        QTest::newRow("refunded") << "cancelado_com_estorno" << MaterialIcons::assignmentReturn
                                  << 0xFFC62828U;
        QTest::newRow("not refunded") << "cancelado_sem_estorno" << MaterialIcons::doNotDisturbOn
                                      << 0xFF616161U;
        // A kind the helper does not know still gets a look: the receipt icon and the same grey as
        // a sale cancelled without a refund. A missing kind must give the same result.
        QTest::newRow("unknown") << "gorjeta" << MaterialIcons::receiptLong << 0xFF616161U;
        QTest::newRow("none") << "" << MaterialIcons::receiptLong << 0xFF616161U;
    }
    void eachKindHasItsIconAndColour() {
        QFETCH(QString, kind);
        QFETCH(QString, glyph);
        QFETCH(quint32, colour);
        // The kind column holds plain strings, so the blank one is turned into a missing optional
        // here, to reach the helper as no kind at all.
        const DespesaReportTexts::KindLook look = DespesaReportTexts::kindLook(
            kind.isEmpty() ? std::nullopt : std::optional<QString>(kind));
        QCOMPARE(look.glyph, glyph);
        QCOMPARE(look.colour, colour);
    }

    // In local time; the back end's texts with or without an offset, with a blank for the "T";
    // nothing for what does not read.
    void theCardsMoment_data() {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        // The expected text goes through toLocalTime as well, so the rows hold in whatever time
        // zone the machine runs.
        const QDateTime utc(QDate(2025, 6, 30), QTime(14, 5), QTimeZone::utc());
        QTest::newRow("utc") << "2025-06-30T14:05:00Z"
                             << utc.toLocalTime().toString("dd/MM/yyyy HH:mm");
        // Seconds are cut off, not rounded: 14:05:59 still shows as 14:05.
        QTest::newRow("with microseconds") << "2025-06-30T14:05:59.123456Z"
                                           << utc.toLocalTime().toString("dd/MM/yyyy HH:mm");
        // Without an offset the text already counts as local time, so the expected hour is written
        // out.
        QTest::newRow("local with a blank") << "2025-06-29 21:40:00" << "29/06/2025 21:40";
        QTest::newRow("unreadable") << "ontem" << "";
    }
    void theCardsMoment() {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(DespesaReportTexts::cardDateTime(sent), shown);
        QCOMPARE(DespesaReportTexts::cardDateTime(std::nullopt), QString());
    }

    void theChipsTipsAndCounts() {
        QCOMPARE(DespesaReportTexts::sessionChip({}), QStringLiteral("Caixa"));
        QCOMPARE(DespesaReportTexts::sessionChip({7}), QStringLiteral("Caixa #7"));
        QCOMPARE(DespesaReportTexts::sessionChip({7, 9}), QStringLiteral("2 caixas"));
        // The first argument is the number of kinds switched on, and six is the full set. Kinds
        // switched off count as one filter however many they are, and chosen sessions as one more:
        // (1, true) gives 2, not 6.
        QCOMPARE(DespesaReportTexts::activeFilterCount(6, false), 0);
        QCOMPARE(DespesaReportTexts::activeFilterCount(5, false), 1);
        QCOMPARE(DespesaReportTexts::activeFilterCount(6, true), 1);
        QCOMPARE(DespesaReportTexts::activeFilterCount(1, true), 2);
        QCOMPARE(DespesaReportTexts::exportTip(0), QStringLiteral("Exportar (filtro atual)"));
        QCOMPARE(DespesaReportTexts::exportTip(3), QStringLiteral("Exportar 3 selecionado(s)"));
        QCOMPARE(DespesaReportTexts::selectionText(0),
                 QStringLiteral("Toque nos itens pra selecionar"));
        QCOMPARE(DespesaReportTexts::selectionText(2), QStringLiteral("2 selecionado(s)"));
    }
};

}  // namespace DespesaReportTextsTest

// The helpers need no widgets, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(DespesaReportTextsTest::TestDespesaReportTexts)
#include "tst_despesa_report_texts.moc"
