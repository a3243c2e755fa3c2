/*
 * Checks where the application window opens, first as plain rectangle arithmetic in
 * MyApp::placement, then with two windows opened one after the other. main describes a 1366 by 768
 * screen to the offscreen platform before QApplication exists, so the numbers hold on any machine.
 * The position passes from the first window to the second through the preferences file, as the
 * registry is emptied in between.
 */
#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>

#include "app/my_app.h"
#include "common/controllers/theme_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "util/preferences_store.h"

// The window on a common laptop screen: it must fit the free area, and come back where the user
// left it.
class TestWindowPlacement : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    static MyAppOptions quick() {
        MyAppOptions options;
        options.navigator.transitionMs = 0;
        return options;
    }

    // Plays a program start: the registry is emptied and a new store opens the same file. The file
    // is kept on purpose, since it carries the window position. The previous window must be gone
    // before this is called.
    void wire() {
        Get::reset();
        Get::putNew<PreferencesStore>(_dir.filePath(QStringLiteral("prefs.ini")));
        registerTheme();
        RouteHelper::registerRoute(RouteHelper::splash,
                                   [](const RouteParams&, const QVariant&) { return new QLabel; });
    }

private Q_SLOTS:
    void cleanup() {
        RouteHelper::clearRoutes();
        Get::reset();
    }

    void placementRules_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("saved");  // null: nothing saved
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QRect laptop(0, 0, 1366, 768);
        // The preferred size is 1280 by 800. The height is cut to 768, and the width leaves (1366
        // - 1280) / 2 = 43 on the left.
        QTest::newRow("first start on a laptop")
            << laptop << QRect() << QMargins() << QRect(43, 0, 1280, 768);
        QTest::newRow("first start on a large screen")
            << QRect(0, 0, 1920, 1080) << QRect() << QMargins() << QRect(320, 140, 1280, 800);
        QTest::newRow("panel at the top")
            << QRect(0, 32, 1366, 736) << QRect() << QMargins() << QRect(43, 32, 1280, 736);
        // The frame takes 30 + 1 from the height, leaving 737. Its outer width is 1282, so it
        // starts at 42 and the content at 43.
        QTest::newRow("frame counted")
            << laptop << QRect() << QMargins(1, 30, 1, 1) << QRect(43, 30, 1280, 737);
        QTest::newRow("saved and fitting")
            << laptop << QRect(10, 20, 900, 600) << QMargins() << QRect(10, 20, 900, 600);
        // The size is cut to the screen first; at full width and height the one position left is
        // 0, 0.
        QTest::newRow("saved on a bigger screen shrinks and moves in")
            << laptop << QRect(500, 300, 1600, 1000) << QMargins() << QRect(0, 0, 1366, 768);
        // The right edge would be at 1800, so x moves back to 1366 - 800 = 566. The vertical
        // position fits and is kept.
        QTest::newRow("saved partly off the right edge")
            << laptop << QRect(1000, 100, 800, 600) << QMargins() << QRect(566, 100, 800, 600);
        // Nothing of the saved rectangle touches the screen, so it is dropped and the window opens
        // as on a first start.
        QTest::newRow("saved on a screen no longer there")
            << laptop << QRect(3000, 100, 800, 600) << QMargins() << QRect(43, 0, 1280, 768);
    }
    void placementRules() {
        QFETCH(QRect, available);
        QFETCH(QRect, saved);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        const std::optional<QRect> kept = saved.isNull() ? std::nullopt : std::optional(saved);
        const QRect got = MyApp::placement(available, kept, MyApp::preferredSize, frame);
        QCOMPARE(got, expected);
        // The frame must fit as well: with a top margin of 30 the content starts at 30 and ends at
        // 30 + 737, and the bottom margin of 1 fills 768 exactly.
        QVERIFY(available.contains(got.marginsAdded(frame)));
    }

    void opensInsideTheScreenAndComesBackWhereItWasLeft() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->availableGeometry().size(), QSize(1366, 768));
        wire();
        {
            MyApp app({}, quick());
            app.show();
            QVERIFY(QTest::qWaitForWindowExposed(&app));
            QVERIFY2(screen->availableGeometry().contains(app.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(app.frameGeometry().x())
                                    .arg(app.frameGeometry().y())
                                    .arg(app.frameGeometry().width())
                                    .arg(app.frameGeometry().height())));
            // This geometry leaves the frame out, so the second window is compared by geometry()
            // and not by frameGeometry().
            app.setGeometry(100, 60, 1000, 640);
            app.close();
        }
        // The next start.
        wire();
        MyApp again({}, quick());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), QRect(100, 60, 1000, 640));
        QVERIFY(screen->availableGeometry().contains(again.frameGeometry()));
    }
};

// The screen of a common laptop, for the whole program.
int main(int argc, char** argv) {
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("screens.json"));
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly)) return 1;
    json.write(
        R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768}]})");
    // Closing flushes the text to disk; the platform plugin reads the file while QApplication is
    // constructed.
    json.close();
    // Has to be set before the QApplication line, because its constructor picks and loads the
    // platform.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_placement.moc"
