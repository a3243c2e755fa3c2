/*
 * Drives the product form screen from opening to saving, with a scripted backend and with routes
 * and messages recorded instead of shown. Before each test init signs in, registers the features
 * and scripts the lists the form loads; open() then shows the screen, whose form appears only
 * later, so the tests wait for showsForm() before touching it. Edits go through the widgets or
 * straight to the shared controllers, and the results are read from field texts, controller state,
 * the dirty flag, requests and routes. settle() lets pending work end before results are read or
 * the fixture is taken down.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/text_input_editor.h"
#include "features/addon/addon_registration.h"
#include "features/addon_group/addon_group_registration.h"
#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/category/controllers/category_controller.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "features/product_form/helpers/product_form_submission.h"
#include "features/product_form/product_form_registration.h"
#include "features/product_form/screens/add_product_screen.h"
#include "features/product_form/screens/product_form_routes.h"
#include "features/product_form/screens/product_form_section_widget.h"
#include "features/product_form/screens/stack_section_widget.h"
#include "features/product_form/screens/variation_view_widget.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "interface/print_point_assignment.h"
#include "interface/server_config.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/messages.h"
#include "util/preferences_store.h"

namespace AddProductScreenTest {

namespace {

const QString categoryPath = QStringLiteral("/api/v1/vendor/category/list");
// The save test uses this path both to script the answer and to count requests, so the two cannot
// drift apart.
const QString storePath = QStringLiteral("/api/v1/vendor/product/store");

// Knows a single link: product 77, the id used by storedProduct(), belongs to p-cozinha, named
// Cozinha. Other ids give std::nullopt, which the screen shows as "Nenhum". Assigning finishes at
// once and stores nothing.
class NamedPrintPoints final : public PrintPointAssignment {
public:
    std::optional<QString> getPrintPointIdForProduct(qint64 id) const override {
        if (id == 77) return QStringLiteral("p-cozinha");
        return std::nullopt;
    }
    std::optional<QString> printPointName(const QString& id) const override {
        if (id == QLatin1String("p-cozinha")) return QStringLiteral("Cozinha");
        return std::nullopt;
    }
    QCoro::Task<> assignProductToPrintPoint(qint64, std::optional<QString>) override { co_return; }
};

// A product with something in nearly every part of the form. The tests rely on its exact values,
// so a change here must be carried into their expectations.
Product storedProduct() {
    Product p;
    p.id = 77;
    // The field shows this as 45,90, with a comma and two decimals.
    p.price = 45.9;
    p.discount = 10;
    // "amount" selects discount type 1. A new product starts at type 0, which is sent as
    // "percent".
    p.discountType = QStringLiteral("amount");
    // The id is text here but a number in the scripted category list, where 3 is Pizzas. The
    // selector's text depends on the two being matched.
    p.categoryIds = QList<CategoryIds>{CategoryIds{QStringLiteral("3")}};
    p.availableTimeStarts = QStringLiteral("00:00");
    p.availableTimeEnds = QStringLiteral("23:59");
    p.veg = 1;
    p.maximumCartQuantity = 5;
    p.itemStock = 12;
    // "limited" becomes stock type 1, the one in which the quantity can be typed.
    p.stockType = QStringLiteral("limited");
    // The eight digits are grouped for display: 19059090 is shown as 1905.90.90.
    p.ncm = QStringLiteral("19059090");
    p.unidadeFiscal = QStringLiteral("XYZ");
    p.image = QStringLiteral("pizza.png");
    Tag a;
    a.tag = QStringLiteral("Vegano");
    Tag b;
    b.tag = QStringLiteral("Sem Glúten");
    p.tags = QList<Tag>{a, b};
    Translation name;
    // The locale must equal the language key configured in init(), since the name and description
    // fields are filled by language.
    name.locale = QStringLiteral("pt-BR");
    name.key = QStringLiteral("name");
    name.value = QStringLiteral("Pizza Calabresa");
    Translation description;
    description.locale = QStringLiteral("pt-BR");
    description.key = QStringLiteral("description");
    description.value = QStringLiteral("Molho, calabresa e cebola");
    p.translations = QList<Translation>{name, description};
    VariationOption small;
    small.label = QStringLiteral("Pequeno");
    small.optionPrice = QStringLiteral("30");
    small.totalStock = QStringLiteral("4");
    // Option and variation ids are text in the product but come back as numbers when something is
    // removed: option "41" is reported as 41.
    small.optionId = QStringLiteral("40");
    VariationOption big;
    big.label = QStringLiteral("Grande");
    big.optionPrice = QStringLiteral("45.9");
    big.totalStock = QStringLiteral("6");
    big.optionId = QStringLiteral("41");
    big.extraInfo = QStringLiteral("8 Fatias");
    Variation size;
    size.variationId = QStringLiteral("12");
    size.name = QStringLiteral("Tamanho");
    // A single-choice variation hides its min and max row, so the two zeros set below are not on
    // view until the type changes.
    size.type = QStringLiteral("single");
    size.required = QStringLiteral("on");
    size.min = QStringLiteral("0");
    size.max = QStringLiteral("0");
    size.variationValues = QList<VariationOption>{small, big};
    p.variations = QList<Variation>{size};
    return p;
}

// Sends real key presses, so the field's filters and formatting act on each character as they
// would for a user. Text already in the field is not cleared first.
void typeInto(CustomTextFormFieldWidget* field, const QString& text) {
    QLineEdit* line = field->editor()->lineEdit();
    QVERIFY(line);
    line->setFocus();
    QTest::keyClicks(line, text);
}

}  // namespace

class TestAddProductScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Only lent to the registry, so it stays owned here and must outlive the lease declared after
    // it. Members are destroyed in reverse order, which ensures that.
    NamedPrintPoints _printPoints;
    Get::Lease _printing;

    // Looked up at each call and never kept, because the controllers are registered anew for each
    // test and an old reference would dangle.
    ProductFormController& productForm() { return Get::find<ProductFormController>(); }
    CategoryController& categories() { return Get::find<CategoryController>(); }

    // Without a product the screen adds, with one it edits. The dependencies come from the
    // registry, so init() must have registered the features before. The screen is returned already
    // shown, but its form is not there yet.
    std::unique_ptr<AddProductScreen> open(std::optional<Product> product) {
        auto screen =
            std::make_unique<AddProductScreen>(std::move(product), productFormScreenDeps());
        screen->resize(900, 1400);
        screen->show();
        return screen;
    }

    // Numbers count from 1 while the enum counts from 0, so "10" stands for the section with index
    // 9.
    static QStringList openSections(const AddProductScreen& screen) {
        QStringList out;
        for (int i = 0; i < AddProductScreen::sectionCount; ++i) {
            if (screen.section(AddProductScreen::Section(i))->isOpen())
                out.append(QString::number(i + 1));
        }
        return out;
    }

private Q_SLOTS:
    // The expectations read their wording through Messages::text, so the texts must be installed
    // before the first test runs.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }

    void init() {
        _wiring = std::make_unique<WiringFixture>();
        // A failure inside init() makes Qt Test skip the test itself, so no test runs on a
        // half-built fixture.
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-da-maria"));
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerCategory();
        registerAddon();
        registerAddonGroup();
        registerProductForm();
        // Lending leaves ownership with the test object. The lease has to be kept, since it is
        // what cleanup() releases later.
        _printing = Get::lend<PrintPointAssignment>(_printPoints);
        // This navigator only records, so the stack is written by hand as if the form had been
        // opened from the first route.
        _wiring->navigator().stack = {QStringLiteral("/"), QStringLiteral("/add-product")};

        // With one language configured, index 0 is both the first and the last name or description
        // field, which the Enter test depends on.
        ConfigModel config;
        Language portuguese;
        portuguese.key = QStringLiteral("pt-BR");
        portuguese.value = QStringLiteral("Português");
        config.language = QList<Language>{portuguese};
        Get::putNew<SplashController>(nullptr).setConfigModel(config);
        // The alias makes the same controller answer lookups of ServerConfig, so the config set
        // above is the one the screen reads.
        Get::alias<ServerConfig, SplashController>();

        auto& backend = _wiring->backend();
        backend.respond(
            "GET", categoryPath,
            ScriptedResponse::json(200, Json::parse("[{\"id\": 3, \"name\": \"Pizzas\"},"
                                                    " {\"id\": 4, \"name\": \"Bebidas\"}]")));
        // Only category 3 has its subcategories scripted, because the stored product and the save
        // test both use that category.
        backend.respond(
            "GET", QStringLiteral("/api/v1/vendor/category/childes/3"),
            ScriptedResponse::json(200, Json::parse("[{\"id\": 30, \"name\": \"Tradicionais\"}]")));
        backend.respond(
            "GET", QStringLiteral("/api/v1/vendor/addon"),
            ScriptedResponse::json(200, Json::parse("[{\"id\": 4, \"name\": \"Bacon\"},"
                                                    " {\"id\": 5, \"name\": \"Cheddar\"}]")));
        // An empty array is a valid answer: loading ends normally, with no groups to offer.
        backend.respond("GET", QStringLiteral("/api/v1/vendor/addon-group"),
                        ScriptedResponse::json(200, Json::array()));
    }

    // The order matters. Pending work still uses the controllers, so it must settle before the
    // fixture goes, and the lent print points are withdrawn only after the fixture that may use
    // them is gone.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _wiring.reset();
        _printing.release();
        qApp->setStyleSheet(QString());
    }

    void addingOpensEmpty_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void addingOpensEmpty() {
        QFETCH(bool, dark);
        // The theme is applied before the screen is built, so the widgets are created under it.
        TestTheme::applyStored(_wiring->store(), dark);
        // A halal product edited before leaves nothing behind.
        productForm().toggleHalal(false);
        // Leaves the shared controller on stock type 2, so the 0 checked below proves that opening
        // the form resets it.
        productForm().setStockTypeIndex(2, false);
        auto screen = open(std::nullopt);
        // Checked right after showing: the form must not appear until its loading has had a chance
        // to run.
        QVERIFY(!screen->showsForm());
        QTRY_VERIFY(screen->showsForm());
        QCOMPARE(openSections(*screen), (QStringList{"1", "2", "3", "10"}));
        QCOMPARE(screen->appBar()->title(), QStringLiteral("Adicionar produto"));
        QCOMPARE(screen->saveButton()->label(), Messages::text("submit"));
        QVERIFY(!screen->readOnlyPill());
        QVERIFY(screen->priceField()->text().isEmpty());
        QVERIFY(screen->nameField(0)->text().isEmpty());
        QVERIFY(!productForm().isHalal());
        QVERIFY(!screen->vegChoice()->isChecked());
        QCOMPARE(productForm().stockTypeIndex(), 0);
        // Type 0 is the percentage, as the save test shows when it reads "percent" from the
        // request.
        QCOMPARE(productForm().discountTypeIndex(), 0);
        QVERIFY(productForm().variationList()->isEmpty());
        QCOMPARE(screen->printPointSelector()->textLabel()->text(), QStringLiteral("Nenhum"));
        QVERIFY(screen->categorySelector()->showsHint());
        auto* unidade = qobject_cast<QLabel*>(screen->unidadeDropdown()->shownEntry());
        QVERIFY(unidade);
        QCOMPARE(unidade->text(), QStringLiteral("Usar padrão"));
        // A box inside a closed section cannot be visible, so either a visible box or a closed
        // section is accepted.
        QVERIFY(screen->variationEditor()->emptyAddBox()->isVisibleTo(screen.get()) ||
                !screen->section(AddProductScreen::variacoes)->isOpen());
        // Stock type 0 is unlimited, so there is no quantity to type.
        QVERIFY(screen->stockField()->editor()->lineEdit()->isReadOnly());
        QVERIFY(_wiring->settle());
        // Without this wait the picture could catch a section halfway through opening and differ
        // from run to run.
        QTRY_VERIFY(EventLoop::animationsStopped(*screen));
        QVERIFY(Screenshot::save(*screen,
                                 dark ? "product_form_adding_dark" : "product_form_adding_light"));
    }

    void editingFillsTheFormAndOpensItsSections() {
        TestTheme::applyStored(_wiring->store(), false);
        auto screen = open(storedProduct());
        QTRY_VERIFY(screen->showsForm());
        // Compared with adding, sections 6 to 9 are open as well, since this product has content
        // to show. Sections 4 and 5 stay closed in both cases.
        QCOMPARE(openSections(*screen), (QStringList{"1", "2", "3", "6", "7", "8", "9", "10"}));
        QCOMPARE(screen->appBar()->title(), Messages::text("update_food"));
        QCOMPARE(screen->saveButton()->label(), Messages::text("update"));
        QCOMPARE(screen->nameField(0)->text(), QStringLiteral("Pizza Calabresa"));
        QCOMPARE(screen->priceField()->text(), QStringLiteral("45,90"));
        // Unlike the price, the discount is shown with a point and one decimal: 10 becomes 10.0.
        QCOMPARE(screen->discountField()->text(), QStringLiteral("10.0"));
        QCOMPARE(screen->maxQuantityField()->text(), QStringLiteral("5"));
        QCOMPARE(screen->stockField()->text(), QStringLiteral("12"));
        QCOMPARE(screen->ncmField()->text(), QStringLiteral("1905.90.90"));
        QCOMPARE(productForm().discountTypeIndex(), 1);
        QCOMPARE(productForm().stockTypeIndex(), 1);
        QVERIFY(screen->vegChoice()->isChecked());
        QCOMPARE(screen->printPointSelector()->textLabel()->text(), QStringLiteral("Cozinha"));
        QCOMPARE(screen->tagChips().size(), 2);
        // The name is known only after the category list has arrived, so this comparison retries
        // instead of reading once.
        QTRY_COMPARE(screen->categorySelector()->textLabel()->text(), QStringLiteral("Pizzas"));
        // A unit code outside the table shows the default and is kept.
        auto* unidade = qobject_cast<QLabel*>(screen->unidadeDropdown()->shownEntry());
        QCOMPARE(unidade->text(), QStringLiteral("Usar padrão"));
        QCOMPARE(screen->unidadeFiscal(), QStringLiteral("XYZ"));
        // Filling the fields from the product must not count as an edit, or leaving an untouched
        // form would ask for confirmation.
        QVERIFY(!screen->isDirty());
        QVERIFY(_wiring->settle());
        QTRY_VERIFY(EventLoop::animationsStopped(*screen));
        QVERIFY(Screenshot::save(*screen, "product_form_editing"));
    }

    void anEmployeeWithoutTheModuleOnlyViews() {
        // Must be stored before the screen opens. Nothing here grants the employee any module, so
        // the form is view only.
        _wiring->store().setString(AppConstants::userTypeKey, QStringLiteral("vendor_employee"));
        TestTheme::applyStored(_wiring->store(), false);
        auto screen = open(storedProduct());
        QTRY_VERIFY(screen->showsForm());
        QVERIFY(!screen->canEdit());
        QVERIFY(screen->readOnlyPill());
        QVERIFY(screen->readOnlyPill()->findChildren<QLabel*>().last()->text() ==
                QStringLiteral("Somente visualização"));
        QVERIFY(!screen->sectionColumn()->isEnabled());
        QVERIFY(!screen->saveButton()->isEnabled());
        // Called directly, past the disabled button, to prove that submit() itself refuses. It
        // does so silently: no request and no message.
        screen->submit();
        QVERIFY(_wiring->settle());
        QVERIFY(_wiring->backend()
                    .requestsTo(QStringLiteral("/api/v1/vendor/product/update"))
                    .isEmpty());
        QVERIFY(_wiring->snackbars().custom.isEmpty());
        QTRY_VERIFY(EventLoop::animationsStopped(*screen));
        QVERIFY(Screenshot::save(*screen, "product_form_read_only"));
    }

    // The dirty flag does not follow every difference in the form. Typing, the discount, food and
    // unit picks and an image tap set it, while the rows marked false pin down the actions that
    // leave it alone.
    void whatCountsAsAChange_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("typing the price") << "price" << true;
        QTest::newRow("typing a name") << "name" << true;
        QTest::newRow("typing a tag") << "tagEntry" << true;
        QTest::newRow("typing the stock") << "stock" << true;
        QTest::newRow("discount type") << "discountType" << true;
        QTest::newRow("food type") << "veg" << true;
        QTest::newRow("unit") << "unidade" << true;
        QTest::newRow("image tap") << "image" << true;
        QTest::newRow("halal box") << "halal" << false;
        QTest::newRow("size preset") << "sizePreset" << false;
        QTest::newRow("variation editor") << "variation" << false;
        QTest::newRow("stock type") << "stockType" << false;
        QTest::newRow("tag removal") << "tagRemoval" << false;
        QTest::newRow("print point left without a pick") << "printPoint" << false;
        // An empty step matches none of the branches, so this row shows that opening the form
        // alone leaves it unchanged.
        QTest::newRow("nothing") << "" << false;
    }

    void whatCountsAsAChange() {
        QFETCH(QString, step);
        QFETCH(bool, dirty);
        auto screen = open(storedProduct());
        QTRY_VERIFY(screen->showsForm());
        // Each row names one step, so at most one of these branches runs. An unknown name would do
        // nothing and look like the last row.
        if (step == "price") typeInto(screen->priceField(), "1");
        if (step == "name") typeInto(screen->nameField(0), "x");
        if (step == "tagEntry") typeInto(screen->tagField(), "x");
        if (step == "stock") typeInto(screen->stockField(), "3");
        if (step == "discountType") screen->discountTypeDropdown()->pick(0);
        if (step == "veg") QTest::mouseClick(screen->vegChoice(), Qt::LeftButton);
        if (step == "unidade") screen->unidadeDropdown()->pick(1);
        if (step == "image") screen->tapImage();
        if (step == "halal") screen->halalBox()->click();
        if (step == "sizePreset") screen->toggleSizePreset(false);
        // This step and the tag removal go to the controller directly, without passing through a
        // widget of the screen.
        if (step == "variation") productForm().addVariation();
        if (step == "stockType") screen->stockSection()->chooseType(2);
        if (step == "tagRemoval") productForm().removeTag(0);
        // The recording navigator opens no picker and gives back no pick, as when a user returns
        // without choosing.
        if (step == "printPoint") screen->choosePrintPoint();
        QVERIFY(_wiring->settle());
        QCOMPARE(screen->isDirty(), dirty);

        // Back leaves at once when nothing changed, else asks first.
        _wiring->navigator().nextResult = QVariant(false);
        screen->leave();
        QVERIFY(_wiring->settle());
        const QStringList backs = _wiring->navigator().routesOf("back");
        QCOMPARE(backs.size(), dirty ? 0 : 1);
        if (dirty) {
            _wiring->navigator().nextResult = QVariant(true);
            // Escape must take the same path as leave(). With "yes" prepared, exactly one back is
            // recorded, after the question has been answered.
            QTest::keyClick(screen.get(), Qt::Key_Escape);
            QTRY_COMPARE(_wiring->navigator().routesOf("back").size(), 1);
        }
    }

    // Follows one new product through two refused saves and a successful one. The message counts
    // are running totals, so the order of the steps matters.
    void saveChecksFirstThenSends() {
        auto screen = open(std::nullopt);
        QTRY_VERIFY(screen->showsForm());
        // Everything is still empty, and the missing price is the one problem reported: a refused
        // save shows a single message.
        screen->submit();
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, Messages::text("enter_food_price"));
        QVERIFY(_wiring->snackbars().custom.first().isError);

        // The last two digits typed are the decimals, so 4590 reads 45,90.
        typeInto(screen->priceField(), "4590");
        QCOMPARE(screen->priceField()->text(), QStringLiteral("45,90"));
        typeInto(screen->nameField(0), "Pizza");
        // Index 1 is the first category of the list, Pizzas, so positions count from 1 here.
        categories().setCategoryIndex(1, true);
        QTRY_COMPARE(screen->categorySelector()->textLabel()->text(), QStringLiteral("Pizzas"));
        screen->tagField()->setText(QStringLiteral("  Sem Glúten "));
        // Adding by the button trims the outer spaces, keeps the inner one and empties the field.
        screen->addTagFromButton();
        QCOMPARE(productForm().tagList(),
                 QList<std::optional<QString>>{QStringLiteral("Sem Glúten")});
        QVERIFY(screen->tagField()->text().isEmpty());
        screen->addTagFromEnter(QStringLiteral(" Vegano "));
        // Adding by Enter keeps the outer spaces in the list, unlike the button. They disappear
        // only when the tags are sent.
        QCOMPARE(productForm().tagList().last(), std::optional<QString>(" Vegano "));

        // The typed comma is the decimal point; a percentage above 100 is refused at saving.
        typeInto(screen->discountField(), "100,5");
        QCOMPARE(screen->discountField()->text(), QStringLiteral("100.5"));
        screen->submit();
        QCOMPARE(_wiring->snackbars().custom.size(), 2);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 ProductFormSubmission::percentDiscountTooHigh);
        // Neither refused save may have reached the backend. The limit of 100 is checked before
        // anything is sent.
        QVERIFY(_wiring->backend().requestsTo(storePath).isEmpty());
        // Typing adds to what is there, so the refused 100.5 has to be cleared first.
        screen->discountField()->setText(QString());
        typeInto(screen->discountField(), "10,5");
        QCOMPARE(screen->discountField()->text(), QStringLiteral("10.5"));

        // The answer is scripted only now, just before the first save that is expected to send a
        // request.
        _wiring->backend().respond("POST", storePath, ScriptedResponse::json(200, Json{{"id", 9}}));
        screen->submit();
        QVERIFY(_wiring->backend().waitForRequestsTo(storePath, 1));
        const RecordedRequest sent = _wiring->backend().requestsTo(storePath).first();
        // The field's 45,90 is turned back into a plain number with a point and no trailing zero.
        QCOMPARE(sent.formField("price"), QStringLiteral("45.9"));
        QCOMPARE(sent.formField("category_id"), QStringLiteral("3"));
        QCOMPARE(sent.formField("discount"), QStringLiteral("10.5"));
        QCOMPARE(sent.formField("discount_type"), QStringLiteral("percent"));
        // Every space is removed from the tags before they are joined by commas, so "Sem Glúten"
        // is sent as "SemGlúten".
        QCOMPARE(sent.formField("tags"), QStringLiteral("SemGlúten,Vegano"));
        // The quantity was never typed, so this is the form's own starting value, and the same
        // holds for the opening time below.
        QCOMPARE(sent.formField("maximum_cart_quantity"), QStringLiteral("100"));
        QCOMPARE(sent.formField("available_time_starts"), QStringLiteral("00:00"));
        // A successful save replaces the whole stack with the main page instead of going back one
        // step.
        QTRY_COMPARE(_wiring->navigator().routesOf("offAllNamed"), QStringList{"/main?page=cart"});
    }

    void enterMovesThroughThePriceSection() {
        auto screen = open(std::nullopt);
        QTRY_VERIFY(screen->showsForm());
        // Checked closed first, so that finding it open later can be credited to the Enter key.
        QVERIFY(!screen->section(AddProductScreen::adicionais)->isOpen());
        QLineEdit* line = screen->maxQuantityField()->editor()->lineEdit();
        line->setFocus();
        // Return in the last price field closes its section and opens the add-ons, leading the
        // user down the form.
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(!screen->section(AddProductScreen::preco)->isOpen());
        QVERIFY(screen->section(AddProductScreen::adicionais)->isOpen());
        // Enter in the last language's description closes information and opens category.
        screen->section(AddProductScreen::categoria)->collapse();
        // Index 0 is the last language, because init() configures just one. The category section
        // was closed above so that its opening can be seen.
        screen->descriptionField(0)->editor()->submit();
        QVERIFY(!screen->section(AddProductScreen::info)->isOpen());
        QVERIFY(screen->section(AddProductScreen::categoria)->isOpen());
    }

    // Walks through the three stock types: 0 is unlimited and read only, 1 lets a quantity be
    // typed, and 2 clears it.
    void stockSection() {
        auto screen = open(std::nullopt);
        QTRY_VERIFY(screen->showsForm());
        StackSectionWidget* stock = screen->stockSection();
        QLineEdit* line = stock->quantityField()->editor()->lineEdit();
        QCOMPARE(line->placeholderText(), Messages::text("unlimited"));
        QVERIFY(line->isReadOnly());
        stock->chooseType(1);
        QVERIFY(!line->isReadOnly());
        QCOMPARE(line->placeholderText(), Messages::text("food_stock"));
        typeInto(stock->quantityField(), "1a2+b");
        // Letters are dropped and the plus sign is kept, so "1a2+b" leaves "12+".
        QCOMPARE(line->text(), QStringLiteral("12+"));
        stock->chooseType(2);
        QVERIFY(line->text().isEmpty());
        stock->chooseType(1);
        // Going back to type 1 does not restore the earlier quantity: once cleared, it must be
        // typed again.
        QVERIFY(line->text().isEmpty());
        QCOMPARE(productForm().stockTypeIndex(), 1);
    }

    void variationEditor() {
        TestTheme::applyStored(_wiring->store(), false);
        auto screen = open(storedProduct());
        QTRY_VERIFY(screen->showsForm());
        VariationViewWidget* editor = screen->variationEditor();
        // The cards are built after the form appears, so their number is awaited before the first
        // one is read.
        QTRY_COMPARE(editor->variationControls().size(), 1);
        QVERIFY(screen->sizePresetBox()->isChecked());
        // This reference is used only until the first change. The later steps fetch the controls
        // again, since changes alter the list.
        const auto& card = editor->variationControls().first();
        QCOMPARE(card.options.size(), 2);
        // With two options each can be removed. A card with a single option offers no remove
        // button, as the added variation shows below.
        QVERIFY(card.options.at(0).remove && card.options.at(1).remove);
        QVERIFY(card.minMaxRow->isHidden());
        QCOMPARE(card.options.at(1).price->text(), QStringLiteral("45,90"));
        QCOMPARE(card.options.at(1).extraInfo->text(), QStringLiteral("8 Fatias"));
        // The stored product has limited stock, so each option's own quantity is open for typing.
        QVERIFY(card.options.at(0).stock->editor()->lineEdit()->isEnabled());

        // The type already chosen changes nothing; the other one shows min and max.
        editor->chooseType(0, true);
        QVERIFY(_wiring->settle());
        QVERIFY(productForm().variationList()->first().isSingle);
        // Clicking the label is enough to switch the type. The row appears a little later, hence
        // the retry.
        QTest::mouseClick(editor->variationControls().first().multipleLabel, Qt::LeftButton);
        QTRY_VERIFY(!editor->variationControls().first().minMaxRow->isHidden());

        // A new variation starts with one option, which cannot be removed.
        productForm().addVariation();
        QTRY_COMPARE(editor->variationControls().size(), 2);
        QVERIFY(!editor->variationControls().at(1).options.first().remove);
        QVERIFY(_wiring->settle());
        QTRY_VERIFY(EventLoop::animationsStopped(*screen));
        QVERIFY(Screenshot::save(*screen->section(AddProductScreen::variacoes),
                                 "product_form_variation_editor"));

        // Variation 0, option 1 is Grande, whose stored id is 41. The id is remembered after the
        // option has left the form.
        editor->removeOptionAt(0, 1);
        QCOMPARE(screen->removedOptionIds(), QList<qint64>{41});
        // The last variation goes first, so index 0 still means the stored one. The added
        // variation has no stored id and leaves no trace, so only 12 is recorded.
        editor->removeVariationAt(1);
        editor->removeVariationAt(0);
        QCOMPARE(screen->removedVariationIds(), QList<qint64>{12});
        // With no variations left, the large empty box is the way to add one, and the button in
        // the heading is hidden so that they never appear together.
        QTRY_VERIFY(editor->emptyAddBox()->isVisibleTo(editor));
        QVERIFY(!editor->headingAddButton()->isVisibleTo(editor));

        // With unlimited stock every option's stock is empty and closed.
        productForm().addVariation();
        QTRY_COMPARE(editor->variationControls().size(), 1);
        // The choice must reach option cards that already exist, not only those created
        // afterwards.
        screen->stockSection()->chooseType(0);
        QTRY_VERIFY(!editor->variationControls()
                         .first()
                         .options.first()
                         .stock->editor()
                         ->lineEdit()
                         ->isEnabled());
        QCOMPARE(editor->variationControls()
                     .first()
                     .options.first()
                     .stock->editor()
                     ->lineEdit()
                     ->placeholderText(),
                 Messages::text("unlimited"));
    }

    void pickersWithoutTheirScreenReturnNothing() {
        auto screen = open(storedProduct());
        QTRY_VERIFY(screen->showsForm());
        screen->choosePrintPoint();
        QVERIFY(_wiring->settle());
        // The route carries the current print point as selected, so the picker could mark it. The
        // id comes from the lookup for product 77.
        QCOMPARE(_wiring->navigator().routesOf("toNamedForResult").first(),
                 QStringLiteral("/print-points?selection=true&selected=p-cozinha"));
        // No result means no pick, so the previous print point stays and is not cleared.
        QCOMPARE(screen->printPointId(), std::optional<QString>("p-cozinha"));
        screen->openNcmLookup();
        QVERIFY(_wiring->settle());
        QCOMPARE(screen->ncmField()->text(), QStringLiteral("1905.90.90"));
        // Neither visit may mark the form as changed, so leaving afterwards would need no
        // confirmation.
        QVERIFY(!screen->isDirty());
    }
};

}  // namespace AddProductScreenTest

QTEST_MAIN(AddProductScreenTest::TestAddProductScreen)
#include "tst_add_product_screen.moc"
