#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "common/widgets/date_basis_toggle.h"

class TestDateBasisToggle final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsLabelSegmentsAndTooltip() {
        DateBasisToggle toggle(DateBasis::lancamento, {}, QColor(0xEF, 0x73, 0x22));
        auto* label = toggle.findChild<QLabel*>(QStringLiteral("dateBasisLabel"));
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        auto* info = toggle.findChild<QLabel*>(QStringLiteral("dateBasisInfo"));
        QVERIFY(label && lancamento && finalizacao && info);
        QCOMPARE(label->text(), QStringLiteral("Data: "));
        QCOMPARE(lancamento->text(), QStringLiteral("Lançamento"));
        QCOMPARE(finalizacao->text(), QStringLiteral("Finalização"));
        QCOMPARE(
            info->toolTip(),
            QStringLiteral("Lançamento: data em que o pedido foi criado.\nFinalização: data em "
                           "que foi pago/concluído — entrega confirmada, mesa fechada ou venda "
                           "de PDV/retirada confirmada."));
    }

    void selectedSegmentUsesTheAccentColour() {
        DateBasisToggle toggle(DateBasis::finalizacao, {}, QColor(0x12, 0x34, 0x56));
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        QVERIFY(finalizacao->property("selected").toBool());
        QVERIFY(!lancamento->property("selected").toBool());
        QVERIFY(finalizacao->styleSheet().contains(QStringLiteral("#123456")));
        QVERIFY(finalizacao->styleSheet().contains(QStringLiteral("color: white")));
        QVERIFY(!lancamento->styleSheet().contains(QStringLiteral("#123456")));

        toggle.setValue(DateBasis::lancamento);
        QCOMPARE(toggle.value(), DateBasis::lancamento);
        QVERIFY(lancamento->property("selected").toBool());
        QVERIFY(lancamento->styleSheet().contains(QStringLiteral("#123456")));
        QVERIFY(!finalizacao->styleSheet().contains(QStringLiteral("#123456")));
    }

    // The control keeps no choice: it reports every tap, also on the selected segment, and shows
    // what its owner gives it.
    void tapsReportTheTappedBasis() {
        QList<DateBasis> reported;
        DateBasisToggle toggle(
            DateBasis::finalizacao, [&](DateBasis b) { reported << b; }, QColor(Qt::red));
        toggle.show();
        auto* lancamento = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisLancamento"));
        auto* finalizacao = toggle.findChild<QPushButton*>(QStringLiteral("dateBasisFinalizacao"));
        QTest::mouseClick(finalizacao, Qt::LeftButton);
        QTest::mouseClick(lancamento, Qt::LeftButton);
        QCOMPARE(reported, (QList<DateBasis>{DateBasis::finalizacao, DateBasis::lancamento}));
        QCOMPARE(toggle.value(), DateBasis::finalizacao);
    }

    void wireValues() {
        QCOMPARE(dateBasisValue(DateBasis::lancamento), QStringLiteral("lancamento"));
        QCOMPARE(dateBasisValue(DateBasis::finalizacao), QStringLiteral("finalizacao"));
        QCOMPARE(QLatin1String(dateBasisQueryKey), QLatin1String("date_basis"));
    }
};

QTEST_MAIN(TestDateBasisToggle)
#include "tst_date_basis_toggle.moc"
