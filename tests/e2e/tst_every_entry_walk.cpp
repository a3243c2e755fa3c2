#include <QtTest>

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/my_app.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/text_input_editor.h"
#include "e2e/e2e_helpers.h"
#include "features/menu/helpers/main_menu.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "helper/navigation/navigation.h"
#include "support/double_program.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "util/app_assets.h"

namespace EveryEntryWalkTest {

namespace {

using E2e::atRest;
using E2e::menuEntry;
using E2e::visible;

// How long a screen may take to come to rest. The product list of the double's 1,200 products
// builds a widget per product; the sanitized build on two busy cores took up to 30 s for it. The
// wait ends as soon as the window is at rest, so the budget only runs out when it never is.
constexpr int atRestBudgetMs = 90'000;

// A file name of a few plain characters for an entry's picture.
QString pictureName(const QString& prefix, int index, const QString& title) {
    QString plain;
    for (const QChar c : title.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128) plain.append(c.toLower());
    return prefix + QString::number(index) + QLatin1Char('_') + plain.left(24);
}

// The menu's entries on screen that open something, by title: the logout, the entries marked
// as coming soon and those the admin blocked only answer with a message.
QStringList menuTitles(QWidget& window) {
    QStringList titles;
    for (MenuButtonWidget* entry : window.findChildren<MenuButtonWidget*>()) {
        const MenuModel& menu = entry->menu();
        if (entry->isVisible() && MainMenu::tapOf(menu) == MenuTap::open) titles.append(menu.title);
    }
    return titles;
}

}  // namespace

// The owner, signed in against the standalone double, opens every entry of the bottom bar and of
// the menu, as a new user would on the first day: each one shows its screen, or the empty page
// whose back arrow leads back to the dashboard; so does every entry of the settings. No entry is a
// dead end.
class TestEveryEntryWalk : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    std::unique_ptr<DoubleProgram> _backend;
    std::unique_ptr<MyApp> _window;

    MyApp& window() { return *_window; }
    bool restsWithin(int ms) { return E2e::restsWithin(window(), ms); }
    QWidget* topView() {
        auto* host = _window->findChild<NavigatorHostWidget*>();
        return host ? host->topView() : nullptr;
    }

    // Back to the dashboard from whatever the entry opened: the empty page by its own arrow (which
    // must be there), a screen by its bar's arrow where it has one, anything else (a dialog, a
    // sheet) as Escape closes it.
    void backToTheDashboard(const QString& what) {
        for (int guard = 0; guard < 6 && Navigation::depth() > 1; ++guard) {
            QVERIFY(restsWithin(atRestBudgetMs));
            QWidget* top = topView();
            QVERIFY2(top, qPrintable(what));
            const int depth = Navigation::depth();
            QToolButton* arrow = visible<QToolButton>(*top, QStringLiteral("backButton"));
            if (top->objectName() == QLatin1String("emptyPage")) {
                QVERIFY2(arrow, qPrintable(what + QStringLiteral(": empty page without arrow")));
                QTest::mouseClick(arrow, Qt::LeftButton);
            } else if (arrow) {
                QTest::mouseClick(arrow, Qt::LeftButton);
            } else {
                Navigation::back();
            }
            QTRY_VERIFY2(Navigation::depth() < depth, qPrintable(what));
        }
        QTRY_COMPARE(window().navigator().currentRoute(), QStringLiteral("/"));
        QVERIFY(restsWithin(atRestBudgetMs));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        E2e::useHome(_home.path());
        // As a person starts it: the double's orders are of today.
        _backend = std::make_unique<DoubleProgram>();
        _backend->setStartTime(QDateTime());
        QVERIFY2(_backend->start(), qPrintable(_backend->error()));
        qputenv("QUELLIX_BASE_URL", _backend->baseUrl().toUtf8());
        _window = E2e::startProgram(_home.path());
        QVERIFY(_window);
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));

        QVERIFY(E2e::signInAsOwner(window(), TestWaits::limitMs));
        QTRY_VERIFY(visible<QWidget>(window(), QStringLiteral("dashboardScreen")));
        QVERIFY(restsWithin(atRestBudgetMs));
    }

    void cleanupTestCase() {
        if (_window) {
            const QString left = E2e::closeProgram(*_window, TestWaits::limitMs);
            QVERIFY2(left.isEmpty(), qPrintable(left));
        }
        _window.reset();
        _backend.reset();
    }

    // Each item of the bottom bar shows a page of the dashboard, with the bar still there.
    void theBottomBar() {
        const QStringList items{QStringLiteral("navSlot0"), QStringLiteral("navSlot1"),
                                QStringLiteral("restaurantButton"), QStringLiteral("navSlot2"),
                                QStringLiteral("navSlot0")};
        for (int i = 0; i < items.size(); ++i) {
            QWidget* item = visible<QWidget>(window(), items[i]);
            if (!item) continue;
            QTest::mouseClick(item, Qt::LeftButton);
            QVERIFY(restsWithin(atRestBudgetMs));
            QVERIFY(
                Screenshot::save(window(), pictureName(QStringLiteral("walk_bar_"), i, items[i])));
            // A slot whose screen is not built says so over the bar, which stays the way on.
            if (QWidget* empty = visible<QWidget>(window(), QStringLiteral("emptyPage"));
                empty && Navigation::depth() == 1) {
                auto* note = empty->findChild<QLabel*>(QStringLiteral("emptyPageNote"));
                QVERIFY2(note && note->isVisible(), qPrintable(items[i]));
                QCOMPARE(note->text(), QStringLiteral("Esta tela ainda não está disponível."));
            }
            if (Navigation::depth() > 1) backToTheDashboard(items[i]);
            QVERIFY2(visible<QWidget>(window(), QStringLiteral("dashboardBar")),
                     qPrintable(items[i]));
        }
    }

    // Every entry of the menu, one after the other, each from a freshly opened menu.
    void everyMenuEntry() {
        QWidget* menuButton = visible<QWidget>(window(), QStringLiteral("navMenu"));
        QVERIFY(menuButton);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QTRY_VERIFY(!menuTitles(window()).isEmpty());
        QVERIFY(restsWithin(atRestBudgetMs));
        const QStringList titles = menuTitles(window());
        QVERIFY(Screenshot::save(window(), QStringLiteral("walk_menu")));
        QVERIFY2(titles.size() >= 5, qPrintable(titles.join(QStringLiteral(", "))));
        for (int i = 0; i < titles.size(); ++i) {
            const QString& title = titles[i];
            if (!menuEntry(window(), title)) {
                if (Navigation::depth() > 1) backToTheDashboard(QStringLiteral("menu"));
                QTest::mouseClick(visible<QWidget>(window(), QStringLiteral("navMenu")),
                                  Qt::LeftButton);
            }
            QTRY_VERIFY2(menuEntry(window(), title), qPrintable(title));
            QVERIFY(restsWithin(atRestBudgetMs));
            const int withMenu = Navigation::depth();
            QTest::mouseClick(menuEntry(window(), title), Qt::LeftButton);
            // Something opens in place of the menu, or over it.
            QTRY_VERIFY2(window().navigator().currentRoute() != QLatin1String("/") ||
                             Navigation::depth() != withMenu,
                         qPrintable(title));
            QVERIFY(restsWithin(atRestBudgetMs));
            QVERIFY(
                Screenshot::save(window(), pictureName(QStringLiteral("walk_menu_"), i, title)));
            QWidget* top = topView();
            QVERIFY2(top && top->isVisible(), qPrintable(title));
            backToTheDashboard(title);
        }
    }

    // Every entry of the settings that opens something (the switches only switch), each from the
    // settings opened afresh through the menu.
    void everySettingsEntry() {
        const QStringList rows{QStringLiteral("accentColorTile"), QStringLiteral("customizeNavRow"),
                               QStringLiteral("homeViewModeRow"),
                               QStringLiteral("deviceSessionsRow"), QStringLiteral("logViewerRow")};
        for (int i = 0; i < rows.size(); ++i) {
            QWidget* menuButton = visible<QWidget>(window(), QStringLiteral("navMenu"));
            QVERIFY2(menuButton, qPrintable(rows[i]));
            QTest::mouseClick(menuButton, Qt::LeftButton);
            QTRY_VERIFY(menuEntry(window(), QStringLiteral("Configurações")));
            QVERIFY(restsWithin(atRestBudgetMs));
            QTest::mouseClick(menuEntry(window(), QStringLiteral("Configurações")), Qt::LeftButton);
            QTRY_VERIFY(visible<QWidget>(window(), QStringLiteral("configuracoesScreen")));
            QVERIFY(restsWithin(atRestBudgetMs));
            QWidget* row = visible<QWidget>(window(), rows[i]);
            // A row the owner's PC does not offer (no device sessions) is not on the screen.
            if (!row) {
                backToTheDashboard(rows[i]);
                continue;
            }
            const int depth = Navigation::depth();
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
            QTRY_VERIFY2(Navigation::depth() > depth, qPrintable(rows[i]));
            QVERIFY(restsWithin(atRestBudgetMs));
            QVERIFY(Screenshot::save(window(),
                                     pictureName(QStringLiteral("walk_settings_"), i, rows[i])));
            QWidget* top = topView();
            QVERIFY2(top && top->isVisible(), qPrintable(rows[i]));
            backToTheDashboard(rows[i]);
        }
    }
};

}  // namespace EveryEntryWalkTest

QTEST_MAIN(EveryEntryWalkTest::TestEveryEntryWalk)
#include "tst_every_entry_walk.moc"
