/*
 * Checks how a JSON body becomes a ConfigModel and how the model is written back. Table rows hold
 * a body, a field name and the expected text; fromJson reads the body and fieldText turns the
 * chosen field into text, so one comparison serves fields of different types. A second table holds
 * bodies that must be refused as a whole. The last two tests follow data the other way, through
 * toJson, for the configuration and for its nested records. The tests share no state, so their
 * order does not matter.
 */
#include <QtTest>

#include "common/models/config_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ConfigModelTest {

namespace {

// JSON written with single quotes, so that the tables stay readable.
QByteArray q(const char* text) {
    // Each single quote is replaced, so a body built this way cannot hold an apostrophe inside a
    // value. The other bytes stay as they are, which keeps accented text in UTF-8 for the parser.
    return QByteArray(text).replace('\'', '"');
}

// The marker keeps an absent text apart from one that is there but empty.
QString shown(const std::optional<QString>& v) {
    return v ? *v : QStringLiteral("<absent>");
}
// Three outcomes are possible, because an absent flag is not the same as a false one.
QString shown(const std::optional<bool>& v) {
    return v ? (*v ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("<absent>");
}
QString shown(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
QString shown(double v) {
    // QString::number prints up to six significant digits and no trailing zeros, so 50.0 becomes
    // "50" and 0.0 becomes "0". The expected texts in the table rely on this.
    return QString::number(v);
}

// The field under test as text, so that one table holds fields of every type.
QString fieldText(const ConfigModel& c, const QString& field) {
    // A row names its field by text, and that name must match one of these comparisons exactly. A
    // new field needs its own branch here before a row can use it.
    if (field == "dmPictureUploadStatus") return shown(c.dmPictureUploadStatus);
    if (field == "digitalPayment") return shown(c.digitalPayment);
    if (field == "appMinimumVersionWindowsRestaurant")
        return shown(c.appMinimumVersionWindowsRestaurant);
    if (field == "appLatestVersionWindowsRestaurant")
        return shown(c.appLatestVersionWindowsRestaurant);
    if (field == "orderConfirmationModel") return shown(c.orderConfirmationModel);
    if (field == "isMaintenance") return shown(c.isMaintenance());
    if (field == "currencySymbolDirection") return shown(c.currencySymbolDirection);
    if (field == "currencySymbol") return shown(c.currencySymbol);
    if (field == "appMinimumVersionAndroidRestaurant")
        return shown(c.appMinimumVersionAndroidRestaurant);
    // The optional is tested before it is dereferenced; absence gets the same marker as in the
    // shown overloads.
    if (field == "minAmountToPayRestaurant")
        return c.minAmountToPayRestaurant ? shown(*c.minAmountToPayRestaurant) : "<absent>";
    if (field == "digitAfterDecimalPoint")
        return c.digitAfterDecimalPoint ? QString::number(*c.digitAfterDecimalPoint) : "<absent>";
    if (field == "languages") {
        // An absent list yields the marker, while a list without elements falls through to the
        // join and yields an empty text. Two rows of the table depend on the difference.
        if (!c.language) return "<absent>";
        QStringList parts;
        // Each language becomes key=value in list order, so two of them read
        // "pt-BR=Português,en=English".
        for (const auto& l : *c.language) parts << shown(l.key) + "=" + shown(l.value);
        return parts.join(",");
    }
    // The record itself and the text inside it can each be absent. A marker of its own for the
    // record tells which of the two was the case.
    if (field == "baseUrls.productImageUrl")
        return c.baseUrls ? shown(c.baseUrls->productImageUrl) : "<no base_urls>";
    if (field == "joinUs.fields") {
        // Both the page data and the list inside it are optional, so both are tested before the
        // loop dereferences them.
        if (!c.restaurantAdditionalJoinUsPageData || !c.restaurantAdditionalJoinUsPageData->data)
            return "<absent>";
        QStringList parts;
        for (const auto& d : *c.restaurantAdditionalJoinUsPageData->data) {
            // Each entry becomes input data, check data and the pdf number, divided by colons,
            // with a dash for a part that is absent. An entry 'cnpj' with checks a and b and no
            // media data gives "cnpj:a|b:-".
            parts << shown(d.inputData) + ":" + (d.checkData ? d.checkData->join("|") : "-") + ":" +
                         (d.mediaData && d.mediaData->pdf ? QString::number(*d.mediaData->pdf)
                                                          : "-");
        }
        return parts.join(",");
    }
    // qFatal ends the program, so a mistyped field name stops the run at once instead of comparing
    // against a made-up value. It does not return, which is why the function needs no value here.
    qFatal("unknown field %s", qPrintable(field));
}

}  // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data fills the table for the slot
// named before the suffix.
class TestConfigModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEachFieldByItsRule_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        // Only the number 1 asks for a photo proof.
        QTest::newRow("dm picture 1")
            << q("{'dm_picture_upload_status': 1}") << "dmPictureUploadStatus"
            << "true";
        // JSON true is not the number 1. The value is read as false, and it does not make the
        // configuration unreadable as a wrong type does for a plain flag.
        QTest::newRow("dm picture true")
            << q("{'dm_picture_upload_status': true}") << "dmPictureUploadStatus"
            << "false";
        // The text '1' is not converted to a number, so it counts as false too.
        QTest::newRow("dm picture '1'")
            << q("{'dm_picture_upload_status': '1'}") << "dmPictureUploadStatus"
            << "false";
        QTest::newRow("dm picture 0")
            << q("{'dm_picture_upload_status': 0}") << "dmPictureUploadStatus"
            << "false";
        // Without the key the result is a definite false, not an absent value.
        QTest::newRow("dm picture missing") << QByteArray("{}") << "dmPictureUploadStatus"
                                            << "false";

        // The nested switch wins over the top-level one whenever the object is there.
        QTest::newRow("digital payment nested wins")
            << q("{'digital_payment_info': {'digital_payment': true}, 'digital_payment': false}")
            << "digitalPayment"
            << "true";
        // A null info object counts as not being there, so the top-level true is used.
        QTest::newRow("digital payment info null falls back")
            << q("{'digital_payment_info': null, 'digital_payment': true}") << "digitalPayment"
            << "true";
        // An empty object is still an object, so there is no falling back: the top-level true is
        // ignored and the flag stays absent.
        QTest::newRow("digital payment info without the key")
            << q("{'digital_payment_info': {}, 'digital_payment': true}") << "digitalPayment"
            << "<absent>";
        QTest::newRow("digital payment top level only")
            << q("{'digital_payment': false}") << "digitalPayment"
            << "false";

        // Versions are text of any value.
        QTest::newRow("minimum version number")
            << q("{'app_minimum_version_windows_restaurant': 2}")
            << "appMinimumVersionWindowsRestaurant"
            << "2";
        // The fraction must survive as "2.5", neither rounded nor cut to "2".
        QTest::newRow("minimum version fraction")
            << q("{'app_minimum_version_windows_restaurant': 2.5}")
            << "appMinimumVersionWindowsRestaurant"
            << "2.5";
        QTest::newRow("latest version text")
            << q("{'app_latest_version_windows_restaurant': '2.4.0'}")
            << "appLatestVersionWindowsRestaurant"
            << "2.4.0";
        // A null stays absent; it must not turn into the text "null".
        QTest::newRow("latest version null") << q("{'app_latest_version_windows_restaurant': null}")
                                             << "appLatestVersionWindowsRestaurant"
                                             << "<absent>";
        // Conversion to text covers booleans as well, so true is read as "true".
        QTest::newRow("confirmation model boolean")
            << q("{'order_confirmation_model': true}") << "orderConfirmationModel"
            << "true";

        // isMaintenance() folds an absent flag into false, so a configuration that says nothing
        // about maintenance does not switch it on.
        QTest::newRow("maintenance missing") << QByteArray("{}") << "isMaintenance"
                                             << "false";
        QTest::newRow("maintenance false") << q("{'maintenance_mode': false}") << "isMaintenance"
                                           << "false";
        QTest::newRow("maintenance true") << q("{'maintenance_mode': true}") << "isMaintenance"
                                          << "true";

        QTest::newRow("direction missing") << QByteArray("{}") << "currencySymbolDirection"
                                           << "<absent>";
        QTest::newRow("currency symbol") << q("{'currency_symbol': 'R$'}") << "currencySymbol"
                                         << "R$";
        QTest::newRow("digits") << q("{'digit_after_decimal_point': 2}") << "digitAfterDecimalPoint"
                                << "2";

        // This field has a default where others stay absent: a missing key and a null both give 0.
        QTest::newRow("android minimum missing is 0")
            << QByteArray("{}") << "appMinimumVersionAndroidRestaurant"
            << "0";
        QTest::newRow("android minimum null is 0")
            << q("{'app_minimum_version_android_restaurant': null}")
            << "appMinimumVersionAndroidRestaurant"
            << "0";
        QTest::newRow("android minimum integer")
            << q("{'app_minimum_version_android_restaurant': 3}")
            << "appMinimumVersionAndroidRestaurant"
            << "3";
        // A field for fractional numbers accepts the JSON integer 50. The reverse does not hold,
        // as the row with 2.0 in the next table shows.
        QTest::newRow("payout number from integer")
            << q("{'min_amount_to_pay_restaurant': 50}") << "minAmountToPayRestaurant"
            << "50";

        QTest::newRow("two languages in order")
            << q("{'language': [{'key': 'pt-BR', 'value': 'Português'}, {'key': 'en', 'value': "
                 "'English'}]}")
            << "languages"
            << "pt-BR=Português,en=English";
        // A null list is absent, whereas the empty list of the next row is present without
        // elements.
        QTest::newRow("language null") << q("{'language': null}") << "languages"
                                       << "<absent>";
        QTest::newRow("language empty") << q("{'language': []}") << "languages"
                                        << "";

        QTest::newRow("base urls")
            << q("{'base_urls': {'product_image_url': 'http://h/p'}}") << "baseUrls.productImageUrl"
            << "http://h/p";
        // The line breaks fall between JSON tokens, where the parser skips them. The first entry
        // has checks and a null media object, the second has media data and no check key, so null
        // and a missing key both end as a dash.
        QTest::newRow("join-us fields")
            << q("{'restaurant_additional_join_us_page_data': {'data': [\n"
                 "                  {'input_data': 'cnpj', 'check_data': ['a', 'b'], 'media_data': "
                 "null},\n"
                 "                  {'input_data': 'alvara', 'media_data': {'pdf': 1}}]}}")
            << "joinUs.fields"
            << "cnpj:a|b:-,alvara:-:1";
    }
    void readsEachFieldByItsRule() {
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The parser gets a std::string made from the same UTF-8 bytes. A value of an unexpected
        // type would throw here and fail the row before the comparison.
        const ConfigModel config = ConfigModel::fromJson(Json::parse(body.toStdString()));
        QCOMPARE(fieldText(config, field), expected);
    }

    // Each row spoils one value and leaves the other keys out, so the exception can only come from
    // that value. The bodies are well-formed JSON, which leaves the refusal to fromJson rather
    // than to the parser.
    void aValueOfTheWrongTypeMakesTheWholeConfigurationUnreadable_data() {
        QTest::addColumn<QByteArray>("body");
        // A plain flag does not take the number 1, unlike dm_picture_upload_status, where 1 is the
        // value that means true.
        QTest::newRow("flag sent as 1") << q("{'schedule_order': 1}");
        QTest::newRow("flag sent as text") << q("{'maintenance_mode': 'true'}");
        QTest::newRow("text sent as number") << q("{'currency_symbol': 5}");
        // 2.0 is a floating-point number in JSON even though its value is whole, and an integer
        // field refuses it.
        QTest::newRow("integer sent as fraction") << q("{'digit_after_decimal_point': 2.0}");
        QTest::newRow("integer sent as text") << q("{'digit_after_decimal_point': '2'}");
        // The default of 0 stands in for a missing key or a null only; a text in this place is
        // still an error.
        QTest::newRow("number sent as text")
            << q("{'app_minimum_version_android_restaurant': '1'}");
        QTest::newRow("nested object sent as text") << q("{'base_urls': 'x'}");
        // An error inside a nested record is not swallowed there by making the record absent; it
        // reaches the caller of fromJson.
        QTest::newRow("nested text of wrong type") << q("{'base_urls': {'product_image_url': 1}}");
        QTest::newRow("list element not an object") << q("{'language': [1]}");
        QTest::newRow("digital payment info not a flag")
            << q("{'digital_payment_info': {'digital_payment': 'yes'}}");
        // The wrong element sits inside a list, inside an entry, inside the page data, and must
        // still be reported from that depth.
        QTest::newRow("check data not texts")
            << q("{'restaurant_additional_join_us_page_data': {'data': [{'check_data': [1]}]}}");
        // The pdf entry is an integer, and a boolean is not taken as 0 or 1.
        QTest::newRow("media data integer as flag")
            << q("{'restaurant_additional_join_us_page_data': {'data': [{'media_data': {'pdf': "
                 "true}}]}}");
    }
    void aValueOfTheWrongTypeMakesTheWholeConfigurationUnreadable() {
        QFETCH(QByteArray, body);
        // The macro passes only when a JsonReadError is thrown; a normal return or an unrelated
        // exception type fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 ConfigModel::fromJson(Json::parse(body.toStdString())));
    }

    void toJsonWritesTheFieldsInOrderWithTheVersionKeysRenamed() {
        // The keys stand in another order than the one toJson must produce, so the order checked
        // at the end cannot simply be carried over from the input.
        const Json in =
            Json::parse(q("{\n"
                          "            'currency_symbol': 'R$',\n"
                          "            'digital_payment_info': {'digital_payment': true},\n"
                          "            'digital_payment': false,\n"
                          "            'app_url_windows_restaurant': 'https://h/setup.exe',\n"
                          "            'app_minimum_version_windows_restaurant': 2,\n"
                          "            'app_latest_version_windows_restaurant': '2.4.0',\n"
                          "            'dm_picture_upload_status': 1,\n"
                          "            'language': [{'key': 'pt-BR', 'value': 'Português'}]\n"
                          "        }")
                            .toStdString());
        const Json out = ConfigModel::fromJson(in).toJson();

        // The nested true has won over the top-level false while reading, and only the result is
        // written, under the top-level key.
        QCOMPARE(out.at("digital_payment"), Json(true));
        QVERIFY(!out.contains("digital_payment_info"));
        // The app address and the version keys for Windows are read with the ending _restaurant
        // and written without it. Input and output therefore do not share these names.
        QCOMPARE(out.at("app_url_windows"), Json("https://h/setup.exe"));
        // The number 2 became text while reading, so it is written as "2" and not as a number.
        QCOMPARE(out.at("app_minimum_version_windows"), Json("2"));
        QCOMPARE(out.at("app_latest_version_windows"), Json("2.4.0"));
        QVERIFY(!out.contains("app_url_windows_restaurant"));
        QVERIFY(!out.contains("app_latest_version_windows_restaurant"));
        // The 1 that was read comes out as true. Reading that true again would give false, as the
        // first table shows, so this output does not survive a second pass through fromJson.
        QCOMPARE(out.at("dm_picture_upload_status"), Json(true));
        QCOMPARE(out.at("app_minimum_version_android"), Json(0.0));
        // Absent values are written as null, absent nested records not at all.
        QVERIFY(out.at("business_name").is_null());
        QVERIFY(out.at("min_amount_to_pay_restaurant").is_null());
        QVERIFY(!out.contains("base_urls"));
        QVERIFY(!out.contains("default_location"));
        QVERIFY(!out.contains("active_payment_method_list"));
        QCOMPARE(out.at("language"),
                 Json::parse(q("[{'key': 'pt-BR', 'value': 'Português'}]").toStdString()));

        // The iteration must follow the order of writing. The expected list is not alphabetical,
        // so a Json type that sorts its keys would fail here.
        QStringList keys;
        for (auto it = out.begin(); it != out.end(); ++it) keys << QString::fromStdString(it.key());
        // This list pins both the set of keys and their order. A field added to toJson needs its
        // entry at the matching place, and a nested record such as base_urls is not listed because
        // the input has none.
        const QStringList expected{"business_name",
                                   "logo",
                                   "address",
                                   "phone",
                                   "email",
                                   "currency_symbol",
                                   "cash_on_delivery",
                                   "digital_payment",
                                   "terms_and_conditions",
                                   "privacy_policy",
                                   "about_us",
                                   "country",
                                   "app_url",
                                   "customer_verification",
                                   "order_delivery_verification",
                                   "currency_symbol_direction",
                                   "app_minimum_version",
                                   "demo",
                                   "schedule_order",
                                   "instant_order",
                                   "order_confirmation_model",
                                   "show_dm_earning",
                                   "canceled_by_deliveryman",
                                   "canceled_by_restaurant",
                                   "timeformat",
                                   "toggle_veg_non_veg",
                                   "toggle_dm_registration",
                                   "toggle_restaurant_registration",
                                   "maintenance_mode",
                                   "app_url_android",
                                   "app_url_ios",
                                   "app_url_windows",
                                   "app_minimum_version_windows",
                                   "app_latest_version_windows",
                                   "app_latest_version_changelog_windows",
                                   "language",
                                   "schedule_order_slot_duration",
                                   "digit_after_decimal_point",
                                   "footer_text",
                                   "app_minimum_version_android",
                                   "app_minimum_version_ios",
                                   "take_away",
                                   "additional_charge_name",
                                   "dm_picture_upload_status",
                                   "disbursement_type",
                                   "min_amount_to_pay_restaurant",
                                   "restaurant_review_reply",
                                   "extra_packaging_charge"};
        QCOMPARE(keys, expected);
    }

    void nestedRecordsWriteBackWhatTheyRead() {
        // The entry includes a null check_data and zeros in media_data. Both must come back:
        // dropping the null key or treating 0 as absent would break the equality.
        const Json joinUs =
            Json::parse(q("{'data': [{'field_type': 'file', 'input_data': 'alvara',\n"
                          "            'check_data': null, 'media_data': {'upload_multiple_files': "
                          "0, 'image': 1, 'pdf': 1, 'docs': 0},\n"
                          "            'placeholder_data': 'Alvará', 'is_required': 1}]}")
                            .toStdString());
        QCOMPARE(RestaurantAdditionalJoinUsPageData::fromJson(joinUs).toJson(), joinUs);
        const Json payment = Json::parse(
            q("{'gateway': 'mp', 'gateway_title': 'Mercado Pago', 'gateway_image': 'mp.png'}")
                .toStdString());
        QCOMPARE(PaymentBody::fromJson(payment).toJson(), payment);
        // The coordinates are texts and must stay so; writing them as numbers would make the two
        // objects differ.
        const Json location = Json::parse(q("{'lat': '-23.5', 'lng': '-46.6'}").toStdString());
        QCOMPARE(DefaultLocation::fromJson(location).toJson(), location);
    }
};

}  // namespace ConfigModelTest

// The tests need no GUI, so a plain QCoreApplication is enough. The moc file is included after
// this line because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(ConfigModelTest::TestConfigModel)
#include "tst_config_model.moc"
