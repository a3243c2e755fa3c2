/*
 * Drives ProductCustomizationSheet with simulated clicks and keys, then checks its state and the
 * selections it hands back. Free functions build a pizza, its add-on and flavour groups and a
 * small catalogue; open() puts them into a CustomizationState and shows the sheet inside the
 * navigator host. From there tap() works on widgets by object name, and the outcome is read from
 * the sheet's state, its labels, the recorded snackbars and _confirmed. init() makes the host and
 * the snackbar sink anew and empties _confirmed before each case and each data row, so nothing
 * carries over.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/test_metatypes.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace ProductCustomizationSheetTest {

namespace {

// The arguments are the crust's max and the size's min, put into the JSON as text so that a row
// can pass something that is not a number. %1 is the crust's max although %2 comes first in the
// string. The cases rely on positions: variation 0 is Tamanho, variation 1 is Borda with options 0
// to 3, and add-ons 0 to 3 carry the ids 7 to 10.
Product pizza(const char* crustMax = "2", const char* sizeMin = "1") {
    return Product::fromJson(*json::parse(QStringLiteral(R"({"id":1,"name":"Pizza Margherita",
        "description":"Molho de tomate, muçarela e manjericão","price":50,"discount":10,
        "discount_type":"percent","avg_rating":4.5,"rating_count":12,
        "category_ids":[{"id":"3"},{"id":"31"}],
        "variations":[
          {"name":"Tamanho","type":"single","min":"%2","max":"1","required":"on",
           "values":[{"label":"Média","optionPrice":"40"},{"label":"Grande","optionPrice":"60"}]},
          {"name":"Borda","type":"multi","min":"0","max":"%1","required":"off",
           "values":[{"label":"Catupiry","optionPrice":"5"},{"label":"Cheddar","optionPrice":"4"},
                     {"label":"Simples","optionPrice":"0"},{"label":"Chocolate","optionPrice":"6"}]}],
        "add_ons":[{"id":7,"name":"Bacon","price":4},{"id":8,"name":"Ovo","price":2},
                   {"id":9,"name":"Azeitona","price":1.5},{"id":10,"name":"Rúcula","price":3}]})")
                                              .arg(QLatin1String(crustMax), QLatin1String(sizeMin))
                                              .toStdString()));
}

// Without an id the group gets one made from its limits: min 0 and max 2 give 102, min 2 and max 0
// give 120. Groups with equal limits would share an id, so they have to pass their own. A max of 0
// sets no upper limit.
AddonGroup group(const char* name, qint64 min, qint64 max, QList<qint64> ids, qint64 id = 0) {
    AddonGroup g;
    g.id = id ? id : 100 + min * 10 + max;
    g.name = QString::fromUtf8(name);
    g.min = min;
    g.max = max;
    g.addon_ids = std::move(ids);
    g.category_ids = {31};
    return g;
}

// The max counts the pizza itself as one flavour: 4 leaves room for 3 others, and no max is taken
// as 2, which leaves 1.
FlavorGroup flavours(std::optional<qint64> max) {
    FlavorGroup g;
    g.id = 5;
    g.name = QStringLiteral("Pizzas");
    g.pricingRule = FlavorGroup::highestRule;
    g.max = max;
    g.foodIds = {1, 20, 21, 22};
    return g;
}

// Static because open() hands out the list's address through a callback, which may be called long
// after open() has returned. Calabresa comes in Grande only; Atum and Quatro queijos have no sizes
// and cost the same whichever is picked.
const QList<Product>& catalogue() {
    static const QList<Product> products{
        Product::fromJson(*json::parse(R"({"id":20,"name":"Calabresa","price":55,
            "variations":[{"name":"Tamanho","values":[{"label":"Grande","optionPrice":"70"}]}]})")),
        Product::fromJson(*json::parse(R"({"id":21,"name":"Atum","price":48})")),
        Product::fromJson(*json::parse(R"({"id":22,"name":"Quatro queijos","price":52})"))};
    return products;
}

}  // namespace

// The customisation sheet tapped through as a waiter would: the maximums kept while choosing,
// the minimums at confirmation, the flavour limit, the quantity prompt and a line edited again.
class TestProductCustomizationSheet : public QObject {
    Q_OBJECT

    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snackbars;
    // Filled by the sheet's callback on confirmation; while it is empty, nothing has been
    // confirmed in this case.
    std::optional<ProductSelections> _confirmed;

    // Returns the sheet after one run of the queued events, or null if none is found then. Passing
    // existing makes it an edit, and the line is then taken to sit at index 2, the number
    // editingALineStartsFromIt() expects back.
    ProductCustomizationSheet* open(Product product, QList<AddonGroup> groups = {},
                                    QList<FlavorGroup> flavorGroups = {},
                                    std::optional<CartModel> existing = std::nullopt) {
        CustomizationState::Context context;
        context.subcategoryGroups = std::move(groups);
        context.flavorGroups = std::move(flavorGroups);
        context.products = [] { return &catalogue(); };
        CustomizationState state(std::move(product), context, existing,
                                 existing ? std::optional<int>(2) : std::nullopt);
        // The task is awaited in a detached coroutine, so open() can return while the sheet is
        // still up. State and test object go in as parameters, not captures: a coroutine keeps its
        // parameters in its own frame, while captures belong to the lambda object, which is gone
        // once this statement ends.
        runDetached(
            [](CustomizationState s,
               ProductCustomizationSheetTest::TestProductCustomizationSheet* t) -> QCoro::Task<> {
                QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, [s, t] {
                    return new ProductCustomizationSheet(
                        s, [t](const ProductSelections& chosen) { t->_confirmed = chosen; });
                });
                co_await std::move(shown);
            }(std::move(state), this),
            QStringLiteral("folha de teste"));
        EventLoop::runQueued();
        return sheet();
    }
    // Searches the host at each call, so null means that the sheet is closed. The cases use this
    // to tell a confirmation from a refusal.
    ProductCustomizationSheet* sheet() const {
        return _hosted->host().findChild<ProductCustomizationSheet*>(
            QStringLiteral("productCustomizationSheet"));
    }
    template <class T>
    T* find(const QString& name) const {
        return _hosted->host().findChild<T*>(name);
    }
    // QVERIFY2 returns from this helper, not from the calling case: a missing button marks the
    // case as failed, but its next lines still run. The queued events are run after the click, so
    // callers can check the outcome at once.
    void tap(const QString& name) {
        QAbstractButton* button = find<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        // A check box takes a click on its mark or its text only.
        const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2)
                                                           : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        EventLoop::runQueued();
    }
    QString lastMessage() const {
        return _snackbars->custom.isEmpty() ? QString() : _snackbars->custom.last().message;
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
    void init() {
        _snackbars = std::make_unique<RecordingSnackbarSink>();
        _hosted = std::make_unique<HostedNavigator>(QSize(560, 900));
        QVERIFY(_hosted->exposed());
        _confirmed.reset();
    }
    // Takes down in the reverse order of init(), and empties Get last, when no widget of the case
    // is left to use it.
    void cleanup() {
        _hosted.reset();
        _snackbars.reset();
        Get::reset();
    }

    // taps lists the crust options in the order they are clicked, chosen the indexes that must
    // stay selected. With a max of 1, tapping 0 then 1 leaves 1, because the later choice replaces
    // the earlier; with a max of 3 the fourth tap is refused and 0, 1, 2 stay.
    void variationMaximum_data() {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("max 1 is single choice") << "1" << QList<int>{0, 1} << QList<int>{1};
        QTest::newRow("max 0 is single choice") << "0" << QList<int>{0, 1} << QList<int>{1};
        QTest::newRow("max not a number is single choice")
            << "x" << QList<int>{2, 0} << QList<int>{0};
        QTest::newRow("max 3, a fourth tap does nothing")
            << "3" << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 2};
        QTest::newRow("tapping the chosen option again leaves none")
            << "1" << QList<int>{2, 2} << QList<int>{};
    }
    void variationMaximum() {
        QFETCH(QString, max);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, chosen);
        QVERIFY(open(pizza(max.toLatin1().constData())));
        for (int o : taps) tap(QStringLiteral("option_1_%1").arg(o));
        QCOMPARE(sheet()->state().selectedVariations().value(1), chosen);
        // Going over a variation's max is passed over in silence, unlike going over an add-on
        // group's max, which shows a message.
        QVERIFY(_snackbars->custom.isEmpty());
    }

    void aRequiredSizeIsAskedForAtConfirmation() {
        QVERIFY(open(pizza()));
        // The second tap takes the first one back, so confirmation finds no size although its min
        // is 1.
        tap(QStringLiteral("option_0_0"));
        tap(QStringLiteral("option_0_0"));
        tap(QStringLiteral("customizationAdd"));
        QCOMPARE(lastMessage(),
                 Messages::text(QStringLiteral("select")) + QStringLiteral(" Tamanho"));
        QVERIFY(sheet());
        tap(QStringLiteral("option_0_1"));
        // Grande 60.00 unchanged by the product's discount, plus the crust.
        tap(QStringLiteral("option_1_0"));
        // 60 + 5 = 65. Were the pizza's 10 percent taken off the size as well, the button would
        // show 54 + 5 = 59.
        QCOMPARE(sheet()->addButtonText(), Messages::text(QStringLiteral("add_to_cart")) +
                                               QStringLiteral(" - ") +
                                               PriceConverter::convertPrice(65));
        find<QPlainTextEdit>(QStringLiteral("itemNote"))
            ->setPlainText(QStringLiteral("  bem assada "));
        tap(QStringLiteral("customizationAdd"));
        QVERIFY(!sheet());
        QVERIFY(_confirmed);
        QCOMPARE(_confirmed->itemNote, QStringLiteral("bem assada"));
        QCOMPARE(_confirmed->selectedVariations.value(0), QList<int>{1});
        QVERIFY(!_confirmed->flavorGroup);
    }

    // Molhos holds add-ons 0 and 1 with at most 2 units, Folhas add-ons 2 and 3 with at least 2
    // different ones. The limits count differently: 2 units of one add-on fill a max of 2 but
    // count once towards a min of 2.
    void groupMaximumCountsUnitsAndMinimumDistinctAddOns() {
        QVERIFY(open(pizza(), {group("Molhos", 0, 2, {7, 8}), group("Folhas", 2, 0, {9, 10})}));
        tap(QStringLiteral("addon_0"));
        tap(QStringLiteral("addonPlus_0"));
        QCOMPARE(sheet()->state().addOnCount(0), 2);
        tap(QStringLiteral("addon_1"));
        QCOMPARE(lastMessage(), QStringLiteral("Molhos: ") +
                                    Messages::text(QStringLiteral("select_up_to")) +
                                    QStringLiteral(" 2"));
        QCOMPARE(sheet()->state().addOnCount(1), 0);
        tap(QStringLiteral("addonPlus_0"));
        QCOMPARE(sheet()->state().addOnCount(0), 2);

        // A size is picked so that only the Folhas minimum can hold back the confirmation.
        tap(QStringLiteral("option_0_0"));
        tap(QStringLiteral("addon_2"));
        tap(QStringLiteral("addonPlus_2"));
        tap(QStringLiteral("customizationAdd"));
        // Two units of one add-on are not two add-ons.
        QCOMPARE(lastMessage(),
                 Messages::text(QStringLiteral("select")) + QStringLiteral(" Folhas"));
        tap(QStringLiteral("addon_3"));
        tap(QStringLiteral("customizationAdd"));
        QVERIFY(_confirmed);
        // Three units in Folhas pass because its max is 0. Quantities are kept by the add-on's
        // position in the product, not by its id.
        QCOMPARE(_confirmed->addOnQuantities.at(2), 2);
        QCOMPARE(_confirmed->addOnQuantities.at(3), 1);
    }

    void flavourLimit_data() {
        QTest::addColumn<std::optional<qint64>>("max");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("allowed");
        QTest::newRow("max 4 allows 3")
            << std::optional<qint64>(4) << "Escolha até 3 outro(s) sabor(es)" << 3;
        QTest::newRow("absent max allows 1")
            << std::optional<qint64>() << "Escolha até 1 outro(s) sabor(es)" << 1;
        QTest::newRow("max 1 hints 1 and allows none")
            << std::optional<qint64>(1) << "Escolha até 1 outro(s) sabor(es)" << 0;
    }
    void flavourLimit() {
        QFETCH(std::optional<qint64>, max);
        QFETCH(QString, hint);
        QFETCH(int, allowed);
        QVERIFY(open(pizza(), {}, {flavours(max)}));
        tap(QStringLiteral("multiSaborSwitch"));
        QCOMPARE(find<QLabel>(QStringLiteral("multiSaborHint"))->text(), hint);
        for (qint64 id : {20, 21, 22}) tap(QStringLiteral("flavor_%1").arg(id));
        QCOMPARE(sheet()->state().selectedExtraFlavorIds().size(), allowed);
        // value_or(2) follows the sheet's reading of an absent max: 2 - 1 = 1 extra flavour. The
        // row with max 4 keeps all three flavours, so it has no refusal to check.
        if (allowed < 3)
            QCOMPARE(lastMessage(),
                     QStringLiteral("Pizzas: escolha até %1 sabor(es) além do principal")
                         .arg(std::max<qint64>(max.value_or(2) - 1, 0)));
        // Off and on again starts with no extra flavour.
        tap(QStringLiteral("multiSaborSwitch"));
        tap(QStringLiteral("multiSaborSwitch"));
        QVERIFY(sheet()->state().selectedExtraFlavorIds().isEmpty());
        // The size is settled first, so the message can only come from Multi Sabor being on
        // without an extra flavour.
        tap(QStringLiteral("option_0_1"));
        tap(QStringLiteral("customizationAdd"));
        QCOMPARE(lastMessage(),
                 QStringLiteral("Escolha pelo menos 1 sabor extra ou desative o Multi Sabor"));
    }

    // Under the highest rule the unit price is that of the dearest flavour available in the chosen
    // size. Going from Grande to Média, 70 falls to 48 and not to 40, because Calabresa no longer
    // counts and Atum costs more than the pizza's Média.
    void aFlavourWithoutTheSizeIsDimmedAndLeftOutOfThePrice() {
        QVERIFY(open(pizza(), {}, {flavours(4)}));
        tap(QStringLiteral("option_0_1"));
        tap(QStringLiteral("multiSaborSwitch"));
        tap(QStringLiteral("flavor_20"));
        tap(QStringLiteral("flavor_21"));
        // Grande: the pizza 60, Calabresa 70, Atum has no sizes and so its discounted 48.
        QCOMPARE(sheet()->state().unitTotal(), 70.0);
        tap(QStringLiteral("option_0_0"));
        QCheckBox* calabresa = find<QCheckBox>(QStringLiteral("flavor_20"));
        QVERIFY(!calabresa->isEnabled());
        QVERIFY(calabresa->isChecked());
        QVERIFY(calabresa->text().endsWith(QStringLiteral(" (tamanho indisponível)")));
        // Média 40 and Atum 48: Calabresa drops out of the preview.
        QCOMPARE(sheet()->state().unitTotal(), 48.0);
        // The fractions still count Calabresa: the pizza and two extras make thirds, although only
        // two prices enter the total.
        QCOMPARE(find<QLabel>(QStringLiteral("multiSaborSummary"))->text(),
                 QStringLiteral("1/3 Pizza Margherita  •  1/3 Calabresa  •  1/3 Atum"));
    }

    void theQuantityPrompt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<int>("quantity");
        QTest::newRow("empty, OK") << "" << false << 1;
        QTest::newRow("0, OK") << "0" << false << 1;
        QTest::newRow("000, Enter") << "000" << true << 1;
        QTest::newRow("empty, Enter") << "" << true << 1;
        QTest::newRow("12, OK") << "12" << false << 12;
    }
    void theQuantityPrompt() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(int, quantity);
        QVERIFY(open(pizza()));
        // The quantity goes to 2 first, so that a result of 1 proves the fallback; starting from
        // 1, an ignored entry would look the same.
        tap(QStringLiteral("customizationPlus"));
        tap(QStringLiteral("customizationQuantity"));
        QLineEdit* field = find<QLineEdit>(QStringLiteral("quantityPromptField"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("2"));
        field->clear();
        QTest::keyClicks(field, typed);
        if (enter)
            QTest::keyClick(field, Qt::Key_Return);
        else
            tap(QStringLiteral("quantityPromptOk"));
        // keyClick() does not run the queue as tap() does, so the Enter rows need this before the
        // checks.
        EventLoop::runQueued();
        QCOMPARE(sheet()->state().quantity(), quantity);
        QCOMPARE(find<QPushButton>(QStringLiteral("customizationQuantity"))->text(),
                 QString::number(quantity));
        tap(QStringLiteral("customizationQuantity"));
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("quantityPromptField")),
                         QStringLiteral("9"));
        tap(QStringLiteral("quantityPromptCancel"));
        QCOMPARE(sheet()->state().quantity(), quantity);
    }

    // The stored line names its options by label and its add-ons by id, and loading turns both
    // into positions in the product. What has no match there is dropped without stopping the rest.
    void editingALineStartsFromIt() {
        CartModel line;
        line.product = pizza();
        line.quantity = 3;
        line.note = QStringLiteral("sem cebola");
        Variation size;
        size.name = QStringLiteral("Tamanho");
        size.type = QStringLiteral("Grande");
        Variation crust;
        crust.name = QStringLiteral("Borda");
        // Several crusts are joined by hyphens in one string. Cheddar and Catupiry come back as
        // {0, 1}, in the product's order and not the string's; Sumiu is no label of the pizza and
        // is left out.
        crust.type = QStringLiteral("Cheddar-Catupiry-Sumiu");
        line.variation = {size, crust};
        // Id 9 is add-on 2, with 2 units; 99 is not in the product and is left out; 7 has no
        // quantity and comes back as 1 unit of add-on 0.
        line.add_on_ids = {CartModel::AddOn{9, 2}, CartModel::AddOn{99, 1},
                           CartModel::AddOn{7, {}}};
        line.flavors = QList<CartFlavor>{CartFlavor{
            21, QStringLiteral("Atum"), 48, QStringLiteral("1/2"), QStringLiteral("sem alho")}};
        // The flavour group no longer exists: the flavours load, the block does not show.
        QVERIFY(open(pizza(), {}, {}, line));
        const CustomizationState& state = sheet()->state();
        QCOMPARE(state.quantity(), 3);
        QCOMPARE(state.selectedVariations().value(0), QList<int>{1});
        QCOMPARE(state.selectedVariations().value(1), (QList<int>{0, 1}));
        QCOMPARE(state.addOnCount(2), 2);
        QCOMPARE(state.addOnCount(0), 1);
        QVERIFY(find<QCheckBox>(QStringLiteral("addon_2"))->isChecked());
        QCOMPARE(state.selectedExtraFlavorIds(), QList<qint64>{21});
        QVERIFY(!find<QWidget>(QStringLiteral("multiSaborBlock")));
        QCOMPARE(find<QPushButton>(QStringLiteral("customizationQuantity"))->text(),
                 QStringLiteral("3"));
        tap(QStringLiteral("customizationAdd"));
        QVERIFY(_confirmed);
        QCOMPARE(_confirmed->editingIndex, std::optional<int>(2));
        QVERIFY(!_confirmed->flavorGroup);
        QCOMPARE(_confirmed->extraFlavorNotes.value(21), QStringLiteral("sem alho"));
    }

    void aSectionOfSixAddOnsCanBeSearched() {
        Product product = pizza();
        for (qint64 id : {11, 12}) {
            AddOns extra;
            extra.id = id;
            extra.name = id == 11 ? QStringLiteral("Palmito") : QStringLiteral("Milho");
            extra.price = 2;
            product.addOns->append(extra);
        }
        // Both groups have the limits 0 and 0, so without the ids 1 and 2 both would get 100 and
        // their sections could not be told apart by name. Five add-ons bring no search button, six
        // do.
        QVERIFY(open(product, {group("Cinco", 0, 0, {7, 8, 9, 10, 11}, 1),
                               group("Seis", 0, 0, {7, 8, 9, 10, 11, 12}, 2)}));
        QVERIFY(!find<QWidget>(QStringLiteral("addonSection_g_1"))
                     ->findChild<QAbstractButton*>(QStringLiteral("addonSearchToggle")));
        QAbstractButton* toggle =
            find<QWidget>(QStringLiteral("addonSection_g_2"))
                ->findChild<QAbstractButton*>(QStringLiteral("addonSearchToggle"));
        QVERIFY(toggle);
        QTest::mouseClick(toggle, Qt::LeftButton);
        EventLoop::runQueued();
        // RUCU has to find Rúcula, so the search looks past both case and accents.
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("addonSearch")), QStringLiteral("RUCU"));
        EventLoop::runQueued();
        QWidget* six = find<QWidget>(QStringLiteral("addonSection_g_2"));
        QCOMPARE(six->findChildren<QCheckBox*>().size(), 1);
        QCOMPARE(six->findChildren<QCheckBox*>().first()->objectName(), QStringLiteral("addon_3"));
        // Neither xx nor RUCUxx occurs in an add-on's name, so nothing may be left in the section.
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("addonSearch")), QStringLiteral("xx"));
        EventLoop::runQueued();
        six = find<QWidget>(QStringLiteral("addonSection_g_2"));
        QVERIFY(six->findChildren<QCheckBox*>().isEmpty());
        bool noneFound = false;
        for (QLabel* label : six->findChildren<QLabel*>())
            noneFound |= label->text() == QStringLiteral("Nenhum complemento encontrado");
        QVERIFY(noneFound);
    }

    void screenshots() {
        for (const bool dark : {false, true}) {
            applyApplicationTheme(dark ? buildDarkTheme(QColor(0xFF, 0x7A, 0x00))
                                       : buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
            QVERIFY(open(pizza(), {group("Molhos", 1, 2, {7, 8})}, {flavours(3)}));
            tap(QStringLiteral("option_0_1"));
            tap(QStringLiteral("option_1_0"));
            tap(QStringLiteral("addon_0"));
            tap(QStringLiteral("multiSaborSwitch"));
            tap(QStringLiteral("flavor_20"));
            _hosted->host().resize(560, 1500);
            EventLoop::runQueued();
            QVERIFY(
                Screenshot::saveAtRest(*find<QWidget>(QStringLiteral("productCustomizationPanel")),
                                       dark ? QStringLiteral("customization_sheet_dark")
                                            : QStringLiteral("customization_sheet_light")));
            // Closes the unconfirmed sheet; otherwise the next pass would have two of the same
            // name in the host and sheet() could find the old one.
            Navigation::back();
            EventLoop::runQueued();
        }
        // The theme holds for the whole application and initTestCase() does not run again, so the
        // light one is put back by hand.
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }
};

}  // namespace ProductCustomizationSheetTest

// The macro stands outside the namespace and so needs the full class name. As the Q_OBJECT class
// is defined in a .cpp, its moc output has to be included after it, or its meta-object would not
// be defined.
QTEST_MAIN(ProductCustomizationSheetTest::TestProductCustomizationSheet)
#include "tst_product_customization_sheet.moc"
