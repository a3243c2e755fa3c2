#include <QtTest>

#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "api/network_image_loader.h"
#include "app/app_wiring.h"
#include "app/my_app.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/text_input_editor.h"
#include "e2e/e2e_helpers.h"
#include "features/auth/screens/sign_in_screen.h"
#include "features/menu/widgets/menu_button_widget.h"
#include "features/restaurant/screens/produtos_screen.h"
#include "features/restaurant/widgets/product_list_model.h"
#include "features/restaurant/widgets/product_widget.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "support/double_program.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "util/app_assets.h"
#include "util/app_logger.h"
#include "util/preferences_store.h"

namespace ProductPicturesWalkTest {

namespace {

using E2e::menuEntry;
using E2e::visible;

const QString pictureFolder = QStringLiteral("/storage/app/public/");
// The whole catalogue comes in pages; on a busy machine under the sanitizers that takes a while.
constexpr int restMs = 90'000;

// The window at rest, the pictures it asked for included.
bool atRestWithPictures(QWidget& window) {
    const auto* images = Get::tryFind<NetworkImageLoader>();
    return E2e::atRest(window) && (!images || images->requestsRunning() == 0);
}

// The product list's painted cards, when the list is shown.
EntityGridView* shownView(QWidget& window) {
    auto* screen = visible<ProdutosScreen>(window);
    return screen && screen->view()->isVisible() ? screen->view() : nullptr;
}

// The products whose cards are on screen now.
QList<Product> shownProducts(QWidget& window) {
    QList<Product> out;
    auto* screen = visible<ProdutosScreen>(window);
    if (!shownView(window)) return out;
    for (int row : screen->view()->visibleRows()) out.append(screen->rows().product(row));
    return out;
}

// Some product on screen has its picture at hand to paint (not the placeholder).
bool aPictureIsShown(QWidget& window) {
    const auto* images = Get::tryFind<NetworkImageLoader>();
    if (!images) return false;
    for (const Product& product : shownProducts(window)) {
        const std::optional<QString> address = ProductWidget::pictureAddress(product);
        if (address && !images->cached(*address).isNull()) return true;
    }
    return false;
}

// "GET path status" lines of the double's log, by path, for the paths under the picture folder.
QHash<QString, int> pictureRequests(const QStringList& log) {
    QHash<QString, int> out;
    for (const QString& line : log) {
        const QStringList fields = line.split(u' ');
        if (fields.size() == 3 && fields[1].startsWith(pictureFolder)) ++out[fields[1]];
    }
    return out;
}

}  // namespace

// A new user opens the product list of the double's catalogue on a small screen, searches,
// clears the search and turns the list into a grid and back, as one does on the first day:
// pictures show, and each one is asked of the back end once at most.
class TestProductPicturesWalk : public QObject {
    Q_OBJECT

    QTemporaryDir _home;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        E2e::useHome(_home.path());
    }

    void everyPictureIsAskedForOnceAtMost() {
        const QString requestLog = _home.filePath(QStringLiteral("requests.txt"));
        DoubleProgram backend;
        backend.setRequestLog(requestLog);
        QVERIFY2(backend.start(), qPrintable(backend.error()));
        qputenv("QUELLIX_BASE_URL", backend.baseUrl().toUtf8());
        const QString dataDir = _home.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(dataDir));
        AppLogger::instance().init();
        AppLifecycle::instance().init();
        const TranslationTable translations = AppWiring::init(
            std::make_shared<PreferencesStore>(dataDir + QStringLiteral("/settings.ini")));
        MyApp window(translations);
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTRY_COMPARE(window.navigator().currentRoute(), QString("/sign-in"));
        QTRY_VERIFY(visible<SignInScreen>(window));
        SignInScreen* signIn = visible<SignInScreen>(window);
        QTest::keyClicks(signIn->emailField()->editor()->lineEdit(),
                         QStringLiteral("maria@example.com"));
        QTest::keyClicks(signIn->passwordField()->editor()->lineEdit(), QStringLiteral("123456"));
        signIn->findChild<CustomButtonWidget*>("signInButton")->click();
        QTRY_COMPARE(window.navigator().currentRoute(), QString("/"));
        QVERIFY(E2e::restsWithin(window, restMs));

        // 1. The product list, from the menu.
        QTest::mouseClick(visible<QWidget>(window, QStringLiteral("navMenu")), Qt::LeftButton);
        QTRY_VERIFY(menuEntry(window, QStringLiteral("Produtos")));
        QVERIFY(E2e::restsWithin(window, restMs));
        QTest::mouseClick(menuEntry(window, QStringLiteral("Produtos")), Qt::LeftButton);
        QTRY_VERIFY(visible<QWidget>(window, QStringLiteral("produtosScreen")));
        QTRY_VERIFY(!shownProducts(window).isEmpty());
        QTRY_VERIFY(aPictureIsShown(window));
        QVERIFY(E2e::holdsWithin([&window] { return atRestWithPictures(window); }, restMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("pictures_1_list")));
        const QHash<QString, int> opening = pictureRequests(readLines(requestLog));
        QVERIFY(!opening.isEmpty());

        // 2. A search typed key by key: every keystroke rebuilds the list.
        auto* search = visible<QLineEdit>(window, QStringLiteral("produtosSearch"));
        QVERIFY(search);
        QTest::keyClicks(search, QStringLiteral("pizza"));
        QTRY_VERIFY(!shownProducts(window).isEmpty());
        for (const Product& product : shownProducts(window))
            QVERIFY2(product.name.value_or(QString()).toLower().contains(QStringLiteral("pizza")),
                     qPrintable(product.name.value_or(QString())));
        QVERIFY(E2e::holdsWithin([&window] { return atRestWithPictures(window); }, restMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("pictures_2_search")));

        // 3. The search cleared, then the grid and back to the list.
        QTest::mouseClick(visible<QToolButton>(window, QStringLiteral("produtosSearchClear")),
                          Qt::LeftButton);
        QTRY_COMPARE(search->text(), QString());
        QVERIFY(E2e::holdsWithin([&window] { return atRestWithPictures(window); }, restMs));
        QTest::mouseClick(visible<QToolButton>(window, QStringLiteral("gridButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!shownProducts(window).isEmpty() && shownView(window)->isGrid());
        QTRY_VERIFY(aPictureIsShown(window));
        QVERIFY(E2e::holdsWithin([&window] { return atRestWithPictures(window); }, restMs));
        QVERIFY(Screenshot::save(window, QStringLiteral("pictures_3_grid")));
        QTest::mouseClick(visible<QToolButton>(window, QStringLiteral("listButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!shownProducts(window).isEmpty() && !shownView(window)->isGrid());
        QVERIFY(E2e::holdsWithin([&window] { return atRestWithPictures(window); }, restMs));

        // 4. What the back end saw: no picture twice, and no address without a file name.
        const QStringList log = readLines(requestLog);
        const QHash<QString, int> asked = pictureRequests(log);
        for (auto it = asked.constBegin(); it != asked.constEnd(); ++it)
            QVERIFY2(it.value() == 1,
                     qPrintable(QStringLiteral("%1 asked %2 times").arg(it.key()).arg(it.value())));
        for (const QString& line : log)
            QVERIFY2(!line.section(u' ', 1, 1).endsWith(u'/'), qPrintable(line));
        qInfo("Pictures asked for: %d on opening, %d in the whole walk, of %lld requests",
              int(opening.size()), int(asked.size()), qlonglong(log.size()));
        const QString left = E2e::closeProgram(window, TestWaits::limitMs);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }
};

}  // namespace ProductPicturesWalkTest

QTEST_MAIN(ProductPicturesWalkTest::TestProductPicturesWalk)
#include "tst_product_pictures_walk.moc"
