/*
 * Checks how profile and restaurant JSON is read into the models and written back. Two builders
 * give complete bodies and two more give restaurants with a single field of interest; the tests
 * read them with fromJson, compare fields, and often pass toJson's result through fromJson again.
 * Reading is strict: a value of the wrong type deep inside a restaurant throws JsonReadError for
 * the whole profile. Some flags, text fields and pivot ids accept more than one type, and
 * translations and the theme colour are read but not written, so the round-trip tests clear them
 * before comparing.
 */
#include <QtTest>

#include <map>

#include "features/profile/domain/models/profile_model.h"
#include "features/profile/profile_test_helpers.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ProfileModelTest {

namespace {

// A restaurant with every field the server sends, in the forms it sends them.
Json fullRestaurant() {
    // The types are mixed on purpose and other tests rely on it. Text fields get a number or a
    // boolean (gst_code 5, meta_description 12.5, meta_key_word true), decimal fields get whole
    // numbers, one pivot id is text and the other a number, and the second cuisine has no pivot.
    // Schedule times come both with and without seconds.
    return Json::parse(R"({
        "id": 10, "name": "Cantina", "phone": "+5511999990000", "email": "c@example.com",
        "address": "Rua A, 1", "logo": "logo.png", "cover_photo": "cover.png",
        "latitude": "-23.5", "longitude": "-46.6", "minimum_order": 20,
        "schedule_order": true, "instant_order": false, "currency": "BRL",
        "created_at": "2024-01-01 10:00:00", "updated_at": "2024-02-01 10:00:00",
        "free_delivery": false, "delivery": true, "take_away": true, "cutlery": false,
        "order_subscription_active": false, "tax": 5.5, "reviews_section": true,
        "food_section": true, "available_time_starts": "08:00", "available_time_ends": "23:00",
        "avg_rating": 4.5, "rating_count": 12, "active": true, "gst_status": false,
        "gst_code": 5, "self_delivery_system": 1, "pos_system": true,
        "minimum_shipping_charge": 3, "maximum_shipping_charge": 15.5,
        "per_km_shipping_charge": 1.25, "veg": 1, "non_veg": 0,
        "discount": {"id": 3, "start_date": "2024-01-01", "end_date": "2024-12-31",
                     "start_time": "10:00:00", "end_time": "22:00:00", "min_purchase": 50,
                     "max_discount": 20, "discount": 10, "discount_type": "percent",
                     "restaurant_id": 10, "created_at": "x", "updated_at": "y"},
        "schedules": [{"id": 1, "restaurant_id": 10, "day": 0,
                       "opening_time": "18:00:00", "closing_time": "23:59:59"},
                      {"id": 2, "restaurant_id": 10, "day": 1,
                       "opening_time": "09:30", "closing_time": "14:00"}],
        "delivery_time": "30-40 min",
        "cuisine": [{"id": 4, "name": "Italiana", "image": "i.png", "status": 1, "slug": "it",
                     "created_at": null, "updated_at": null,
                     "pivot": {"restaurant_id": "10", "cuisine_id": 4}},
                    {"id": 5, "name": "Pizza", "image": null, "status": 0, "slug": "pz",
                     "created_at": "a", "updated_at": "b"}],
        "translations": [{"id": 7, "locale": "pt", "key": "name", "value": "Cantina"}],
        "meta_title": "Título", "meta_description": 12.5, "meta_key_word": true,
        "announcement": 1, "announcement_message": "Fechado amanhã",
        "extra_packaging_status": true, "extra_packaging_amount": 2,
        "is_extra_packaging_active": true, "halal_tag_status": true,
        "characteristics": ["Wi-Fi", "Estacionamento"],
        "catalog_online_active": 0, "require_login_to_order": 1,
        "block_orders_outside_hours": false, "new_order_notification_enabled": true,
        "new_order_sound_enabled": 1, "new_order_sound_continuous": true
    })");
}

Json fullProfile() {
    Json p = Json::parse(R"({
        "id": 1, "f_name": "Maria", "l_name": "Souza", "phone": "+5511988887777",
        "email": "maria@example.com", "created_at": "c", "updated_at": "u",
        "bank_name": "Banco", "branch": "001", "holder_name": "Maria S", "account_no": "123",
        "image": "me.png", "order_count": 100, "todays_order_count": 3,
        "this_week_order_count": 20, "this_month_order_count": 80, "member_since_days": 400,
        "cash_in_hands": 10, "balance": 250.75, "total_earning": 1000, "todays_earning": 12.5,
        "this_week_earning": 99.99, "this_month_earning": 500,
        "translations": [{"id": 1, "locale": "pt", "key": "name", "value": "Maria"}],
        "withdraw_able_balance": 200, "Payable_Balance": 15.5, "pending_withdraw": 0,
        "total_withdrawn": 800, "dynamic_balance": 3.5, "adjust_able": true,
        "over_flow_warning": false, "over_flow_block_warning": false,
        "show_pay_now_button": true, "dynamic_balance_type": "payable",
        "theme_color": "#2196F3"
    })");
    // Added as the first element, so that paths such as /restaurants/0/discount in the wrong-type
    // table lead into the full restaurant.
    p["restaurants"] = Json::array({fullRestaurant()});
    return p;
}

// A restaurant with id 1 and one further key. A null value is kept as an explicit null, which is a
// different case from the key not being there.
Json restaurantWith(const char* key, const Json& value) {
    Json r = Json::object();
    r["id"] = 1;
    r[key] = value;
    return r;
}

// Marks a key that is to be left out. A null Json could not serve for this, because null is itself
// one of the values tested.
const Json absent = Json::value_t::discarded;

Json restaurantWithOptional(const char* key, const Json& value) {
    if (value.is_discarded()) return Json{{"id", 1}};
    return restaurantWith(key, value);
}

}  // namespace

class TestProfileModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Six flags with ten values each give sixty rows. The flags differ only in what an absent or
    // null value means; for a value that is there, the same rule holds for all six.
    void threeStateFlags_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // JSON text; empty: key absent
        QTest::addColumn<bool>("expected");
        // A new flag must go into the list that matches its default and also into the map in
        // threeStateFlags, where it is looked up by key.
        const QStringList onWhenAbsent{"catalog_online_active", "block_orders_outside_hours",
                                       "new_order_notification_enabled", "new_order_sound_enabled"};
        const QStringList offWhenAbsent{"require_login_to_order", "new_order_sound_continuous"};
        for (const QString& key : onWhenAbsent + offWhenAbsent) {
            const bool absentValue = onWhenAbsent.contains(key);
            const auto row = [&](const char* name, const char* value, bool expected) {
                QTest::addRow("%s %s", qPrintable(key), name) << key << value << expected;
            };
            row("absent", "", absentValue);
            row("null", "null", absentValue);
            row("true", "true", true);
            row("false", "false", false);
            row("1", "1", true);
            // Numbers are compared by value, so 1.0 counts as 1.
            row("1.0", "1.0", true);
            row("0", "0", false);
            // A value that is there but is neither true nor 1 switches the flag off, even where
            // the default is on. For catalog_online_active an absent key gives true, but 2 or the
            // text "1" gives false.
            row("2", "2", false);
            row("text 1", "\"1\"", false);
            row("text true", "\"true\"", false);
        }
    }
    void threeStateFlags() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, expected);
        const std::string k = key.toStdString();
        const Json json = value.isEmpty()
                              ? restaurantWithOptional(k.c_str(), absent)
                              : restaurantWith(k.c_str(), Json::parse(value.toStdString()));
        const Restaurant r = Restaurant::fromJson(json);
        // Links each JSON key to the member it is read into, so one test body serves all the rows.
        // A key with no entry here makes at() throw.
        const std::map<QString, bool> flags{
            {"catalog_online_active", r.catalogOnlineActive},
            {"block_orders_outside_hours", r.blockOrdersOutsideHours},
            {"new_order_notification_enabled", r.newOrderNotificationEnabled},
            {"new_order_sound_enabled", r.newOrderSoundEnabled},
            {"require_login_to_order", r.requireLoginToOrder},
            {"new_order_sound_continuous", r.newOrderSoundContinuous},
        };
        QCOMPARE(flags.at(key), expected);
        // Written as the boolean held, so it reads back the same.
        QCOMPARE(r.toJson().at(k), Json(expected));
        QCOMPARE(Restaurant::fromJson(r.toJson()), r);
    }

    // This status is held as an int, but it takes just the values 0 and 1. True and 1 give 1; the
    // other values tested, null and an absent key among them, give 0.
    void extraPackagingStatus_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("true") << "true" << 1;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("absent") << "" << 0;
        QTest::newRow("text 1") << "\"1\"" << 0;
        // The number isn't passed through: 2 becomes 0, not 2.
        QTest::newRow("2") << "2" << 0;
    }
    void extraPackagingStatus() {
        QFETCH(QString, value);
        QFETCH(int, expected);
        const Json json = value.isEmpty() ? restaurantWithOptional("extra_packaging_status", absent)
                                          : restaurantWith("extra_packaging_status",
                                                           Json::parse(value.toStdString()));
        const Restaurant r = Restaurant::fromJson(json);
        QCOMPARE(r.extraPackagingStatus, expected);
        const Json written = r.toJson().at("extra_packaging_status");
        // It is written as a number and not as a boolean, unlike the flags above. A JSON boolean
        // would not pass this check.
        QVERIFY(written.is_number_integer());
        QCOMPARE(written.get<int>(), expected);
        QCOMPARE(Restaurant::fromJson(r.toJson()).extraPackagingStatus, expected);
    }

    // An empty object is a valid restaurant. Plain fields stay unset, while the flags take their
    // defaults: four on, and the two others and the halal tag off.
    void emptyRestaurantDefaults() {
        const Restaurant r = Restaurant::fromJson(Json::object());
        QVERIFY(!r.halalTagStatus);
        QVERIFY(r.catalogOnlineActive && r.blockOrdersOutsideHours &&
                r.newOrderNotificationEnabled && r.newOrderSoundEnabled);
        QVERIFY(!r.requireLoginToOrder && !r.newOrderSoundContinuous);
        QVERIFY(!r.id && !r.name && !r.active && !r.discount && !r.schedules && !r.cuisine);
        // An explicit null gives the same false as an absent key.
        QCOMPARE(Restaurant::fromJson(restaurantWith("halal_tag_status", nullptr)).halalTagStatus,
                 false);
        // Absent values are written as null; the nested records are left out.
        const Json written = r.toJson();
        QVERIFY(written.at("name").is_null());
        QVERIFY(written.at("minimum_order").is_null());
        QVERIFY(!written.contains("discount"));
        QVERIFY(!written.contains("schedules"));
        QVERIFY(!written.contains("cuisine"));
        QVERIFY(!written.contains("translations"));
    }

    void valuesAsHeld() {
        const Restaurant r = Restaurant::fromJson(fullRestaurant());
        // The body has the whole number 20, but the field is a double, so it is written back as a
        // floating-point number.
        QCOMPARE(r.minimumOrder, std::optional<double>(20.0));
        QVERIFY(r.toJson().at("minimum_order").is_number_float());
        QCOMPARE(r.ratingCount, std::optional<qint64>(12));
        // These three text fields accept other simple values and hold them as text: 5 becomes "5",
        // 12.5 becomes "12.5" and true becomes "true".
        QCOMPARE(r.gstCode, std::optional<QString>("5"));
        QCOMPARE(r.metaDescription, std::optional<QString>("12.5"));
        QCOMPARE(r.metaKeyWord, std::optional<QString>("true"));
        QCOMPARE(r.metaTitle, std::optional<QString>("Título"));
        QCOMPARE(r.extraPackagingStatus, 1);
        QVERIFY(r.halalTagStatus);
        QVERIFY(!r.catalogOnlineActive);
        QVERIFY(r.requireLoginToOrder);
        QCOMPARE(r.characteristics, std::optional<QStringList>({"Wi-Fi", "Estacionamento"}));
        QVERIFY(r.discount);
        QCOMPARE(r.discount->minPurchase, std::optional<double>(50.0));
        QCOMPARE(r.discount->discountType, std::optional<QString>("percent"));
        QVERIFY(r.cuisine && r.cuisine->size() == 2);
        // The body has this id as the text "10" and the next one as the number 4; both are held as
        // integers.
        QCOMPARE(r.cuisine->at(0).pivot->restaurantId, std::optional<qint64>(10));
        QCOMPARE(r.cuisine->at(0).pivot->cuisineId, std::optional<qint64>(4));
        // A cuisine without a pivot stays without one, and its key is left out on writing instead
        // of being written as null.
        QVERIFY(!r.cuisine->at(1).pivot);
        QVERIFY(!r.cuisine->at(1).toJson().contains("pivot"));
        QVERIFY(r.translations && r.translations->size() == 1);
        QCOMPARE(r.translations->at(0).value, std::optional<QString>("Cantina"));
    }

    void scheduleTimesKeepHoursAndMinutes() {
        const Restaurant r = Restaurant::fromJson(fullRestaurant());
        QVERIFY(r.schedules && r.schedules->size() == 2);
        const Schedules& sunday = r.schedules->at(0);
        QCOMPARE(sunday.day, std::optional<qint64>(0));
        // The seconds are cut off and not rounded: "18:00:00" becomes "18:00", and "23:59:59"
        // becomes "23:59", not midnight.
        QCOMPARE(sunday.openingTime, QStringLiteral("18:00"));
        QCOMPARE(sunday.closingTime, QStringLiteral("23:59"));
        const Json written = sunday.toJson();
        QCOMPARE(written.at("opening_time"), Json("18:00"));
        QCOMPARE(written.at("closing_time"), Json("23:59"));
        // The short form is accepted on reading too, so a second pass changes nothing more.
        QCOMPARE(Schedules::fromJson(written), sunday);
        QCOMPARE(r.schedules->at(1).openingTime, QStringLiteral("09:30"));
    }

    void restaurantRoundTripKeepsAllButTranslations() {
        const Restaurant r = Restaurant::fromJson(fullRestaurant());
        const Json written = r.toJson();
        QVERIFY(!written.contains("translations"));
        // Translations are read but not written, so the expected value is the original with them
        // cleared. Another field lost on the way would still make the comparison fail.
        Restaurant expected = r;
        expected.translations.reset();
        QCOMPARE(Restaurant::fromJson(written), expected);
        // Through the text form the route carries, too.
        QCOMPARE(Restaurant::fromJson(Json::parse(written.dump())), expected);
    }

    // The colour is read from the profile but, like the translations, is not written.
    // Payable_Balance is written under the same capitals that reading requires.
    void profileRoundTripKeepsAllButTranslationsAndColour() {
        const ProfileModel p = ProfileModel::fromJson(fullProfile());
        QCOMPARE(p.payableBalance, std::optional<double>(15.5));
        QCOMPARE(p.themeColor, std::optional<QString>("#2196F3"));
        QCOMPARE(p.balance, std::optional<double>(250.75));
        QCOMPARE(p.memberSinceDays, std::optional<qint64>(400));
        QVERIFY(p.translations && p.translations->size() == 1);
        const Json written = p.toJson();
        QVERIFY(!written.contains("translations"));
        QVERIFY(!written.contains("theme_color"));
        QVERIFY(written.contains("Payable_Balance"));
        ProfileModel expected = p;
        expected.translations.reset();
        expected.themeColor.reset();
        // The nested restaurant loses its translations as well, so they have to be cleared at both
        // levels.
        expected.restaurants->first().translations.reset();
        QCOMPARE(ProfileModel::fromJson(written), expected);

        // A profile without a restaurant list is written without that key, and it reads back equal
        // to the original.
        const ProfileModel edited = editedProfile("Ana", "Lima", "+5511", "a@b.c");
        QVERIFY(!edited.toJson().contains("restaurants"));
        QCOMPARE(ProfileModel::fromJson(edited.toJson()), edited);
    }

    // Keys are matched by exact case, so the lower-case spelling is ignored without an error and
    // the balance stays unset. With the right key, the whole number 9 is read as 9.0.
    void payableBalanceOnlyWithItsCapitals() {
        const ProfileModel lower = ProfileModel::fromJson(Json{{"payable_balance", 9.5}});
        QVERIFY(!lower.payableBalance);
        const ProfileModel exact = ProfileModel::fromJson(Json{{"Payable_Balance", 9}});
        QCOMPARE(exact.payableBalance, std::optional<double>(9.0));
    }

    // No list and an empty list both give no current restaurant. With ids 10 and 11 in the list,
    // the one with id 10 is returned.
    void currentRestaurantIsTheFirst() {
        QVERIFY(!ProfileModel::fromJson(Json{{"id", 1}}).currentRestaurant());
        QVERIFY(!ProfileModel::fromJson(Json{{"restaurants", Json::array()}}).currentRestaurant());
        const ProfileModel two = ProfileModel::fromJson(
            Json{{"restaurants", Json::array({Json{{"id", 10}}, Json{{"id", 11}}})}});
        QCOMPARE(two.currentRestaurant()->id, std::optional<qint64>(10));
    }

    // Any value of another type than its field's makes the whole profile unreadable.
    void wrongTypesFailTheWholeLoad_data() {
        QTest::addColumn<QString>("pointer");  // where in the full profile
        QTest::addColumn<QString>("value");    // JSON text put there
        QTest::newRow("number as text") << "/restaurants/0/minimum_order"
                                        << "\"20\"";
        // Integer fields refuse a fraction even when its value is whole, although the three-state
        // flags do accept 1.0.
        QTest::newRow("integer as fraction") << "/id"
                                             << "1.0";
        QTest::newRow("integer as text") << "/restaurants/0/rating_count"
                                         << "\"12\"";
        QTest::newRow("text as number") << "/f_name"
                                        << "5";
        // An ordinary flag takes a JSON boolean and not a number, so the 1 that switches on a
        // three-state flag is an error here.
        QTest::newRow("flag as number") << "/restaurants/0/delivery"
                                        << "1";
        QTest::newRow("flag as text") << "/adjust_able"
                                      << "\"true\"";
        // The halal tag reads null as false, but it is otherwise as strict as an ordinary flag.
        QTest::newRow("halal as number") << "/restaurants/0/halal_tag_status"
                                         << "1";
        QTest::newRow("wallet figure as text") << "/Payable_Balance"
                                               << "\"15.5\"";
        QTest::newRow("colour as number") << "/theme_color"
                                          << "2196";
        QTest::newRow("restaurants not a list") << "/restaurants"
                                                << "{}";
        QTest::newRow("restaurant not an object") << "/restaurants/0"
                                                  << "\"x\"";
        QTest::newRow("discount not an object") << "/restaurants/0/discount"
                                                << "[]";
        QTest::newRow("discount value as text") << "/restaurants/0/discount/discount"
                                                << "\"10\"";
        QTest::newRow("schedule not an object") << "/restaurants/0/schedules/1"
                                                << "3";
        // The hour needs two digits: "9:00" has four characters and is refused, while "09:30" in
        // the full restaurant is read.
        QTest::newRow("schedule time short") << "/restaurants/0/schedules/0/opening_time"
                                             << "\"9:00\"";
        // Null is accepted for a field such as a cuisine's created_at, but a schedule time must be
        // there.
        QTest::newRow("schedule time null") << "/restaurants/0/schedules/0/closing_time"
                                            << "null";
        QTest::newRow("schedule day as text") << "/restaurants/0/schedules/0/day"
                                              << "\"0\"";
        QTest::newRow("characteristic not text") << "/restaurants/0/characteristics/1"
                                                 << "2";
        QTest::newRow("cuisine status as text") << "/restaurants/0/cuisine/0/status"
                                                << "\"1\"";
        // Text alone would not fail here, since a pivot id such as "10" is accepted. The text has
        // to be something that can't be read as a number.
        QTest::newRow("pivot id not a number") << "/restaurants/0/cuisine/0/pivot/cuisine_id"
                                               << "\"four\"";
        QTest::newRow("translation not an object") << "/translations/0"
                                                   << "\"pt\"";
        QTest::newRow("translation id as text") << "/restaurants/0/translations/0/id"
                                                << "\"7\"";
    }
    void wrongTypesFailTheWholeLoad() {
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        Json profile = fullProfile();
        // Replaces one value in an otherwise readable profile, so the exception can only come from
        // that change. The pointer has to name a place the full profile really has; a misspelt key
        // would just add an unknown field and leave the tested one valid.
        profile[Json::json_pointer(pointer.toStdString())] = Json::parse(value.toStdString());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProfileModel::fromJson(profile));
    }

    // An absent time fails just as a null one does, so there is no default opening time.
    void missingScheduleTimeFails() {
        Json profile = fullProfile();
        profile["restaurants"][0]["schedules"][0].erase("opening_time");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProfileModel::fromJson(profile));
    }

    void bodyThatIsNotAnObjectFails() {
        // Both bodies are well-formed JSON, a string and an empty array. They fail because a
        // profile must be an object, in contrast to an empty object, which a restaurant accepts.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProfileModel::fromJson(Json("<html>")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProfileModel::fromJson(Json::array()));
    }
};

}  // namespace ProfileModelTest

QTEST_GUILESS_MAIN(ProfileModelTest::TestProfileModel)
#include "tst_profile_model.moc"
