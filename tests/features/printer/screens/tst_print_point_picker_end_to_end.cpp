/*
 * Runs the product form and the print point list together, over one hosted navigator and the real
 * routes. setUp registers the features, lends one controller out under two types and stores two
 * points, the first of which already holds the product being edited. The main test opens the form,
 * sends it to the list, taps a row and follows the answer back into the form. The access test
 * skips the navigator and calls the route's page builder directly. Whatever is shown must go
 * before the leases, and the leases before the fixture whose controller they lend.
 */
#include <QtTest>

#include <QLabel>

#include "common/widgets/selector_field.h"
#include "features/addon/addon_registration.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/printer/screens/print_points_screen.h"
#include "features/printer/screens/printer_routes.h"
#include "features/product_form/product_form_registration.h"
#include "features/product_form/screens/add_product_screen.h"
#include "features/product_form/screens/product_form_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "interface/print_point_assignment.h"
#include "interface/server_config.h"
#include "print_point_screen_fixture.h"
#include "util/app_constants.h"

namespace PrintPointPickerEndToEndTest {

using namespace PrinterTestSupport;

// The product form's print-point field opens the print points through the route, in selection
// mode, and takes back the point the user taps.
class TestPrintPointPickerEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintPointScreenFixture> _f;
    Get::Lease _printer;
    Get::Lease _assignment;
    // Holds the running showView task of the product form, so it has to be reset before the leases
    // and the fixture.
    std::optional<StartedTask<QVariant>> _shown;

    // Opens the form on product 7, an id that setUp puts into "p-cozinha", so the form must start
    // with that point. The builder captures the product by value and does not depend on this
    // frame.
    AddProductScreen* openProduct() {
        Product product;
        product.id = 7;
        product.name = QStringLiteral("Coxinha nº 7");
        product.price = 8.5;
        product.categoryIds = QList<CategoryIds>{CategoryIds{QStringLiteral("2")}};
        product.availableTimeStarts = QStringLiteral("00:00");
        product.availableTimeEnds = QStringLiteral("23:59");
        _shown.emplace(
            startTask(_f->printer->hosted.navigator().showView(ViewKind::page, [product] {
                return new AddProductScreen(product, productFormScreenDeps());
            })));
        EventLoop::runQueued();
        return _f->printer->hosted.top<AddProductScreen>();
    }
    // Finds a card by its "pointId" property. Gives null when the list is not on top or has no
    // such card.
    QWidget* card(const QString& id) const {
        auto* list = _f->printer->hosted.top<PrintPointsScreen>();
        if (!list) return nullptr;
        for (QWidget* c : list->findChildren<QWidget*>(QStringLiteral("printPointCard")))
            if (c->property("pointId").toString() == id) return c;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(PrinterScreenFixture::accent));
    }
    void init() { setUp(QStringLiteral("vendor")); }
    // Also called from inside a test to start again as another user type, which is why it first
    // tears down whatever init() built. It takes an argument, so QtTest does not run it as a test
    // although it stands among the slots.
    void setUp(const QString& userType) {
        _shown.reset();
        _assignment.release();
        _printer.release();
        // The old fixture is dropped before the new one is made. Assigning make_unique alone would
        // build the second while the first still lived.
        _f.reset();
        _f = std::make_unique<PrintPointScreenFixture>(userType);
        registerAddon();
        registerAddonGroup();
        registerProductForm();
        ConfigModel config;
        Get::putNew<SplashController>(nullptr).setConfigModel(config);
        Get::alias<ServerConfig, SplashController>();
        _printer = Get::lend<PrinterController>(_f->controller());
        // The form asks for PrintPointAssignment and the screens for PrinterController; both
        // leases lead to the same object, so a point added below is seen on both sides.
        _assignment = Get::lend<PrintPointAssignment>(_f->controller());
        registerPrinterRoutes();
        _f->add(point("p-cozinha", PrinterConnectionType::wifi, {7, 8}));
        _f->add(point("p-bar", PrinterConnectionType::wifi, {9}));
    }
    void cleanup() {
        _shown.reset();
        _assignment.release();
        _printer.release();
        _f.reset();
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void theTappedPointComesBack_data() {
        QTest::addColumn<QString>("tap");
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("another point")
            << "p-bar" << std::optional<QString>("p-bar") << "Ponto p-bar";
        // "none" is no point id but stands for the row above the cards. An empty optional means
        // that the product is left without a point.
        QTest::newRow("none") << "none" << std::optional<QString>() << "Nenhum";
    }
    void theTappedPointComesBack() {
        QFETCH(QString, tap);
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, shown);
        AddProductScreen* form = openProduct();
        QVERIFY(form);
        QTRY_VERIFY(form->showsForm());
        QCOMPARE(form->printPointId(), std::optional<QString>("p-cozinha"));
        QCOMPARE(form->printPointSelector()->textLabel()->text(),
                 QStringLiteral("Ponto p-cozinha"));
        form->choosePrintPoint();
        EventLoop::runQueued();
        auto* list = _f->printer->hosted.top<PrintPointsScreen>();
        QVERIFY(list);
        QVERIFY(list->selectionMode());
        // The list has to open with the form's present point marked, which shows that the id
        // travelled through the route.
        QCOMPARE(list->selectedPointId(), std::optional<QString>("p-cozinha"));
        QCOMPARE(card("p-cozinha")->findChild<QLabel*>("printPointRadio")->property("checked"),
                 QVariant(true));
        if (tap == QLatin1String("none"))
            PrinterScreenFixture::click(list->findChild<QWidget*>("printPointNone"));
        else
            PrinterScreenFixture::click(card(tap));
        // The same form object must come back on top, not a new one, or its other unsaved fields
        // would be lost.
        QTRY_COMPARE(_f->printer->hosted.top<AddProductScreen>(), form);
        QTRY_COMPARE(form->printPointId(), chosen);
        QCOMPARE(form->printPointSelector()->textLabel()->text(), shown);
        QVERIFY(form->isDirty());
    }

    // The list in normal mode is the printer settings: an employee without "printer" is refused
    // it, but may still choose a point for a product.
    void theSettingsListFollowsTheAccessRule() {
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::printPoints);
        QVERIFY(builder);
        std::unique_ptr<QWidget> owner((*builder)({}, {}));
        QVERIFY(qobject_cast<PrintPointsScreen*>(owner.get()));
        QVERIFY(!qobject_cast<PrintPointsScreen*>(owner.get())->selectionMode());
        setUp(QStringLiteral("vendor_employee"));
        _f->wiring.store().setString(AppConstants::employeeModulesKey, R"(["product"])");
        // Looked up again because setUp has registered the routes afresh.
        builder = RouteHelper::builderFor(RouteHelper::printPoints);
        // A refused route is a builder that returns null, not a page with a message.
        QVERIFY(!std::unique_ptr<QWidget>((*builder)({}, {})));
        // The "selection" argument alone turns the refusal into a page for the same employee.
        std::unique_ptr<QWidget> picker((*builder)({{"selection", "true"}}, {}));
        auto* choosing = qobject_cast<PrintPointsScreen*>(picker.get());
        QVERIFY(choosing && choosing->selectionMode());
        // Without "print_points" the list is only looked at: no add button.
        QVERIFY(!choosing->findChild<QPushButton*>(QStringLiteral("printPointAddButton")));
    }
};

}  // namespace PrintPointPickerEndToEndTest

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below.
QTEST_MAIN(PrintPointPickerEndToEndTest::TestPrintPointPickerEndToEnd)
#include "tst_print_point_picker_end_to_end.moc"
