/*
 * Drives the navigation customization screen through its widgets, found by object name, and checks
 * both what it shows and what it hands to the controller. The cases build their screens over a
 * controller and a settings file in a fresh temporary folder, so a slot chosen in one case can't
 * reach the next. The helpers read texts, badges and colours back from the buttons, and
 * tapAndSettle() clicks and lets queued work run before the next look. The accent and screenshot
 * cases also style the whole application, which cleanup() undoes.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/customize_nav_screen.h"
#include "helper/get_di.h"
#include "support/fake_navigator.h"
#include "support/test_paths.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace CustomizeNavScreenTest {

namespace {

QToolButton* button(QWidget& screen, const QString& name) {
    // Null when no button has that name. tapAndSettle() checks for that; direct uses of the result
    // rely on the button being there.
    return screen.findChild<QToolButton*>(name);
}

QString badgeOf(QToolButton* card) {
    // A card without a badge and a card with an empty one read alike, since QString() compares
    // equal to an empty text.
    const auto* badge = card->findChild<QLabel*>("slotBadge");
    return badge ? badge->text() : QString();
}

// Cuts the prefix off the object names, so navItemCard_orders gives "orders". The ids come in the
// order of the widget tree, so comparing the whole list also checks the order of the cards.
QStringList cardIds(QWidget& screen) {
    QStringList out;
    for (const QToolButton* b : screen.findChildren<QToolButton*>()) {
        if (b->objectName().startsWith("navItemCard_")) {
            out.append(b->objectName().mid(QStringLiteral("navItemCard_").size()));
        }
    }
    return out;
}

QColor textColor(QToolButton* b) {
    return b->palette().color(QPalette::ButtonText);
}

// The colour of the picture's solid pixels.
QColor pictureColor(QToolButton* b) {
    // Rendered at the size the button uses, so the pixels are those of the picture on show.
    const QImage image = b->icon().pixmap(b->iconSize()).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed edges are partly transparent and would give a blended value, so the scan
            // takes the first fully opaque pixel, row by row.
            if (c.alpha() == 255) return c;
        }
    }
    // An invalid colour differs from every expected one, so a picture without solid pixels fails
    // the comparison.
    return {};
}

// isVisible() needs the ancestors shown too, so the screen must be shown first. A widget that does
// not exist counts as not visible.
bool visible(QWidget& screen, const char* name) {
    auto* w = screen.findChild<QWidget*>(name);
    return w && w->isVisible();
}

}  // namespace

class TestCustomizeNavScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _store;
    // Built on *_store, so cleanup() drops it before the store.
    std::unique_ptr<NavCustomizationController> _controller;

    // A failed QVERIFY marks the case as failed but returns from this helper alone; the calling
    // case goes on with its next line.
    void tapAndSettle(QToolButton* b) {
        QVERIFY(b);
        b->click();
        QCoreApplication::processEvents();
        // The second round picks up work that handlers of the first may have queued.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        // cleanup() keeps the folder, so the previous case's one is deleted here, when the new one
        // takes its place.
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _controller = std::make_unique<NavCustomizationController>(*_store);
    }
    void cleanup() {
        // The style sheet belongs to the application, not to the screen, and would otherwise
        // colour the cases that follow.
        qApp->setStyleSheet(QString());
        _controller.reset();
        _store.reset();
        Get::reset();
    }

    void previewShowsTheSlotsAndTheFixedItems() {
        CustomizeNavScreen screen(*_controller, NavAccess{});
        screen.show();
        QCOMPARE(screen.findChild<QLabel*>("titleLabel")->text(),
                 QStringLiteral("Personalizar Navegação"));
        QCOMPARE(screen.findChild<QLabel*>("infoText")->text(),
                 QStringLiteral("Toque em um atalho para escolher o que ele abre. Os itens não "
                                "selecionados continuam disponíveis no menu."));
        // The store is still empty, so these are the default choices: Delivery, Mesas and Caixa
        // (PDV) for slots 0 to 2, with the fixed Loja and Menu among them.
        QCOMPARE(button(screen, "previewSlot0")->text(), QStringLiteral("Delivery"));
        QCOMPARE(button(screen, "previewSlot1")->text(), QStringLiteral("Mesas"));
        QCOMPARE(button(screen, "previewStore")->text(), QStringLiteral("Loja"));
        QCOMPARE(button(screen, "previewSlot2")->text(), QStringLiteral("Caixa (PDV)"));
        QCOMPARE(button(screen, "previewMenu")->text(), QStringLiteral("Menu"));
        QVERIFY(visible(screen, "selectionHint"));
        QCOMPARE(screen.findChild<QLabel*>("selectionHint")->text(),
                 QStringLiteral("Toque em um dos atalhos acima para alterá-lo"));
        QVERIFY(!visible(screen, "itemGrid"));
        // Before a slot is chosen the cards do not exist at all; they are not merely hidden.
        QVERIFY(cardIds(screen).isEmpty());
    }

    void choosingAnItemForASlot() {
        CustomizeNavScreen screen(*_controller, NavAccess{});
        screen.show();
        tapAndSettle(button(screen, "previewSlot0"));
        QCOMPARE(screen.selectedSlot(), std::optional<int>(0));
        QVERIFY(!visible(screen, "selectionHint"));
        QCOMPARE(screen.findChild<QLabel*>("gridHeading")->text(),
                 QStringLiteral("Selecione para o atalho 0:"));
        // The default NavAccess sets no employee limits. With them, the same screen offers three
        // cards in the employee case.
        QCOMPARE(cardIds(screen).size(), 15);
        QToolButton* home = button(screen, "navItemCard_home");
        QVERIFY(home->property("selected").toBool());
        QCOMPARE(badgeOf(home), QStringLiteral("0"));
        QToolButton* caixa = button(screen, "navItemCard_caixa");
        // The badge tells which slot holds an item: home sits in slot 0, the one being edited, and
        // caixa in slot 2. No slot holds reports, so its card has no badge.
        QVERIFY(caixa->property("heldByOtherSlot").toBool());
        QCOMPARE(badgeOf(caixa), QStringLiteral("2"));
        QCOMPARE(badgeOf(button(screen, "navItemCard_reports")), QString());

        // The item belongs to slot 2, so the two slots swap: slot 0 goes from home to caixa and
        // slot 2 from caixa to home. Neither item is lost or held twice.
        tapAndSettle(button(screen, "navItemCard_caixa"));
        QCOMPARE(_controller->slot0Id(), QStringLiteral("caixa"));
        QCOMPARE(_controller->slot2Id(), QStringLiteral("home"));
        // A choice also ends the selection, which brings the hint back in place of the grid.
        QVERIFY(!screen.selectedSlot());
        QVERIFY(visible(screen, "selectionHint"));
        QCOMPARE(button(screen, "previewSlot0")->text(), QStringLiteral("Caixa (PDV)"));
        QCOMPARE(button(screen, "previewSlot2")->text(), QStringLiteral("Delivery"));
    }

    void tappingTheSelectedSlotAgainClearsTheSelection() {
        CustomizeNavScreen screen(*_controller, NavAccess{});
        screen.show();
        tapAndSettle(button(screen, "previewSlot2"));
        QCOMPARE(screen.findChild<QLabel*>("gridHeading")->text(),
                 QStringLiteral("Selecione para o atalho 2:"));
        QVERIFY(button(screen, "previewSlot2")->property("selected").toBool());
        // The second tap on the same slot works as a toggle and leaves the slot's item alone.
        tapAndSettle(button(screen, "previewSlot2"));
        QVERIFY(!screen.selectedSlot());
        QVERIFY(!visible(screen, "itemGrid"));
        // The fixed items do nothing.
        tapAndSettle(button(screen, "previewStore"));
        QVERIFY(!screen.selectedSlot());
    }

    void employeeIsOfferedOnlyTheRoleItems() {
        const QStringList modules{"order", "printer"};
        // The access check captures modules by reference, so the list is declared before the
        // screen and outlives it.
        CustomizeNavScreen screen(
            *_controller, NavAccess{true, [&](const QString& m) { return modules.contains(m); }});
        screen.show();
        tapAndSettle(button(screen, "previewSlot1"));
        // The modules order and printer bring the cards orders and printer, while configuracoes is
        // offered without being among the modules. Items held by the slots, such as tables, get no
        // card here.
        QCOMPARE(cardIds(screen), QStringList({"orders", "printer", "configuracoes"}));
    }

    void unknownSlotItemLooksLikeDelivery() {
        _store->setString(AppConstants::navSlot1Key, "antigo");
        // A second controller, because the one from init() was built before the store held this
        // id.
        NavCustomizationController controller(*_store);
        CustomizeNavScreen screen(controller, NavAccess{});
        screen.show();
        QCOMPARE(button(screen, "previewSlot1")->text(), QStringLiteral("Delivery"));
        tapAndSettle(button(screen, "previewSlot0"));
        // The fallback reaches the preview alone. The slot still holds the unknown id, so no card
        // carries badge 1, not even the one for Delivery.
        for (const QString& id : cardIds(screen)) {
            QVERIFY2(badgeOf(button(screen, "navItemCard_" + id)) != "1", qPrintable(id));
        }
    }

    void backArrowClosesTheScreen() {
        // The screen is handed no navigator, so the fake must be in place before the arrow is
        // tapped.
        FakeNavigator navigator("/main");
        navigator.toNamed("customize-nav");
        CustomizeNavScreen screen(*_controller, NavAccess{});
        screen.show();
        QVERIFY(button(screen, "backButton")->isVisible());
        tapAndSettle(button(screen, "backButton"));
        QCOMPARE(navigator.calls.last().method, QStringLiteral("back"));
    }

    // Slots, cards and their pictures take the accent from the theme, also when it changes while
    // the screen is open.
    void selectionFollowsTheAccent() {
        ThemeController theme(*_store);
        applyApplicationTheme(theme.theme());
        CustomizeNavScreen screen(*_controller, NavAccess{});
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        tapAndSettle(button(screen, "previewSlot0"));

        // The light theme's grey of unselected items, dark enough to be read on white.
        const QColor grey(0x75, 0x75, 0x75);
        for (const QColor& accent : {QColor(0x3A, 0xA8, 0x43), QColor(0x7C, 0x4D, 0xFF)}) {
            // If the theme already has this accent, the round checks the colours as first shown;
            // otherwise it checks a change made while the screen is open.
            if (accent != theme.accentColor()) {
                theme.setAccentColor(accent);
                applyApplicationTheme(theme.theme());
            }
            // The new style may reach the widgets through the event loop, so the first comparison
            // waits for it and the following ones look at once.
            QTRY_COMPARE(textColor(button(screen, "previewSlot0")), accent);
            QCOMPARE(pictureColor(button(screen, "previewSlot0")), accent);
            QCOMPARE(textColor(button(screen, "previewSlot1")), grey);
            QCOMPARE(pictureColor(button(screen, "previewSlot1")), grey);
            QCOMPARE(textColor(button(screen, "previewStore")), grey);
            // Looked up anew in each round, so the case does not depend on the cards surviving a
            // change of accent.
            QToolButton* home = button(screen, "navItemCard_home");
            QCOMPARE(textColor(home), accent);
            QCOMPARE(pictureColor(home), accent);
            QCOMPARE(home->findChild<QLabel*>("slotBadge")->palette().color(QPalette::Window),
                     accent);
            QToolButton* caixa = button(screen, "navItemCard_caixa");
            // Being held by another slot does not earn the accent; of the cards, that goes to the
            // selected slot's own item.
            QCOMPARE(textColor(caixa), grey);
            QCOMPARE(pictureColor(caixa), grey);
            QCOMPARE(textColor(button(screen, "navItemCard_reports")), grey);
            QCOMPARE(button(screen, "previewSlot0")
                         ->findChild<QLabel*>("editBadge")
                         ->palette()
                         .color(QPalette::WindowText),
                     accent);
        }
        auto* appBar = screen.findChild<QWidget*>("customizeNavAppBar");
        QCOMPARE(appBar->palette().color(QPalette::Window), QColor(Qt::white));
        theme.toggleTheme();
        applyApplicationTheme(theme.theme());
        // The same app bar is looked at before and after, so the open screen itself has to turn
        // from white to black.
        QTRY_COMPARE(appBar->palette().color(QPalette::Window), QColor(Qt::black));
    }

    // Evidence for a person: the screen with slot 0 chosen, under both themes.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        ThemeController theme(*_store);
        if (dark) theme.toggleTheme();
        applyApplicationTheme(theme.theme());
        FakeNavigator navigator("/main");
        navigator.toNamed("customize-nav");
        CustomizeNavScreen screen(*_controller, NavAccess{});
        screen.resize(900, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Choosing a slot first brings the item grid into the picture.
        tapAndSettle(button(screen, "previewSlot0"));
        const QString dir = TestPaths::screenshotDir();
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(screen.grab().save(
            dir + (dark ? "/customize_nav_dark.png" : "/customize_nav_light.png")));
    }
};

}  // namespace CustomizeNavScreenTest

// Widgets need a QApplication, which this main creates. The .moc include below supplies the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(CustomizeNavScreenTest::TestCustomizeNavScreen)
#include "tst_customize_nav_screen.moc"
