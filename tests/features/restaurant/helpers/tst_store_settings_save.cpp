/*
 * Checks how a store settings form is validated and turned into the data that is sent. Each case
 * starts from one form that passes, changes a few fields and hands it to a StoreSettingsSave
 * function: refusal for the first failing check, translations for the text records, cuisineIds for
 * the chosen cuisines and writeInto for the store record. The functions are called directly,
 * without a screen or a server. Two languages are set up, so that index 0 is Portuguese and index
 * 1 is English throughout.
 */
#include <QtTest>

#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/helpers/store_settings_save.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StoreSettingsSaveTest {

namespace {

// A form of a store with its own delivery that passes every check, in Portuguese and English.
StoreFormInput validForm() {
    // The charges are chosen to agree with each other: 1,50 per km and a minimum of 5,00 both lie
    // below the maximum of 15,00. A row can then break one rule without tripping another. No GST
    // code and no packaging amount are set here, which rows 2 and 13 rely on.
    StoreFormInput in;
    in.languageKeys = {QStringLiteral("pt-BR"), QStringLiteral("en")};
    in.texts = {{"Cantina da Maria", "Rua das Flores, 120", "Cantina", "Massas artesanais"},
                {"Maria's Canteen", "120 Flores Street", "Canteen", "Handmade pasta"}};
    in.contactNumber = QStringLiteral("+551133334444");
    in.minimumOrder = QStringLiteral("25,00");
    in.perKmCharge = QStringLiteral("1,50");
    in.minimumCharge = QStringLiteral("5,00");
    in.maximumCharge = QStringLiteral("15,00");
    in.ownDelivery = true;
    return in;
}

using FormChange = std::function<void(StoreFormInput&)>;

}  // namespace
}  // namespace StoreSettingsSaveTest

// The macro has to stand at global scope, which is why the namespace is closed above and opened
// again below. It lets a QVariant hold the function, and so lets a data column carry it.
Q_DECLARE_METATYPE(StoreSettingsSaveTest::FormChange)

namespace StoreSettingsSaveTest {

class TestStoreSettingsSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number in a row name is the place of its check in the order of refusal. Every row but
    // "valid" edits the passing form, and a row with two faults shows which message comes first.
    void checks_data() {
        QTest::addColumn<FormChange>("change");
        // The column is a QString, yet the rows can stream plain literals into it, because
        // QTestData converts them.
        QTest::addColumn<QString>("message");  // empty: the form passes
        // Takes a pointer to member, so one helper can blank whichever English text a row names.
        // Index 1 is the English entry of validForm().
        const auto english = [](QString StoreLanguageTexts::*text, const char* value) {
            return FormChange([text, value](StoreFormInput& in) {
                in.texts[1].*text = QString::fromUtf8(value);
            });
        };
        QTest::newRow("valid") << FormChange([](StoreFormInput&) {}) << "";
        QTest::newRow("1 english name blank, portuguese filled")
            << english(&StoreLanguageTexts::name, "  ") << "enter_your_restaurant_name";
        // Both check 1 and check 3 would fail here. Getting the name's message proves that the
        // order is kept and that one refusal is returned, not a list.
        QTest::newRow("1 before 3: english name and contact empty")
            << FormChange([](StoreFormInput& in) {
                   in.texts[1].name.clear();
                   in.contactNumber.clear();
               })
            << "enter_your_restaurant_name";
        // Languages and texts are replaced together because they are matched by position. With
        // "en" gone from the keys, the blank name no longer leads to a refusal.
        QTest::newRow("no english configured: empty texts pass")
            << FormChange([](StoreFormInput& in) {
                   in.languageKeys = {QStringLiteral("pt-BR")};
                   in.texts = {{}};
               })
            << "";
        // The amount is still empty in the valid form, so switching packaging on is enough to make
        // it required.
        QTest::newRow("2 packaging active, amount empty")
            << FormChange([](StoreFormInput& in) { in.switches.extraPackagingActive = true; })
            << "enter_restaurant_extra_packaging_charge";
        QTest::newRow("2 packaging inactive, amount empty passes")
            << FormChange([](StoreFormInput& in) { in.extraPackagingAmount.clear(); }) << "";
        QTest::newRow("3 contact blanks")
            << FormChange([](StoreFormInput& in) { in.contactNumber = QStringLiteral("   "); })
            << "enter_restaurant_contact_number";
        QTest::newRow("4 english address")
            << english(&StoreLanguageTexts::address, "") << "enter_restaurant_address";
        QTest::newRow("5 minimum order")
            << FormChange([](StoreFormInput& in) { in.minimumOrder.clear(); })
            << "enter_minimum_order_amount";
        // The per km charge stays at 1,50. A charge given without its counterpart is refused, and
        // the message names the missing one.
        QTest::newRow("6 per km given, minimum empty")
            << FormChange([](StoreFormInput& in) { in.minimumCharge.clear(); })
            << "enter_minimum_delivery_fee";
        QTest::newRow("7 minimum given, per km empty")
            << FormChange([](StoreFormInput& in) { in.perKmCharge.clear(); })
            << "enter_per_km_delivery_fee";
        // The minimum of 1,00 is within the maximum of 3,00, so the per km charge of 5,00 is the
        // one value out of range.
        QTest::newRow("8 per km above the maximum") << FormChange([](StoreFormInput& in) {
            in.minimumCharge = QStringLiteral("1,00");
            in.perKmCharge = QStringLiteral("5,00");
            in.maximumCharge = QStringLiteral("3,00");
        }) << "per_km_charge_can_not_be_more_then_maximum_charge";
        // A per km charge of 5,00 is above 0,00 and still passes, so a maximum of 0,00 together
        // with a minimum of 0,00 does not act as a limit.
        QTest::newRow("8 maximum and minimum 0,00 pass") << FormChange([](StoreFormInput& in) {
            in.minimumCharge = QStringLiteral("0,00");
            in.perKmCharge = QStringLiteral("5,00");
            in.maximumCharge = QStringLiteral("0,00");
        }) << "";
        // The mirror of row 8: 1,00 per km fits under 3,00, while the minimum of 4,00 does not.
        QTest::newRow("9 minimum above the maximum") << FormChange([](StoreFormInput& in) {
            in.minimumCharge = QStringLiteral("4,00");
            in.perKmCharge = QStringLiteral("1,00");
            in.maximumCharge = QStringLiteral("3,00");
        }) << "minimum_charge_can_not_be_more_then_maximum_charge";
        // With all three blank the form passes, although blanking one alone is refused in rows 6,
        // 7 and 14.
        QTest::newRow("own delivery, all three charges empty passes")
            << FormChange([](StoreFormInput& in) {
                   in.perKmCharge.clear();
                   in.minimumCharge.clear();
                   in.maximumCharge.clear();
               })
            << "";
        // These values would fail twice with own delivery on: the per km charge is missing, and
        // 9,00 is above 1,00. The switch alone takes them out of the checks.
        QTest::newRow("no own delivery: charges not checked") << FormChange([](StoreFormInput& in) {
            in.ownDelivery = false;
            in.minimumCharge = QStringLiteral("9,00");
            in.perKmCharge.clear();
            in.maximumCharge = QStringLiteral("1,00");
        }) << "";
        QTest::newRow("10 english meta title")
            << english(&StoreLanguageTexts::metaTitle, " ") << "enter_meta_title";
        QTest::newRow("11 english meta description")
            << english(&StoreLanguageTexts::metaDescription, "") << "enter_meta_description";
        QTest::newRow("12 veg and non-veg off") << FormChange([](StoreFormInput& in) {
            in.switches.veg = false;
            in.switches.nonVeg = false;
        }) << "select_at_least_one_food_type";
        QTest::newRow("13 gst on without code")
            << FormChange([](StoreFormInput& in) { in.switches.gst = true; }) << "enter_gst_code";
        QTest::newRow("13 gst off without code passes")
            << FormChange([](StoreFormInput& in) { in.gstCode.clear(); }) << "";
        // The minimum of 5,00 and the per km charge of 1,50 stay filled. The message must be the
        // one for the missing maximum, so comparisons 8 and 9 may not treat the blank as a number
        // to exceed.
        QTest::newRow("14 maximum empty")
            << FormChange([](StoreFormInput& in) { in.maximumCharge.clear(); })
            << "enter_maximum_delivery_fee";
    }
    void checks() {
        QFETCH(FormChange, change);
        QFETCH(QString, message);
        StoreFormInput in = validForm();
        change(in);
        // No refusal becomes an empty string, which matches the empty message of the passing rows.
        QCOMPARE(StoreSettingsSave::refusal(in).value_or(QString()), message);
    }

    // Records come out language by language, four keys each. The blank English name takes the
    // Portuguese one, while the blank Portuguese title stays empty, because the first language has
    // nothing to fall back on. The English address loses its outer blanks.
    void translationsTakeTheFirstLanguagesTextForAnEmptyOne() {
        StoreFormInput in = validForm();
        in.texts[0].metaTitle = QStringLiteral("   ");
        in.texts[1].name = QStringLiteral("  ");
        in.texts[1].address = QStringLiteral(" 120 Flores Street ");
        const Json sent = json::list(StoreSettingsSave::translations(in));
        QCOMPARE(sent, Json::parse(R"([
            {"id": null, "locale": "pt-BR", "key": "name", "value": "Cantina da Maria"},
            {"id": null, "locale": "pt-BR", "key": "address", "value": "Rua das Flores, 120"},
            {"id": null, "locale": "pt-BR", "key": "meta_title", "value": ""},
            {"id": null, "locale": "pt-BR", "key": "meta_description", "value": "Massas artesanais"},
            {"id": null, "locale": "en", "key": "name", "value": "Cantina da Maria"},
            {"id": null, "locale": "en", "key": "address", "value": "120 Flores Street"},
            {"id": null, "locale": "en", "key": "meta_title", "value": "Canteen"},
            {"id": null, "locale": "en", "key": "meta_description", "value": "Handmade pasta"}
        ])"));
    }

    // The selection holds positions in the cuisine list, not ids. Positions 2 and 0 of the ids 12,
    // 7, 3 give "3" and "12", in the order chosen.
    void cuisineIds_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("in the order chosen") << QList<int>{2, 0} << true << QStringList{"3", "12"};
        QTest::newRow("none chosen") << QList<int>{} << true << QStringList{};
        // An empty selection has two meanings, told apart by the flag. With the list loaded it
        // means no cuisine, otherwise the ids the store already has, 7 and 12, are kept.
        QTest::newRow("list not loaded: the store's own")
            << QList<int>{} << false << QStringList{"7", "12"};
    }
    void cuisineIds() {
        QFETCH(QList<int>, selected);
        QFETCH(bool, loaded);
        QFETCH(QStringList, ids);
        const CuisineModel list = CuisineModel::fromJson(Json::parse(
            R"({"Cuisines": [{"id": 12, "name": "Pizza"}, {"id": 7}, {"id": 3, "name": "Árabe"}]})"));
        Cuisine seven;
        seven.id = 7;
        Cuisine twelve;
        twelve.id = 12;
        QCOMPARE(
            StoreSettingsSave::cuisineIds(selected, list, loaded, QList<Cuisine>{seven, twelve}),
            ids);
    }

    void theRecordTakesTheFormsValues() {
        Restaurant store;
        store.name = QStringLiteral("Cantina");
        // A value is set beforehand so that the test can see it removed when the form's charge is
        // empty.
        store.minimumShippingCharge = 9;
        StoreFormInput in = validForm();
        in.contactNumber = QStringLiteral(" +5511999990000 ");
        // Brazilian notation: the point groups thousands and the comma marks decimals, so the
        // record must hold 1234.5.
        in.minimumOrder = QStringLiteral("1.234,50");
        in.perKmCharge.clear();
        in.minimumCharge.clear();
        in.maximumCharge.clear();
        // These values are matched to the switches by position, so a new or moved field in that
        // type shifts their meaning. The comparisons below would show it.
        in.switches = {false, true, true, true, false, true, true, 1};
        in.gstCode = QStringLiteral("GST-9");
        StoreSettingsSave::writeInto(store, in);
        // The store had "Cantina" before and the form's Portuguese name is "Cantina da Maria". The
        // record keeps its own name, as the texts travel through translations().
        QCOMPARE(store.name, std::optional<QString>("Cantina"));
        QCOMPARE(store.phone, std::optional<QString>("+5511999990000"));
        QCOMPARE(store.minimumOrder, std::optional<double>(1234.5));
        // The 9 set above must be gone. An empty charge clears the field, unlike the empty
        // packaging amount below, which turns into 0.
        QVERIFY(!store.minimumShippingCharge && !store.maximumShippingCharge &&
                !store.perKmShippingCharge);
        QCOMPARE(store.veg, std::optional<qint64>(0));
        QCOMPARE(store.nonVeg, std::optional<qint64>(1));
        QCOMPARE(store.gstStatus, std::optional<bool>(true));
        QCOMPARE(store.gstCode, std::optional<QString>("GST-9"));
        QVERIFY(store.halalTagStatus);
        QCOMPARE(store.instantOrder, std::optional<bool>(false));
        QCOMPARE(store.scheduleOrder, std::optional<bool>(true));
        QCOMPARE(store.isExtraPackagingActive, std::optional<bool>(true));
        QCOMPARE(store.extraPackagingStatus, 1);
        // An empty amount is sent as 0.
        QCOMPARE(store.extraPackagingAmount, std::optional<double>(0));
    }
};

}  // namespace StoreSettingsSaveTest

QTEST_GUILESS_MAIN(StoreSettingsSaveTest::TestStoreSettingsSave)
#include "tst_store_settings_save.moc"
