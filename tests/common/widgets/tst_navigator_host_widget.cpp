/*
 * Pages, dialogs and bottom sheets are opened through a Navigator on a NavigatorHostWidget, and
 * the widgets found inside the host are checked for visibility, geometry and lifetime. Routes are
 * process-wide, so they are registered before and cleared after each case. Views are looked up by
 * object name, and their deletion is watched through QPointer. Most hosts get a transition of 0 ms
 * so that a page change needs no waiting; one case sets 120 ms and steps the animation clock by
 * hand.
 */
#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/stepped_animation_clock.h"
#include "support/task_runner.h"
#include "util/app_assets.h"
#include "util/free_memory.h"

namespace NavigatorHostWidgetTest {

namespace {

QWidget* page(const QString& name) {
    auto* w = new QLabel(name);
    // The cases find the page inside the host by this name, which is why the builders name what
    // they return.
    w->setObjectName(name);
    return w;
}

// A page that shows shared pictures: it holds them for as long as it lives.
QWidget* pageShowing(const QString& name, const QStringList& pictures) {
    QWidget* w = page(name);
    QList<QImage> held;
    // A QImage copy shares its pixel data with the original, so the list held in the property
    // keeps the shared picture in use until the widget is destroyed.
    for (const QString& picture : pictures) held.append(AppAssets::sharedImage(picture));
    w->setProperty("pictures", QVariant::fromValue(held));
    return w;
}

// What the steps run after a page closed saw: how many ran, and whether the closed page was
// gone by then. Process-wide, as the steps are.
struct ClosedPageSteps {
    int runs = 0;
    QPointer<QWidget> watched;
    bool watchedGoneAtEveryRun = true;

    static ClosedPageSteps& seen() {
        static ClosedPageSteps steps;
        // The initializer of a function-local static runs once, so the step is registered a single
        // time however often seen() is called. The step itself calls seen(), so it must not run
        // before this initialization has finished.
        static const bool added = [] {
            whenPagesClose([] {
                ++seen().runs;
                // The QPointer turns null when the page is destroyed. If it still points to
                // something here, the step ran too early, and the flag stays false from then on.
                if (seen().watched) seen().watchedGoneAtEveryRun = false;
            });
            return true;
        }();
        Q_UNUSED(added);
        return steps;
    }
};

QWidget* dialog(const QString& name, QSize size = {300, 200}) {
    auto* w = new QLabel(name);
    w->setObjectName(name);
    // The fixed size makes the centred position predictable, which the click beside the dialog
    // relies on.
    w->setFixedSize(size);
    return w;
}

}  // namespace

class TestNavigatorHostWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clearing first gives each case the same two routes, whatever an earlier one registered. A
    // route such as /sign-in is left out, and one case uses it as its unknown route.
    void init() {
        RouteHelper::clearRoutes();
        RouteHelper::registerRoute(RouteHelper::main, [](const RouteParams&, const QVariant&) {
            return page(QStringLiteral("mainPage"));
        });
        RouteHelper::registerRoute(RouteHelper::tables, [](const RouteParams&, const QVariant&) {
            return page(QStringLiteral("tablesPage"));
        });
    }
    void cleanup() { RouteHelper::clearRoutes(); }

    void onlyTheTopPageIsShown() {
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator nav(&host);
        host.setNavigator(&nav);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/tables"));

        auto* mainPage = host.findChild<QWidget*>(QStringLiteral("mainPage"));
        auto* tablesPage = host.findChild<QWidget*>(QStringLiteral("tablesPage"));
        QVERIFY(mainPage && tablesPage);
        QVERIFY(!mainPage->isVisible());
        QVERIFY(tablesPage->isVisible());
        QCOMPARE(tablesPage->geometry(), host.rect());
        QCOMPARE(host.currentPage(), tablesPage);

        // The page is destroyed after back(), possibly on a later turn of the event loop, so a
        // QPointer is watched instead of reading through the raw pointer.
        QPointer<QWidget> closed = tablesPage;
        nav.back();
        QVERIFY(mainPage->isVisible());
        QTRY_VERIFY(closed.isNull());
    }

    void unknownRouteShowsTheEmptyPage() {
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator nav(&host);
        host.setNavigator(&nav);
        // Declared after nav, the lease is destroyed before it, so Get does not go on lending a
        // navigator that is gone.
        const Get::Lease lease = Get::lend<NavigatorInterface>(nav);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/sign-in"));
        QPointer<QWidget> empty = host.findChild<QWidget*>(QStringLiteral("emptyPage"));
        QVERIFY(empty);
        QVERIFY(empty->isVisible());
        QCOMPARE(host.topView(), empty.data());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/sign-in"));
        // Not a dead end: the shared bar's arrow leads back to the page under it.
        auto* bar = empty->findChild<CustomAppBarWidget*>(QStringLiteral("emptyPageAppBar"));
        QVERIFY(bar);
        QCOMPARE(empty->findChild<QLabel*>(QStringLiteral("emptyPageNote"))->text(),
                 QStringLiteral("Esta tela ainda não está disponível."));
        QTRY_VERIFY(bar->backButton()->isVisible());
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/main"));
        QVERIFY(host.findChild<QWidget*>(QStringLiteral("mainPage"))->isVisible());
        QTRY_VERIFY(empty.isNull());
        // The first page of the program has nothing under it, so its empty page has no arrow.
        nav.offAllNamed(QStringLiteral("/sign-in"));
        auto* alone = host.findChild<CustomAppBarWidget*>(QStringLiteral("emptyPageAppBar"));
        QVERIFY(alone && alone->isVisible());
        QVERIFY(!alone->backButton()->isVisible());
    }

    void dialogStandsOverItsPageAndTheShadeDismisses() {
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator nav(&host);
        host.setNavigator(&nav);
        nav.offAllNamed(QStringLiteral("/main"));

        // The task stays open until the dialog is closed, so startTask() lets the case go on and
        // act on the dialog while the answer is pending.
        auto answer = startTask(
            nav.showView(ViewKind::dialog, [] { return dialog(QStringLiteral("askDialog")); }));
        auto* mainPage = host.findChild<QWidget*>(QStringLiteral("mainPage"));
        auto* ask = host.findChild<QWidget*>(QStringLiteral("askDialog"));
        auto* shade = host.findChild<QWidget*>(QStringLiteral("navigatorShade"));
        QVERIFY(ask && shade);
        QVERIFY(mainPage->isVisible());
        QVERIFY(ask->isVisible());
        QCOMPARE(ask->geometry().center(), host.rect().center());

        // A 300 by 200 dialog centred in 800 by 600 covers x from 250 to 549 and y from 200 to
        // 399, so the point (5, 5) hits the shade and not the dialog.
        QTest::mouseClick(shade, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(answer.wait());
        // An invalid QVariant is how the caller learns that the dialog was dismissed without an
        // answer.
        QVERIFY(!answer.result().isValid());
        QCOMPARE(nav.depth(), 1);
    }

    void dialogThatMustBeAnsweredIgnoresTheShade() {
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator nav(&host);
        host.setNavigator(&nav);
        nav.offAllNamed(QStringLiteral("/main"));
        // The builder fills this in through its reference capture, so the variable must outlive
        // the call to the builder. closeView() later needs the pointer to name the view it answers
        // for.
        QWidget* view = nullptr;
        auto answer = startTask(nav.showView(ViewKind::dialog, [&view] {
            view = dialog(QStringLiteral("mustAnswer"));
            view->setProperty("barrierDismissible", false);
            return view;
        }));
        QTest::mouseClick(host.findChild<QWidget*>(QStringLiteral("navigatorShade")),
                          Qt::LeftButton, {}, QPoint(5, 5));
        // Queued work gets its chance to close the dialog before the check; without this, a
        // dismissal that arrives late would go unnoticed.
        EventLoop::runQueued();
        QVERIFY(!answer.done());
        QVERIFY(nav.closeView(view, QStringLiteral("sim")));
        QVERIFY(answer.wait());
        QCOMPARE(answer.result(), QVariant(QStringLiteral("sim")));
    }

    void bottomSheetSitsAtTheBottom() {
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/main"));
        auto sheet = startTask(nav.showView(ViewKind::bottomSheet, [] {
            auto* w = new QLabel(QStringLiteral("sheet"));
            w->setObjectName(QStringLiteral("sheet"));
            w->setMinimumHeight(250);
            return w;
        }));
        auto* w = host.findChild<QWidget*>(QStringLiteral("sheet"));
        QCOMPARE(w->geometry().bottom(), host.rect().bottom());
        QCOMPARE(w->width(), host.width());
        // The sheet keeps its minimum height of 250 and may grow to 540, nine tenths of the host's
        // 600.
        QVERIFY(w->height() >= 250 && w->height() <= 540);
    }

    void pagesZoomInOverTheTransitionTime() {
        NavigatorHostWidget host(NavigatorHostOptions{120});
        host.resize(800, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        Navigator nav(&host);
        nav.offAllNamed(QStringLiteral("/main"));
        // The first page has nothing to come in over.
        QVERIFY(!host.findChild<QWidget*>(QStringLiteral("routeTransition")));
        // The transition's 120 ms pass on a clock of the case's own.
        SteppedAnimationClock animations;
        nav.toNamed(QStringLiteral("/tables"));
        QVERIFY(host.findChild<QWidget*>(QStringLiteral("routeTransition")));
        // At 100 ms the transition of 120 ms is still running and its widget must exist; the
        // further 30 ms bring the clock to 130, past the end.
        animations.step(100);
        EventLoop::runQueued();
        QVERIFY(host.findChild<QWidget*>(QStringLiteral("routeTransition")));
        animations.step(30);
        QTRY_VERIFY(!host.findChild<QWidget*>(QStringLiteral("routeTransition")));
        QCOMPARE(NavigatorHostOptions{}.transitionMs, 250);
    }

    // A page that closes lets go of the pictures only it showed, once it is gone; those the
    // pages still open show are kept, and a picture let go is read again when shown again.
    void aClosedPageLetsGoOfWhatOnlyItShowed() {
        ProgramAssets::load(false);
        const QString shared = QStringLiteral("assets/image/lock.png");
        const QString onlyOnTop = QStringLiteral("assets/image/send.png");
        // These registrations take the place of those from init(), so that both pages hold
        // lock.png and the upper one alone holds send.png.
        RouteHelper::registerRoute(RouteHelper::main, [=](const RouteParams&, const QVariant&) {
            return pageShowing(QStringLiteral("mainPage"), {shared});
        });
        RouteHelper::registerRoute(RouteHelper::tables, [=](const RouteParams&, const QVariant&) {
            return pageShowing(QStringLiteral("tablesPage"), {shared, onlyOnTop});
        });
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator nav(&host);
        host.setNavigator(&nav);
        nav.offAllNamed(QStringLiteral("/main"));
        nav.toNamed(QStringLiteral("/tables"));
        // The cache key identifies the image data: copies of one loaded picture share it, while a
        // picture read again gets a new one. Equal keys below therefore mean kept, and different
        // keys mean released and reloaded.
        const qint64 sharedKey = AppAssets::sharedImage(shared).cacheKey();
        const qint64 topKey = AppAssets::sharedImage(onlyOnTop).cacheKey();
        QVERIFY(!AppAssets::sharedImage(onlyOnTop).isNull());
        // While both pages stand, nothing is let go.
        AppAssets::releaseUnusedImages();
        QCOMPARE(AppAssets::sharedImage(onlyOnTop).cacheKey(), topKey);

        // What earlier cases queued has run.
        EventLoop::runQueued();
        ClosedPageSteps& steps = ClosedPageSteps::seen();
        // The counter is process-wide and may already stand above zero from earlier cases, so the
        // case compares with its value at this point.
        const int runsBefore = steps.runs;
        steps.watched = host.findChild<QWidget*>(QStringLiteral("tablesPage"));
        QVERIFY(steps.watched);
        // Closed from within the event loop, as a tap on its back arrow closes it.
        QEventLoop loop;
        QTimer::singleShot(0, &host, [&nav] { nav.back(); });
        QTimer watch;
        // The timer polls every 5 ms and ends the loop once the step has run, by which time the
        // deletion of the page should have been handled too.
        connect(&watch, &QTimer::timeout, &loop, [&] {
            if (steps.runs > runsBefore) loop.quit();
        });
        watch.start(5);
        // This limit of ten seconds keeps a step that never runs from hanging the case; the loop
        // then ends and the check on the run count fails.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY(steps.runs > runsBefore);
        QVERIFY(steps.watched.isNull());
        QVERIFY(steps.watchedGoneAtEveryRun);
        // The main page still holds lock.png, so its key is unchanged. The closed page was the
        // last holder of send.png, so that picture comes back with a new key.
        QCOMPARE(AppAssets::sharedImage(shared).cacheKey(), sharedKey);
        const QImage again = AppAssets::sharedImage(onlyOnTop);
        QVERIFY(!again.isNull());
        QVERIFY(again.cacheKey() != topKey);
        QCOMPARE(again.size(), QSize(96, 96));
    }
};

}  // namespace NavigatorHostWidgetTest

QTEST_MAIN(NavigatorHostWidgetTest::TestNavigatorHostWidget)
#include "tst_navigator_host_widget.moc"
