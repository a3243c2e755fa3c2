/*
 * Checks how payments above the amount due are cut back to it, and how amounts are rounded to
 * cents. For a list of entries the surplus is taken from the cash ones, starting at the end, and
 * becomes troco; what cash cannot cover is reported as excedente. A simpler form does the same for
 * one due and one paid amount. Both work on amounts rounded to cents, whose rounding has its own
 * rows at the end.
 */
#include <QtTest>

#include "util/troco_helper.h"

namespace TrocoHelperTest {

class TestTrocoHelper final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ajustar_data() {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QList<bool>>("cash");
        QTest::addColumn<double>("due");
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<double>("troco");
        QTest::addColumn<double>("excedente");
        QTest::newRow("change from the last cash entry")
            << QList<double>{30, 20, 10} << QList<bool>{false, true, true} << 50.0
            << QList<double>{30, 20, 0} << 10.0 << 0.0;
        // The total of 55 is 5 over. The last entry is not cash and stays at 30, so the 10 before
        // it drops to 5.
        QTest::newRow("card entries are passed over")
            << QList<double>{15, 10, 30} << QList<bool>{true, true, false} << 50.0
            << QList<double>{15, 5, 30} << 5.0 << 0.0;
        // Of the 15 over, the later cash entry gives its whole 5 and the earlier one the remaining
        // 10.
        QTest::newRow("change from two cash entries")
            << QList<double>{20, 5, 30} << QList<bool>{true, true, false} << 40.0
            << QList<double>{10, 0, 30} << 15.0 << 0.0;
        // The total is 15 over, but cash holds only 5. That becomes the change, and the other 10
        // stays in the 60 entry as excess.
        QTest::newRow("card overpayment left as excess")
            << QList<double>{5, 60} << QList<bool>{true, false} << 50.0 << QList<double>{0, 60}
            << 5.0 << 10.0;
        QTest::newRow("no cash entry") << QList<double>{30, 20.014} << QList<bool>{false, false}
                                       << 50.0 << QList<double>{30, 20.01} << 0.0 << 0.01;
        QTest::newRow("below half a cent over") << QList<double>{10.004} << QList<bool>{true}
                                                << 10.0 << QList<double>{10.0} << 0.0 << 0.0;
        QTest::newRow("one cent over") << QList<double>{10.01} << QList<bool>{true} << 10.0
                                       << QList<double>{10.0} << 0.01 << 0.0;
        QTest::newRow("amount rounded to cents") << QList<double>{10.125} << QList<bool>{true}
                                                 << 20.0 << QList<double>{10.13} << 0.0 << 0.0;
        QTest::newRow("shortfall left to the caller")
            << QList<double>{10, 5} << QList<bool>{true, false} << 50.0 << QList<double>{10, 5}
            << 0.0 << 0.0;
        // In doubles 0.1 + 0.2 is slightly more than 0.3, yet the change must be exactly the cash
        // entry of 1.0, with no stray remainder as excess.
        QTest::newRow("cents that do not add up in binary")
            << QList<double>{0.1, 0.2, 1.0} << QList<bool>{false, false, true} << 0.3
            << QList<double>{0.1, 0.2, 0.0} << 1.0 << 0.0;
        // The double nearest 9.995 lies just below it, so the due becomes 9.99 and one cent of the
        // 10.00 is change.
        QTest::newRow("due rounded from its double (9.995 is 9.99)")
            << QList<double>{10.0} << QList<bool>{true} << 9.995 << QList<double>{9.99} << 0.01
            << 0.0;
        QTest::newRow("empty list")
            << QList<double>{} << QList<bool>{} << 10.0 << QList<double>{} << 0.0 << 0.0;
        // The second amount has no flag and counts as not cash, so the 5 over comes out of the
        // first entry.
        QTest::newRow("missing flag is no cash") << QList<double>{10, 20} << QList<bool>{true}
                                                 << 25.0 << QList<double>{5, 20} << 5.0 << 0.0;
    }
    void ajustar() {
        QFETCH(QList<double>, amounts);
        QFETCH(QList<bool>, cash);
        QFETCH(double, due);
        QFETCH(QList<double>, valores);
        QFETCH(double, troco);
        QFETCH(double, excedente);
        const TrocoAjuste result = TrocoCalc::ajustar(amounts, cash, due);
        // Qt Test compares list elements exactly but single doubles with a relative tolerance.
        // That tolerance vanishes at zero, so an expected 0.0 must be met exactly.
        QCOMPARE(result.valores, valores);
        QCOMPARE(result.troco, troco);
        QCOMPARE(result.excedente, excedente);
    }

    void totalRegistrado() {
        const TrocoAjuste result = TrocoCalc::ajustar({30, 20, 10}, {false, true, true}, 50.0);
        // The sum is taken after the adjustment: 30 + 20 + 0, not the 60 handed in.
        QCOMPARE(result.totalRegistrado(), 50.0);
        QCOMPARE(TrocoCalc::ajustar({}, {}, 10).totalRegistrado(), 0.0);
    }

    void limitar_data() {
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("registrado");
        QTest::addColumn<double>("troco");
        QTest::newRow("within tolerance") << 100.0 << 100.004 << 100.0 << 0.0;
        QTest::newRow("over") << 100.0 << 120.0 << 100.0 << 20.0;
        // When less than the due is paid, the paid amount itself is registered and the change is
        // zero rather than negative.
        QTest::newRow("under") << 100.0 << 80.0 << 80.0 << 0.0;
        QTest::newRow("one cent over") << 100.0 << 100.01 << 100.0 << 0.01;
        QTest::newRow("rounded first") << 33.333 << 50.0 << 33.33 << 16.67;
    }
    void limitar() {
        QFETCH(double, due);
        QFETCH(double, paid);
        QFETCH(double, registrado);
        QFETCH(double, troco);
        const TrocoLimite result = TrocoCalc::limitar(due, paid);
        QCOMPARE(result.registrado, registrado);
        QCOMPARE(result.troco, troco);
    }

    void arred_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("cents");
        QTest::newRow("half up") << 10.125 << 10.13;
        QTest::newRow("below half") << 10.004 << 10.0;
        // The double for -1.005 is slightly nearer to zero than written, so it rounds to -1.0.
        QTest::newRow("negative, just under half in binary") << -1.005 << -1.0;
        // 0.125 is exact in binary, so this is a true half, and it rounds away from zero.
        QTest::newRow("negative exact half") << -0.125 << -0.13;
    }
    void arred() {
        QFETCH(double, x);
        QFETCH(double, cents);
        QCOMPARE(TrocoCalc::_arred(x), cents);
    }
};

}  // namespace TrocoHelperTest

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TrocoHelperTest::TestTrocoHelper)
#include "tst_troco_helper.moc"
