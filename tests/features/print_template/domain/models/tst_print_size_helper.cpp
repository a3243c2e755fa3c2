/*
 * Checks how a size level changes the usable line width and the command bytes around the text.
 * QtTest pairs levels_data with levels and runs the check for each row. Only levels 2 and 3 have a
 * command; other tested levels behave as normal size.
 */
#include <QtTest>

#include "features/print_template/domain/models/print_size_helper.h"

namespace PrintSizeHelperTest {

class TestPrintSizeHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levels_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("normal 48") << 1 << 48 << 48 << QByteArray();
        QTest::newRow("double height 48") << 2 << 48 << 48 << QByteArray("\x1D\x21\x01");
        QTest::newRow("double size 48") << 3 << 48 << 24 << QByteArray("\x1D\x21\x11");
        QTest::newRow("double size 32") << 3 << 32 << 16 << QByteArray("\x1D\x21\x11");
        // Integer division drops the odd column: 33 / 2 = 16.
        QTest::newRow("double size odd width") << 3 << 33 << 16 << QByteArray("\x1D\x21\x11");
        QTest::newRow("zero is normal") << 0 << 48 << 48 << QByteArray();
        QTest::newRow("four is normal") << 4 << 32 << 32 << QByteArray();
        QTest::newRow("negative is normal") << -1 << 48 << 48 << QByteArray();
    }
    void levels() {
        QFETCH(int, level);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QByteArray, prefix);
        QCOMPARE(PrintSizeHelper::effectiveWidth(level, width), columns);
        QCOMPARE(PrintSizeHelper::prefix(level).toLatin1(), prefix);
        // The explicit length 3 keeps the final zero byte, which would otherwise end the C string
        // after two bytes.
        QCOMPARE(PrintSizeHelper::reset().toLatin1(), QByteArray("\x1D\x21\x00", 3));
    }
};

}  // namespace PrintSizeHelperTest

QTEST_GUILESS_MAIN(PrintSizeHelperTest::TestPrintSizeHelper)
#include "tst_print_size_helper.moc"
