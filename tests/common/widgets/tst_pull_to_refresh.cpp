#include <QtTest>

#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <qcoro/qcorosignal.h>

#include "common/widgets/pull_to_refresh.h"
#include "support/event_loop.h"

namespace PullToRefreshTest {

namespace {

// A refresh the case ends when it chooses, counting how often it was started.
class Refreshes final : public QObject {
    Q_OBJECT

public:
    int started = 0;
    bool failing = false;

    void end() { Q_EMIT ended(); }

Q_SIGNALS:
    void ended();
};

QCoro::Task<> waitForEnd(Refreshes* refreshes) {
    ++refreshes->started;
    co_await qCoro(refreshes, &Refreshes::ended);
    if (refreshes->failing) throw std::runtime_error("refresh failed");
}

// A page of 200 rows with the pull above them.
struct Page {
    explicit Page(Refreshes* refreshes) {
        auto* column = new QVBoxLayout(&page);
        list = new QListWidget(&page);
        for (int i = 0; i < 200; ++i) list->addItem(QStringLiteral("Linha %1").arg(i));
        pull = new PullToRefresh(
            list, [refreshes] { return waitForEnd(refreshes); }, QStringLiteral("lista"), &page);
        pull->pullOnF5(&page);
        column->addWidget(pull);
        column->addWidget(list);
        page.resize(320, 400);
        page.show();
        exposed = QTest::qWaitForWindowExposed(&page);
    }

    void wheel(int delta) {
        QWidget* viewport = list->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }

    QWidget page;
    QListWidget* list = nullptr;
    PullToRefresh* pull = nullptr;
    bool exposed = false;
};

}  // namespace

// The desktop's pull-down of a list: the wheel turned up at the top, or F5, refreshes once at a
// time, with the spinner row shown while it runs.
class TestPullToRefresh final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatPulls_data() {
        QTest::addColumn<int>("scrolledTo");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("pulls");
        QTest::newRow("up at the top") << 0 << 120 << true;
        QTest::newRow("down at the top") << 0 << -120 << false;
        QTest::newRow("up further down") << 40 << 120 << false;
    }
    void whatPulls() {
        QFETCH(int, scrolledTo);
        QFETCH(int, delta);
        QFETCH(bool, pulls);
        Refreshes refreshes;
        Page p(&refreshes);
        QVERIFY(p.exposed);
        p.list->verticalScrollBar()->setValue(scrolledTo);
        p.wheel(delta);
        QCOMPARE(refreshes.started, pulls ? 1 : 0);
        QCOMPARE(p.pull->isRefreshing(), pulls);
        QCOMPARE(p.pull->isVisible(), pulls);
        refreshes.end();
        QTRY_VERIFY(!p.pull->isRefreshing());
        QVERIFY(!p.pull->isVisible());
    }

    void oneRefreshAtATime_data() {
        QTest::addColumn<bool>("failing");
        QTest::newRow("a refresh that ends") << false;
        QTest::newRow("a refresh that fails") << true;
    }
    // Pulls while a refresh runs start nothing; once it ended, failed or not, the row goes and
    // the next pull refreshes again.
    void oneRefreshAtATime() {
        QFETCH(bool, failing);
        Refreshes refreshes;
        refreshes.failing = failing;
        Page p(&refreshes);
        QVERIFY(p.exposed);
        p.wheel(120);
        p.wheel(120);
        QTest::keyClick(&p.page, Qt::Key_F5);
        QCOMPARE(refreshes.started, 1);
        refreshes.end();
        QTRY_VERIFY(!p.pull->isRefreshing());
        QVERIFY(!p.pull->isVisible());
        QTest::keyClick(&p.page, Qt::Key_F5);
        QCOMPARE(refreshes.started, 2);
        QVERIFY(p.pull->isVisible());
        refreshes.end();
        QTRY_VERIFY(!p.pull->isRefreshing());
    }

    // A list put in place of another pulls instead of it.
    void anotherListPullsInstead() {
        Refreshes refreshes;
        Page p(&refreshes);
        QVERIFY(p.exposed);
        auto* other = new QListWidget(&p.page);
        other->addItem(QStringLiteral("Outra"));
        p.page.layout()->addWidget(other);
        p.pull->setList(other);
        p.wheel(120);
        QCOMPARE(refreshes.started, 0);
        QWidget* viewport = other->viewport();
        const QPointF at(4, 4);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
        QCOMPARE(refreshes.started, 1);
        refreshes.end();
        QTRY_VERIFY(!p.pull->isRefreshing());
    }
};

}  // namespace PullToRefreshTest

QTEST_MAIN(PullToRefreshTest::TestPullToRefresh)
#include "tst_pull_to_refresh.moc"
