/*
 * Renders the whole dashboard once in light and once in dark mode and saves each picture as a PNG.
 * The program's own assets and texts are set up once for the test, while store, navigation and
 * container start anew for each row. Within a row the order matters: the mode goes into the store,
 * the theme is built from it and applied, and then the screen is created and grabbed.
 */
#include <QtTest>

#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "helper/get_di.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace DashboardScreenshotsTest {

namespace {

// No step owners: a picture needs no refresh, and an hour keeps the loop from running.
DashboardScreenOptions stillOptions() {
    DashboardScreenOptions options;
    options.refresh.intervalMs = 3'600'000;
    // The loop passes over a step whose operation is empty, so the loads made at opening do
    // nothing either.
    options.operations = [](RefreshStep) { return RefreshOperation(); };
    return options;
}

}  // namespace

// The dashboard as the window shows it, light and dark, saved for a person to look at.
class TestDashboardScreenshots : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<NavCustomizationController> _navigation;

private Q_SLOTS:
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        Get::reset();
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<PreferencesStore>(_dir->path() + "/settings.ini");
        _navigation = std::make_unique<NavCustomizationController>(*_store);
    }
    void cleanup() {
        _navigation.reset();
        _store.reset();
        // The folder goes after the store, whose settings file lies in it.
        _dir.reset();
        Get::reset();
        qApp->setStyleSheet(QString());
    }

    void theDashboardInBothModes_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theDashboardInBothModes() {
        QFETCH(bool, dark);
        // Written before the ThemeController is built on the store, so that it starts in the
        // wanted mode and needs no toggle.
        _store->setBool(AppConstants::themeKey, dark);
        // Registered in the container rather than kept as a local, so code that asks the container
        // for the theme finds this one.
        auto& theme = Get::putNew<ThemeController>(*_store);
        applyApplicationTheme(theme.theme());

        DashboardScreen screen(0, *_navigation, stillOptions());
        screen.resize(1280, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(screen.findChild<QToolButton*>("navMenu"));
        const QImage shot = screen.grab().toImage();
        QVERIFY(!shot.isNull());
        // The page's own colour follows the mode: dark pixels in the dark one, light in the other.
        const QColor corner = shot.pixelColor(5, 5);
        // Lightness runs from 0 to 255. A white corner has 255, which gives false and matches the
        // light row; a black one has 0, which gives true and matches the dark row.
        QCOMPARE(corner.lightness() < 128, dark);
        QVERIFY(QDir().mkpath(Screenshot::dir()));
        QVERIFY(
            shot.save(Screenshot::dir() + (dark ? "/dashboard_dark.png" : "/dashboard_light.png")));
    }
};

}  // namespace DashboardScreenshotsTest

QTEST_MAIN(DashboardScreenshotsTest::TestDashboardScreenshots)
#include "tst_dashboard_screenshots.moc"
