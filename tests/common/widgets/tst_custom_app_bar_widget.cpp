/*
 * Checks the app bar that tops a page: title position, size, back arrow, action widget and
 * colours. Most tests put a bar into a small page, show it and measure it, with a fake navigator
 * whose stack decides whether the arrow appears and whose record tells what a click did. One test
 * uses the real navigator and host instead, so that pages are built from registered routes and
 * replaced as in the program. Navigator, routes and style sheet are shared by the whole process,
 * so a navigator must stand before the bar is built, and each test starts and ends with the shared
 * state reset.
 */
#include <QtTest>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "support/fake_navigator.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace CustomAppBarWidgetTest {

namespace {

// A page as screens build one: the bar on top of a body that fills the rest.
struct Page final {
    // The bar arrives without a parent; adding it to the layout makes it a child of the page
    // widget, which then deletes it. Margins and spacing are zero so that the bar can touch the
    // page's edges, and the body's stretch takes the remaining height.
    explicit Page(CustomAppBarWidget* appBar) : bar(appBar) {
        auto* layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(bar);
        auto* body = new QLabel(QStringLiteral("conteúdo"), &widget);
        layout->addWidget(body, 1);
    }
    QWidget widget;
    CustomAppBarWidget* bar;
};

// The name serves both as the bar's title and as the object name by which arrowShownOn finds the
// page again.
QWidget* pageWithBar(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new CustomAppBarWidget(name, true, {}, nullptr, page));
    layout->addStretch(1);
    return page;
}

// False also stands for a page that is missing or hidden, so only true tells that the page is on
// show. The page must hold a bar, since its button is used without a null check.
bool arrowShownOn(NavigatorHostWidget& host, const QString& pageName) {
    auto* page = host.findChild<QWidget*>(pageName);
    if (!page || !page->isVisible()) return false;
    return page->findChild<QToolButton*>(QStringLiteral("backButton"))->isVisible();
}

}  // namespace

class TestCustomAppBarWidget final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Get::reset(); }
    // Routes come from the test with the real navigator and the style sheet from the theme test;
    // left in place, either would carry over into the tests after it.
    void cleanup() {
        Get::reset();
        RouteHelper::clearRoutes();
        qApp->setStyleSheet(QString());
    }

    void titleIsCentredSemiBoldAndSixteenPixels_data() {
        QTest::addColumn<bool>("withArrow");
        QTest::addColumn<bool>("withMenu");
        QTest::newRow("title alone") << false << false;
        QTest::newRow("arrow at the left") << true << false;
        QTest::newRow("arrow and action") << true << true;
    }
    void titleIsCentredSemiBoldAndSixteenPixels() {
        QFETCH(bool, withArrow);
        QFETCH(bool, withMenu);
        FakeNavigator navigator(QStringLiteral("/main"));
        // A second route on the stack is what brings out the arrow; with "/main" alone it stays
        // hidden.
        if (withArrow) navigator.toNamed(QStringLiteral("/language?page=menu"));
        auto* menu = withMenu ? new QPushButton(QStringLiteral("Filtrar e ordenar")) : nullptr;
        Page page(new CustomAppBarWidget(QStringLiteral("Idioma"), true, {}, menu));
        page.widget.resize(800, 400);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));

        QLabel* title = page.bar->findChild<QLabel*>(QStringLiteral("appBarTitle"));
        QCOMPARE(title, page.bar->titleLabel());
        QCOMPARE(title->text(), QStringLiteral("Idioma"));
        QCOMPARE(page.bar->title(), QStringLiteral("Idioma"));
        QCOMPARE(title->font().weight(), QFont::DemiBold);
        QCOMPARE(title->font().pixelSize(), 16);
        QCOMPARE(page.bar->backButton()->isVisible(), withArrow);
        // In the middle of the whole bar, whatever stands at its sides.
        const QRect shown = title->contentsRect().translated(title->mapTo(page.bar, QPoint()));
        // The label may be wider than its text, so the place of the text is worked out from the
        // label's area, taking it as centred there. For example, a label from 300 to 500 with a
        // text 50 wide starts the text at 300 + (200 - 50) / 2 = 375, and its middle is 400, half
        // of the 800 wide bar. One pixel is allowed for the halves lost in integer division.
        const int textWidth = title->fontMetrics().horizontalAdvance(title->text());
        const int textLeft = shown.left() + (shown.width() - textWidth) / 2;
        QVERIFY2(qAbs(textLeft + textWidth / 2 - page.bar->width() / 2) <= 1,
                 qPrintable(QStringLiteral("text centre %1").arg(textLeft + textWidth / 2)));

        page.bar->setTitle(QStringLiteral("Language"));
        QCOMPARE(title->text(), QStringLiteral("Language"));
    }

    void barIsSeventyHighAcrossThePage() {
        Page page(new CustomAppBarWidget(QStringLiteral("Termos e condições")));
        // Only the height of the hint is binding: the widths below follow the page, narrower and
        // wider than 1170.
        QCOMPARE(page.bar->sizeHint(), QSize(1170, 70));
        page.widget.resize(640, 480);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        QCOMPARE(page.bar->geometry(), QRect(0, 0, 640, 70));
        // A shown window may be laid out in a later turn of the event loop, so the new width is
        // waited for.
        page.widget.resize(1600, 900);
        QTRY_COMPARE(page.bar->geometry(), QRect(0, 0, 1600, 70));
        // The bar's preferred width does not widen the page.
        QVERIFY(page.widget.sizeHint().width() < 1170);
    }

    void backArrowNeedsThePageUnderAndTheFlag_data() {
        QTest::addColumn<QStringList>("stack");  // the navigator's routes; "none" for no navigator
        QTest::addColumn<bool>("isBackButtonExist");
        QTest::addColumn<bool>("shown");
        // The flag is set in this row and the two after it, yet the arrow stays away because no
        // page lies underneath.
        QTest::newRow("no navigator") << QStringList{"none"} << true << false;
        QTest::newRow("nothing on the stack") << QStringList{} << true << false;
        QTest::newRow("first page") << QStringList{"/splash?data=null"} << true << false;
        QTest::newRow("page under it")
            << QStringList{"/main", "/language?page=menu"} << true << true;
        QTest::newRow("page under it, no arrow asked")
            << QStringList{"/main", "/language?page=menu"} << false << false;
    }
    void backArrowNeedsThePageUnderAndTheFlag() {
        QFETCH(QStringList, stack);
        QFETCH(bool, isBackButtonExist);
        QFETCH(bool, shown);
        std::unique_ptr<FakeNavigator> navigator;
        // The row "none" makes no navigator at all, which is a different case from an empty stack:
        // init has cleared Get, so the bar finds nothing to ask and must cope with that.
        if (stack != QStringList{"none"}) {
            navigator = std::make_unique<FakeNavigator>();
            // Filled before the bar is built and shown, so that it meets the finished stack.
            navigator->stack = stack;
        }
        Page page(new CustomAppBarWidget(QStringLiteral("Idioma"), isBackButtonExist));
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        QToolButton* back = page.bar->findChild<QToolButton*>(QStringLiteral("backButton"));
        QCOMPARE(back, page.bar->backButton());
        QCOMPARE(back->isVisible(), shown);
        // The code point lies in Unicode's private use area, so it has a picture only in a font
        // that defines one; that is why the family is checked along with it.
        QCOMPARE(back->text(), QString(QChar(0xE5E0)));
        QCOMPARE(back->font().family(), AppFonts::iconFamily);
    }

    // The real stack: the arrow follows where the page stands on it, also after a replacement.
    void firstPageOfTheProgramHasNoArrow() {
        for (const QString& path : {RouteHelper::main, RouteHelper::tables, RouteHelper::language})
            RouteHelper::registerRoute(path, [path](const RouteParams&, const QVariant&) {
                // The leading slash is cut off, so "/main" builds the page named "main". The path
                // is captured by value because the builder runs long after the loop has ended.
                return pageWithBar(path.mid(1));
            });
        NavigatorHostWidget host(NavigatorHostOptions{0});
        host.resize(800, 600);
        host.show();
        Navigator navigator(&host);
        host.setNavigator(&navigator);
        // Lent before the first navigation, because the bars are built during it and look at the
        // navigator's stack.
        const Get::Lease lease = Get::lend<NavigatorInterface>(navigator);

        navigator.offAllNamed(RouteHelper::main);
        QVERIFY(!arrowShownOn(host, QStringLiteral("main")));
        // The stack goes from main to main and tables, which shows the arrow, then back to main,
        // which hides it. Replacing main by language leaves one page again, so the arrow must not
        // appear, although two pages existed while the new bar was being built.
        navigator.toNamed(RouteHelper::tables);
        QVERIFY(arrowShownOn(host, QStringLiteral("tables")));
        navigator.back();
        QVERIFY(!arrowShownOn(host, QStringLiteral("main")));
        // Built while the first page is still there, shown once it has gone.
        navigator.offNamed(RouteHelper::language);
        QVERIFY(!arrowShownOn(host, QStringLiteral("language")));
    }

    void backArrowRunsTheCallbackInsteadOfClosing_data() {
        QTest::addColumn<bool>("withCallback");
        QTest::newRow("closes the page") << false;
        QTest::newRow("runs the callback") << true;
    }
    void backArrowRunsTheCallbackInsteadOfClosing() {
        QFETCH(bool, withCallback);
        FakeNavigator navigator(QStringLiteral("/main"));
        navigator.toNamed(QStringLiteral("/privacy-policy"));
        // Forgets the calls recorded so far, so that only those caused by the click are counted.
        // The stack stays, as the visible arrow below confirms.
        navigator.clear();
        int pressed = 0;
        // Left empty, the function means that the bar has no callback and the click goes to the
        // navigator.
        std::function<void()> callback;
        if (withCallback) callback = [&pressed] { ++pressed; };
        Page page(
            new CustomAppBarWidget(QStringLiteral("Política de privacidade"), true, callback));
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        QVERIFY(page.bar->backButton()->isVisible());
        QTest::mouseClick(page.bar->backButton(), Qt::LeftButton);
        QCOMPARE(pressed, withCallback ? 1 : 0);
        // Exactly one of the two happens: the callback runs and nothing is closed, or the
        // navigator goes back once.
        QCOMPARE(navigator.routesOf(QStringLiteral("back")).size(), withCallback ? 0 : 1);
    }

    void menuWidgetIsTheOnlyActionAtTheRightEnd() {
        auto* menu = new QPushButton(QStringLiteral("Filtrar"));
        menu->setObjectName(QStringLiteral("filterButton"));
        Page page(new CustomAppBarWidget(QStringLiteral("Pedidos"), true, {}, menu));
        page.widget.resize(900, 500);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        QCOMPARE(page.bar->menuWidget(), menu);
        QVERIFY(page.bar->isAncestorOf(menu));
        QVERIFY(menu->isVisible());
        // The action may sit in a container inside the bar, so its corner is mapped to the bar
        // before positions are compared.
        const QRect inBar = QRect(menu->mapTo(page.bar, QPoint()), menu->size());
        // QRect::right() is the last pixel inside, hence the extra one: in a 900 wide bar, a right
        // end at 887 leaves a gap of 900 - 887 - 1 = 12, within the 16 allowed.
        QVERIFY2(page.bar->width() - inBar.right() - 1 <= 16,
                 qPrintable(QStringLiteral("right edge at %1").arg(inBar.right())));
        QVERIFY(inBar.left() > page.bar->width() / 2);
        QVERIFY(qAbs(inBar.center().y() - page.bar->height() / 2) <= 1);
        // The title keeps clear of it.
        const QRect title = page.bar->titleLabel()->geometry();
        QVERIFY(!title.intersects(inBar));
        // Nothing else acts in the bar: the arrow is hidden on the first page.
        QList<QAbstractButton*> shownButtons;
        // Hidden buttons are children of the bar too, so only the visible ones are gathered.
        for (auto* b : page.bar->findChildren<QAbstractButton*>())
            if (b->isVisible()) shownButtons.append(b);
        QCOMPARE(shownButtons, QList<QAbstractButton*>{menu});
    }

    // A row of actions wider than the arrow leaves the centre too narrow for the title on a
    // narrow window: the title then moves toward the arrow and is shown whole, clear of both.
    void aTitleCrowdedByWideActionsMovesInsteadOfBeingCut() {
        FakeNavigator navigator(QStringLiteral("/main"));
        navigator.toNamed(QStringLiteral("/stock"));
        // Five buttons of 40 take at least 200 of the 480 pixels. A title kept in the middle would
        // have to leave as much free on the left, so at most 80 would remain for it, and less once
        // the spacing between the buttons is counted.
        auto* actions = new QWidget;
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 5; ++i) {
            auto* button = new QToolButton(actions);
            button->setFixedSize(40, 40);
            row->addWidget(button);
        }
        Page page(new CustomAppBarWidget(QStringLiteral("Estoque"), true, {}, actions));
        page.widget.resize(480, 400);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        QVERIFY(page.bar->backButton()->isVisible());
        QLabel* title = page.bar->titleLabel();
        const QRect shown = title->geometry();
        // A width equal to the hint means that the text has all the room it asks for.
        QCOMPARE(shown.width(), title->sizeHint().width());
        QVERIFY(shown.left() > page.bar->backButton()->geometry().right());
        const QRect inBar(actions->mapTo(page.bar, QPoint()), actions->size());
        QVERIFY(!shown.intersects(inBar));
        // Wide again, it is back in the middle of the bar.
        page.widget.resize(1000, 400);
        // Checks that the shift is not kept: the position is worked out anew from the current
        // width.
        QTRY_VERIFY(qAbs(title->geometry().center().x() - page.bar->width() / 2) <= 1);
    }

    void colorsFollowTheTheme() {
        FakeNavigator navigator(QStringLiteral("/main"));
        navigator.toNamed(QStringLiteral("/terms-and-condition"));
        Page page(new CustomAppBarWidget(QStringLiteral("Termos e condições")));
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        const QColor accent = ThemeController::defaultAccentColor;
        // Both themes are applied to a page that is already on show, so a bar that read its
        // colours only when it was built would fail at the second one.
        for (const AppTheme& theme : {buildLightTheme(accent), buildDarkTheme(accent)}) {
            applyApplicationTheme(theme);
            // The new style may reach the bar in a later turn, so the first colour is waited for;
            // the others are then read directly.
            QTRY_COMPARE(page.bar->palette().color(QPalette::Window), theme.card);
            QCOMPARE(page.bar->titleLabel()->palette().color(QPalette::WindowText),
                     theme.onSurface);
            QCOMPARE(page.bar->backButton()->palette().color(QPalette::ButtonText),
                     theme.onSurface);
            // The shadow is the theme's disabled colour at about half opacity, 128 of 255. The
            // rgba values are compared because QColor's own equality also looks at the colour
            // model and at finer components than eight bits.
            QColor shadow = theme.disabled;
            shadow.setAlpha(128);
            QCOMPARE(page.bar->shadowColor().rgba(), shadow.rgba());
        }
    }
};

}  // namespace CustomAppBarWidgetTest

QTEST_MAIN(CustomAppBarWidgetTest::TestCustomAppBarWidget)
#include "tst_custom_app_bar_widget.moc"
