#include <QtTest>

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/customize_nav_screen.h"
#include "helper/get_di.h"
#include "support/fake_navigator.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace {

QToolButton* button(QWidget& screen, const QString& name) {
    return screen.findChild<QToolButton*>(name);
}

QString badgeOf(QToolButton* card) {
    const auto* badge = card->findChild<QLabel*>("slotBadge");
    return badge ? badge->text() : QString();
}

QStringList cardIds(QWidget& screen) {
    QStringList out;
    for (const QToolButton* b : screen.findChildren<QToolButton*>()) {
        if (b->objectName().startsWith("navItemCard_")) {
            out.append(b->objectName().mid(QStringLiteral("navItemCard_").size()));
        }
    }
    return out;
}

bool visible(QWidget& screen, const char* name) {
    auto* w = screen.findChild<QWidget*>(name);
    return w && w->isVisible();
}

}  // namespace

class TestCustomizeNavScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<NavCustomizationController> _controller;

    void tapAndSettle(QToolButton* b) {
        QVERIFY(b);
        b->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init() {
        Get::reset();
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _controller = std::make_unique<NavCustomizationController>(*_store);
    }
    void cleanup() {
        _controller.reset();
        _store.reset();
        Get::reset();
    }

    void previewShowsTheSlotsAndTheFixedItems() {
        CustomizeNavScreen screen(*_controller);
        screen.show();
        QCOMPARE(screen.findChild<QLabel*>("titleLabel")->text(),
                 QStringLiteral("Personalizar Navegação"));
        QCOMPARE(screen.findChild<QLabel*>("infoText")->text(),
                 QStringLiteral("Toque em um atalho para escolher o que ele abre. Os itens não "
                                "selecionados continuam disponíveis no menu."));
        QCOMPARE(button(screen, "previewSlot0")->text(), QStringLiteral("Delivery"));
        QCOMPARE(button(screen, "previewSlot1")->text(), QStringLiteral("Mesas"));
        QCOMPARE(button(screen, "previewStore")->text(), QStringLiteral("Loja"));
        QCOMPARE(button(screen, "previewSlot2")->text(), QStringLiteral("Caixa (PDV)"));
        QCOMPARE(button(screen, "previewMenu")->text(), QStringLiteral("Menu"));
        QVERIFY(visible(screen, "selectionHint"));
        QCOMPARE(screen.findChild<QLabel*>("selectionHint")->text(),
                 QStringLiteral("Toque em um dos atalhos acima para alterá-lo"));
        QVERIFY(!visible(screen, "itemGrid"));
        QVERIFY(cardIds(screen).isEmpty());
    }

    void choosingAnItemForASlot() {
        CustomizeNavScreen screen(*_controller);
        screen.show();
        tapAndSettle(button(screen, "previewSlot0"));
        QCOMPARE(screen.selectedSlot(), std::optional<int>(0));
        QVERIFY(!visible(screen, "selectionHint"));
        QCOMPARE(screen.findChild<QLabel*>("gridHeading")->text(),
                 QStringLiteral("Selecione para o atalho 0:"));
        QCOMPARE(cardIds(screen).size(), 15);
        QToolButton* home = button(screen, "navItemCard_home");
        QVERIFY(home->property("selected").toBool());
        QCOMPARE(badgeOf(home), QStringLiteral("0"));
        QToolButton* caixa = button(screen, "navItemCard_caixa");
        QVERIFY(caixa->property("heldByOtherSlot").toBool());
        QCOMPARE(badgeOf(caixa), QStringLiteral("2"));
        QCOMPARE(badgeOf(button(screen, "navItemCard_reports")), QString());

        tapAndSettle(button(screen, "navItemCard_caixa"));
        QCOMPARE(_controller->slot0Id(), QStringLiteral("caixa"));
        QCOMPARE(_controller->slot2Id(), QStringLiteral("home"));
        QVERIFY(!screen.selectedSlot());
        QVERIFY(visible(screen, "selectionHint"));
        QCOMPARE(button(screen, "previewSlot0")->text(), QStringLiteral("Caixa (PDV)"));
        QCOMPARE(button(screen, "previewSlot2")->text(), QStringLiteral("Delivery"));
    }

    void tappingTheSelectedSlotAgainClearsTheSelection() {
        CustomizeNavScreen screen(*_controller);
        screen.show();
        tapAndSettle(button(screen, "previewSlot2"));
        QCOMPARE(screen.findChild<QLabel*>("gridHeading")->text(),
                 QStringLiteral("Selecione para o atalho 2:"));
        QVERIFY(button(screen, "previewSlot2")->property("selected").toBool());
        tapAndSettle(button(screen, "previewSlot2"));
        QVERIFY(!screen.selectedSlot());
        QVERIFY(!visible(screen, "itemGrid"));
        // The fixed items do nothing.
        tapAndSettle(button(screen, "previewStore"));
        QVERIFY(!screen.selectedSlot());
    }

    void employeeIsOfferedOnlyTheRoleItems() {
        const QStringList modules{"order", "printer"};
        CustomizeNavScreen screen(
            *_controller, NavAccess{true, [&](const QString& m) { return modules.contains(m); }});
        screen.show();
        tapAndSettle(button(screen, "previewSlot1"));
        QCOMPARE(cardIds(screen), QStringList({"orders", "printer", "configuracoes"}));
    }

    void unknownSlotItemLooksLikeDelivery() {
        _store->setString(AppConstants::navSlot1Key, "antigo");
        NavCustomizationController controller(*_store);
        CustomizeNavScreen screen(controller);
        screen.show();
        QCOMPARE(button(screen, "previewSlot1")->text(), QStringLiteral("Delivery"));
        tapAndSettle(button(screen, "previewSlot0"));
        for (const QString& id : cardIds(screen)) {
            QVERIFY2(badgeOf(button(screen, "navItemCard_" + id)) != "1", qPrintable(id));
        }
    }

    void backArrowClosesTheScreen() {
        FakeNavigator navigator("/main");
        navigator.toNamed("customize-nav");
        CustomizeNavScreen screen(*_controller);
        tapAndSettle(button(screen, "backButton"));
        QCOMPARE(navigator.calls.last().method, QStringLiteral("back"));
    }
};

QTEST_MAIN(TestCustomizeNavScreen)
#include "tst_customize_nav_screen.moc"
