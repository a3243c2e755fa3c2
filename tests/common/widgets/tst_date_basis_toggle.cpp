/*
 * Checks a two-segment control for choosing a date basis through its child widgets, found by
 * object name, and the palette colours they end up with. One group of checks gives the control an
 * accent colour of its own, another leaves it to the theme and changes that theme while the
 * control is on screen. The rest cover the texts, the callback for taps and the strings that stand
 * for each basis. The style sheet belongs to the one QApplication all the tests share, so
 * cleanup() clears it after each of them.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/date_basis_toggle.h"
#include "util/preferences_store.h"

namespace DateBasisToggleTest {

namespace {

// Colours are read from the palette and not from rendered pixels, so antialiasing and borders
// can't disturb an exact comparison.
QColor background(const QPushButton* segment) {
    return segment->palette().color(QPalette::Button);
}
QColor text(const QPushButton* segment) {
    return segment->palette().color(QPalette::ButtonText);
}

}  // namespace

class TestDateBasisToggle final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void showsLabelSegmentsAndTooltip() {
        // The empty second argument is the tap callback; nothing is clicked here.
        DateBasisToggle toggle(DateBasis::lancamento, {}, QColor(0xEF, 0x73, 0x22));
        auto* label = toggle.findChild<QLabel*>(QStringLiteral("dateBasisLabel"));
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        auto* info = toggle.findChild<QLabel*>(QStringLiteral("dateBasisInfo"));
        // findChild() returns null for an unknown name, so this check turns a renamed child into a
        // failed test instead of a crash below.
        QVERIFY(label && lancamento && finalizacao && info);
        QCOMPARE(label->text(), QStringLiteral("Data: "));
        QCOMPARE(lancamento->text(), QStringLiteral("Lançamento"));
        QCOMPARE(finalizacao->text(), QStringLiteral("Finalização"));
        // The adjacent literals join into one string with a single line break, between the two
        // definitions.
        QCOMPARE(
            info->toolTip(),
            QStringLiteral("Lançamento: data em que o pedido foi criado.\nFinalização: data em "
                           "que foi pago/concluído — entrega confirmada, mesa fechada ou venda "
                           "de PDV/retirada confirmada."));
    }

    void selectedSegmentUsesTheOwnersAccentColour() {
        // The theme is applied before the control is made, so the accent given below has to win
        // over a theme already in force.
        applyApplicationTheme(ThemeController::defaultTheme());
        DateBasisToggle toggle(DateBasis::finalizacao, {}, QColor(0x12, 0x34, 0x56));
        toggle.show();
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        // A dynamic property that was never set also reads as false, so the true value on the
        // selected segment is what proves the name is in use.
        QVERIFY(finalizacao->property("selected").toBool());
        QVERIFY(!lancamento->property("selected").toBool());
        QCOMPARE(background(finalizacao), QColor(0x12, 0x34, 0x56));
        QCOMPARE(text(finalizacao), QColor(Qt::white));
        QVERIFY(background(lancamento) != QColor(0x12, 0x34, 0x56));
        QCOMPARE(text(lancamento), QColor(0x42, 0x42, 0x42));

        // setValue() has to recolour both segments at once: the checks follow without running the
        // event loop, and they cover the segment that lost the selection as well as the one that
        // gained it.
        toggle.setValue(DateBasis::lancamento);
        QCOMPARE(toggle.value(), DateBasis::lancamento);
        QVERIFY(lancamento->property("selected").toBool());
        QCOMPARE(background(lancamento), QColor(0x12, 0x34, 0x56));
        QCOMPARE(text(lancamento), QColor(Qt::white));
        QVERIFY(background(finalizacao) != QColor(0x12, 0x34, 0x56));
        QCOMPARE(text(finalizacao), QColor(0x42, 0x42, 0x42));
    }

    // Without an accent of its owner the control is the theme's, and follows its changes.
    void withoutAnAccentItFollowsTheTheme() {
        // Declared in the order directory, store, controller, so that they are destroyed in
        // reverse and each outlives what uses it. The empty directory means that no earlier
        // preferences shape the colours expected below.
        QTemporaryDir dir;
        PreferencesStore store(dir.filePath(QStringLiteral("prefs.ini")));
        ThemeController theme(store);
        applyApplicationTheme(theme.theme());
        // No third argument, so the control has no accent of its own.
        DateBasisToggle toggle(DateBasis::lancamento, {});
        toggle.show();
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        auto* label = toggle.findChild<QLabel*>(QStringLiteral("dateBasisLabel"));
        QCOMPARE(background(lancamento), QColor(0x3A, 0xA8, 0x43));
        QCOMPARE(text(finalizacao), QColor(0x42, 0x42, 0x42));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x42, 0x42, 0x42));

        // Accent and brightness both change before the theme is applied once; the control itself
        // is never told.
        theme.setAccentColor(QColor(0xEF, 0x78, 0x22));
        theme.toggleTheme();
        applyApplicationTheme(theme.theme());
        // Only the first comparison waits, as the change may need the event loop to arrive; once
        // it has, the others must hold at once. The text on this accent is black, while the
        // segments with an owner's accent above have white.
        QTRY_COMPARE(background(lancamento), QColor(0xEF, 0x78, 0x22));
        QCOMPARE(text(lancamento), QColor(Qt::black));
        QCOMPARE(text(finalizacao), QColor(0xBD, 0xBD, 0xBD));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xBD, 0xBD, 0xBD));
    }

    // The control keeps no choice: it reports every tap, also on the selected segment, and shows
    // what its owner gives it.
    void tapsReportTheTappedBasis() {
        // Declared before the control, because the callback holds a reference to it and must not
        // outlive it.
        QList<DateBasis> reported;
        DateBasisToggle toggle(
            DateBasis::finalizacao, [&](DateBasis b) { reported << b; }, QColor(Qt::red));
        toggle.show();
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        // The first tap is on the segment already selected, which has to be reported as well.
        QTest::mouseClick(finalizacao, Qt::LeftButton);
        QTest::mouseClick(lancamento, Qt::LeftButton);
        QCOMPARE(reported, (QList<DateBasis>{DateBasis::finalizacao, DateBasis::lancamento}));
        // The last tap was on lancamento, yet the value is still finalizacao: an owner that wants
        // the tap to take effect has to call setValue() itself.
        QCOMPARE(toggle.value(), DateBasis::finalizacao);
    }

    // These strings are plain ASCII, unlike the labels with their accents, so a change to a label
    // must not reach them.
    void wireValues() {
        QCOMPARE(dateBasisValue(DateBasis::lancamento), QStringLiteral("lancamento"));
        QCOMPARE(dateBasisValue(DateBasis::finalizacao), QStringLiteral("finalizacao"));
        QCOMPARE(QLatin1String(dateBasisQueryKey), QLatin1String("date_basis"));
    }
};

}  // namespace DateBasisToggleTest

QTEST_MAIN(DateBasisToggleTest::TestDateBasisToggle)
#include "tst_date_basis_toggle.moc"
