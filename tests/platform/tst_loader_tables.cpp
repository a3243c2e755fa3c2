#include <QtTest>

#include <unistd.h>

#include "platform/loader_tables.h"

namespace LoaderTablesTest {

namespace {

// Addresses the loader wrote at the start (a position-independent program's table of texts and
// of a function), read again after the table's pages went back.
int twice(int value) {
    return 2 * value;
}
const char* const relocatedTexts[] = {"pão de queijo", "coxinha", "guaraná"};
int (*const relocatedFunction)(int) = &twice;

class Shape {
public:
    virtual ~Shape() = default;
    virtual int corners() const = 0;
};
class Square final : public Shape {
public:
    int corners() const override { return 4; }
};

}  // namespace

class TestLoaderTables final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whole pages only, and what the loader wrote stays as it wrote it; a second call finds the
    // same table and gives the same pages back.
    void thePagesGoBackAndTheProgramRunsOn() {
        const long page = sysconf(_SC_PAGESIZE);
        const long released = LoaderTables::releaseRelocationPages();
        QVERIFY(released >= 0);
        QCOMPARE(released % page, 0);
        QCOMPARE(QString::fromUtf8(relocatedTexts[0]), QStringLiteral("pão de queijo"));
        QCOMPARE(QString::fromUtf8(relocatedTexts[2]), QStringLiteral("guaraná"));
        QCOMPARE(relocatedFunction(21), 42);
        const std::unique_ptr<Shape> shape = std::make_unique<Square>();
        QCOMPARE(shape->corners(), 4);
        QCOMPARE(LoaderTables::releaseRelocationPages(), released);
    }
};

}  // namespace LoaderTablesTest

QTEST_GUILESS_MAIN(LoaderTablesTest::TestLoaderTables)
#include "tst_loader_tables.moc"
