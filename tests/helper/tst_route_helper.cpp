/*
 * Checks both directions of RouteHelper: builders turn arguments into route strings, and parse()
 * splits a string into a path and decoded parameters that the typed readers then interpret.
 * Objects travel as base64 of their JSON, texts are form-encoded, and a missing value is mostly
 * written as the word null. The readers separate a value that is absent or null, which gives none,
 * from a malformed object, which throws. The final test covers the route table and the
 * registrations, which are static and cleared after each test.
 */
#include <QtTest>

#include "helper/route_helper.h"
#include "util/json.h"

namespace RouteHelperTest {

namespace {

// A record as the screens' models are: what toJson writes, fromJson reads back.
struct Note {
    // Holds the JSON untouched, so a comparison after a round trip sees exactly what the route
    // carried.
    Json json;
    Json toJson() const { return json; }
    static Note fromJson(const Json& j) { return {j}; }
};

Note note(const Json& j) {
    return {j};
}

// The query value of `name` in a route string, as written (before any decoding).
QString rawValue(const QString& route, const QString& name) {
    // With no "?" indexOf gives -1, so the search starts at 0 and covers the whole string.
    const QString query = route.mid(route.indexOf(QLatin1Char('?')) + 1);
    for (const QString& pair : query.split(QLatin1Char('&'))) {
        // The "=" belongs to the prefix, so a longer name starting with the same letters does not
        // match. Everything after that first "=" is returned, including base64 padding.
        if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
    }
    return {};
}

}  // namespace

class TestRouteHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registered routes are static state; clearing them keeps one test's registrations out of the
    // next.
    void cleanup() { RouteHelper::clearRoutes(); }

    void builders_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        const Note one = note(Json{{"id", 1}});  // {"id":1} is eyJpZCI6MX0=
        // The base64 padding "=" is written as it is, not as %3D.
        QTest::newRow("product details") << RouteHelper::getProductDetailsRoute(one)
                                         << QStringLiteral("/product-details?data=eyJpZCI6MX0=");
        QTest::newRow("add product, none")
            << RouteHelper::getAddProductRoute() << QStringLiteral("/add-product?data=null");
        // An empty optional and a call without an argument must give the same text.
        QTest::newRow("add product, empty optional")
            << RouteHelper::getAddProductRoute(std::optional<Note>())
            << QStringLiteral("/add-product?data=null");
        QTest::newRow("add product") << RouteHelper::getAddProductRoute(one)
                                     << QStringLiteral("/add-product?data=eyJpZCI6MX0=");
        QTest::newRow("campaign details") << RouteHelper::getCampaignDetailsRoute(15)
                                          << QStringLiteral("/campaign-details?id=15");
        QTest::newRow("withdraw method default")
            << RouteHelper::getWithdrawMethodRoute()
            << QStringLiteral("/withdraw-method?from_dashboard=false");
        QTest::newRow("withdraw method from dashboard")
            << RouteHelper::getWithdrawMethodRoute(true)
            << QStringLiteral("/withdraw-method?from_dashboard=true");
        QTest::newRow("add employee, none")
            << RouteHelper::getAddEmployeeRoute() << QStringLiteral("/add-employee?data=null");
        QTest::newRow("order details")
            << RouteHelper::getOrderDetailsRoute(7) << QStringLiteral("/order-details?id=7");
        // All three chat parameters are written even when none is given, each as null.
        QTest::newRow("chat, nothing")
            << RouteHelper::getChatRoute(std::nullopt)
            << QStringLiteral("/chat-screen?notification_body=null&user=null&conversation_id=null");
        QTest::newRow("chat, body only")
            << RouteHelper::getChatRoute(one)
            << QStringLiteral(
                   "/chat-screen?notification_body=eyJpZCI6MX0=&user=null&conversation_id=null");
        // A null pointer also stands for no body, while the user and the id are still written.
        QTest::newRow("chat, conversation")
            << RouteHelper::getChatRoute(nullptr, one, 42)
            << QStringLiteral(
                   "/chat-screen?notification_body=null&user=eyJpZCI6MX0=&conversation_id=42");
        // The query order differs from the argument order: the second argument, false, ends up
        // last, after the object.
        QTest::newRow("review reply") << RouteHelper::getReviewReplyRoute(true, false, one)
                                      << QStringLiteral(
                                             "/review-reply?is_give_reply=true&data=eyJpZCI6MX0=&"
                                             "restaurant_review_reply_status=false");
        QTest::newRow("success") << RouteHelper::getSuccessRoute(QStringLiteral("fail"), true)
                                 << QStringLiteral("/success?status=fail&is_wallet_payment=true");
        QTest::newRow("notification default")
            << RouteHelper::getNotificationRoute()
            << QStringLiteral("/notification?from_notification=false");
        QTest::newRow("update") << RouteHelper::getUpdateRoute(true)
                                << QStringLiteral("/update?update=true");
        QTest::newRow("maintenance")
            << RouteHelper::getUpdateRoute(false) << QStringLiteral("/update?update=false");
        // The status is the second argument but the first parameter, and the space in the message
        // is written as "+".
        QTest::newRow("announcement")
            << RouteHelper::getAnnouncementRoute(QStringLiteral("Fechado hoje"), 1)
            << QStringLiteral(
                   "/announcement?announcement_status=1&announcement_message=Fechado+hoje");
        QTest::newRow("restaurant settings")
            << RouteHelper::getRestaurantSettingsRoute(one)
            << QStringLiteral("/restaurant-settings?data=eyJpZCI6MX0=");
        // A plus in the text has to become %2B, because a bare "+" would be read back as a space;
        // "@" becomes %40.
        QTest::newRow("verification")
            << RouteHelper::getVerificationRoute(QStringLiteral("ana+loja@x.com"))
            << QStringLiteral("/verification?email=ana%2Bloja%40x.com");
        QTest::newRow("reset password")
            << RouteHelper::getResetPasswordRoute(QStringLiteral("+55 11"), QStringLiteral("a&b"),
                                                  QStringLiteral("password-change"))
            << QStringLiteral("/reset-password?phone=%2B55+11&token=a%26b&page=password-change");
        // Empty texts are written as empty values, not as null.
        QTest::newRow("reset password, empty")
            << RouteHelper::getResetPasswordRoute({}, {}, QStringLiteral("password-change"))
            << QStringLiteral("/reset-password?phone=&token=&page=password-change");
        // No method gives null. The address is escaped in full, so its own "?" and "=" cannot be
        // taken for parts of the outer query.
        QTest::newRow("payment, no method")
            << RouteHelper::getPaymentRoute(std::nullopt, QStringLiteral("https://p.x/pay?i=1"))
            << QStringLiteral(
                   "/payment?payment-method=null&redirect-url=https%3A%2F%2Fp.x%2Fpay%3Fi%3D1");
        QTest::newRow("payment") << RouteHelper::getPaymentRoute(QStringLiteral("pix"),
                                                                 QStringLiteral("a"))
                                 << QStringLiteral("/payment?payment-method=pix&redirect-url=a");
        // This builder is given the object by pointer.
        QTest::newRow("add delivery man") << RouteHelper::getAddDeliveryManRoute(&one)
                                          << QStringLiteral("/add-delivery-man?data=eyJpZCI6MX0=");
        QTest::newRow("delivery man details")
            << RouteHelper::getDeliveryManDetailsRoute(one)
            << QStringLiteral("/delivery-man-details?data=eyJpZCI6MX0=");
        QTest::newRow("sub-categories") << RouteHelper::getSubCategoriesRoute(one)
                                        << QStringLiteral("/sub-categories?data=eyJpZCI6MX0=");
        // Without an id the stock routes have no query at all, unlike the builders that write
        // null.
        QTest::newRow("stock summary, no id") << RouteHelper::getStockBalanceSummaryRoute()
                                              << QStringLiteral("/stock-balance-summary");
        QTest::newRow("stock summary") << RouteHelper::getStockBalanceSummaryRoute(3)
                                       << QStringLiteral("/stock-balance-summary?id=3");
        QTest::newRow("stock create, no id")
            << RouteHelper::getStockBalanceCreateRoute() << QStringLiteral("/stock-balance-create");
        QTest::newRow("stock create") << RouteHelper::getStockBalanceCreateRoute(9)
                                      << QStringLiteral("/stock-balance-create?id=9");
    }
    void builders() {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    // Accented text makes standard base64 carry "+" and "/", which the form rules turn into a space
    // and keep; the reader must repair the spaces and give the same bytes back.
    void objectWithPlusAndSlashRoundTrips() {
        // The characters are chosen so that the encoded bytes contain both "+" and "/".
        const Json product{{"name", "Açaí ñ ção ÿþ ~~~ ???"},
                           {"description", "Pão de queijo, coração & pimentão >>> ???"},
                           {"price", 12.5},
                           {"tags", {"ção", "à"}}};
        const QString route = RouteHelper::getAddProductRoute(note(product));
        const QString written = rawValue(route, QStringLiteral("data"));
        // These two checks guard the sample itself: without both characters in the written value,
        // the round trip would say nothing about the repair.
        QVERIFY2(written.contains(QLatin1Char('+')), qPrintable(written));
        QVERIFY2(written.contains(QLatin1Char('/')), qPrintable(written));

        const RouteMatch match = RouteHelper::parse(route);
        QCOMPARE(match.path, QStringLiteral("/add-product"));
        // After parsing, the "+" has become a space and the stored parameter still holds it; the
        // repair happens in the object reader, not in parse().
        QVERIFY(match.params.value(QStringLiteral("data")).contains(QLatin1Char(' ')));
        const auto read = RouteHelper::readObjectAs<Note>(match.params, QStringLiteral("data"));
        QVERIFY(read.has_value());
        QCOMPARE(QByteArray::fromStdString(read->json.dump()),
                 QByteArray::fromStdString(product.dump()));
    }

    // Chat objects use the url-safe alphabet, with "-" and "_" in place of "+" and "/", so form
    // decoding has nothing to damage.
    void urlSafeObjectsOfTheChat() {
        const Json body{{"title", "ÿþ>>>???"}, {"conversation", 3}};
        const QString route = RouteHelper::getChatRoute(note(body), std::nullopt, std::nullopt);
        const QString written = rawValue(route, QStringLiteral("notification_body"));
        QVERIFY(!written.contains(QLatin1Char('+')) && !written.contains(QLatin1Char('/')));
        // Proves that the sample really needs one of the two replaced letters; otherwise both
        // alphabets would give the same text.
        QVERIFY(written.contains(QLatin1Char('-')) || written.contains(QLatin1Char('_')));

        const auto params = RouteHelper::parse(route).params;
        // The alphabet has to be named here, since the default one rejects url-safe letters, as
        // malformedObjects shows.
        const auto read = RouteHelper::readObject(params, QStringLiteral("notification_body"),
                                                  RouteHelper::Alphabet::urlSafe);
        QCOMPARE(read.value(), body);
        // The word null, written for the missing user and id, reads back as none from the object
        // reader and the integer reader alike.
        QVERIFY(!RouteHelper::readObject(params, QStringLiteral("user"),
                                         RouteHelper::Alphabet::urlSafe));
        QVERIFY(!RouteHelper::readInt(params, QStringLiteral("conversation_id")));
    }

    void textsArriveUnchanged_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersand") << QStringLiteral("Pague & leve");
        QTest::newRow("hash") << QStringLiteral("Mesa #4");
        QTest::newRow("plus") << QStringLiteral("2+2 = 4");
        // The literal "%41" must come back as those three characters and not as "A", so the
        // builder has to escape the percent sign itself.
        QTest::newRow("percent") << QStringLiteral("100% natural %41");
        // Joins the query's own delimiters, outer spaces, accented letters and a character outside
        // the 16-bit range, which QString stores as two units.
        QTest::newRow("everything") << QStringLiteral(" &#+%=?/ ção 🍕 ");
        QTest::newRow("empty") << QString();
    }
    void textsArriveUnchanged() {
        QFETCH(QString, text);
        const auto announcement =
            RouteHelper::parse(RouteHelper::getAnnouncementRoute(text, 0)).params;
        QCOMPARE(announcement.value(QStringLiteral("announcement_message")), text);
        // Zero is a real value here and must not be read as none.
        QCOMPARE(RouteHelper::readInt(announcement, QStringLiteral("announcement_status")), 0);

        const auto reset =
            RouteHelper::parse(RouteHelper::getResetPasswordRoute(text, text, text)).params;
        // The same text goes into all three parameters, so a delimiter that slipped through in one
        // would spoil that value or its neighbours.
        for (const char* name : {"phone", "token", "page"})
            QCOMPARE(reset.value(QString::fromLatin1(name)), text);

        const auto verification =
            RouteHelper::parse(RouteHelper::getVerificationRoute(text)).params;
        QCOMPARE(verification.value(QStringLiteral("email")), text);

        // The text is passed as a present method even when it is empty, so the empty row expects
        // an empty value rather than null.
        const auto payment = RouteHelper::parse(RouteHelper::getPaymentRoute(text, text)).params;
        QCOMPARE(payment.value(QStringLiteral("payment-method")), text);
        QCOMPARE(payment.value(QStringLiteral("redirect-url")), text);
    }

    void formDecoding_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // Tells an empty value from a missing name, since value() gives an empty string for both.
        QTest::addColumn<bool>("present");
        QTest::newRow("plus is a space") << "a=x+y"
                                         << "a"
                                         << "x y" << true;
        // Hex digits may be in either case. The escaped plus survives as "+", so "+" must turn
        // into a space before the escapes are decoded, not after.
        QTest::newRow("percent escape") << "a=%41%2b"
                                        << "a"
                                        << "A+" << true;
        // The escapes are bytes, not characters: C3 A7 together make "ç" and C3 A3 make "ã".
        QTest::newRow("utf-8 escapes") << "a=%C3%A7%C3%A3o"
                                       << "a"
                                       << "ção" << true;
        // "%zz" has no hex digits and "%4" is cut short, so both stay as written instead of
        // failing the whole query.
        QTest::newRow("broken escape stays") << "a=50%zz%4"
                                             << "a"
                                             << "50%zz%4" << true;
        // A part without "=" is still present, with an empty value.
        QTest::newRow("name without value") << "flag&b=1"
                                            << "flag"
                                            << "" << true;
        // A pair without a name is dropped, so looking up the empty name finds nothing.
        QTest::newRow("empty name skipped") << "=x&b=1"
                                            << ""
                                            << "" << false;
        QTest::newRow("later pair wins") << "a=1&a=2"
                                         << "a"
                                         << "2" << true;
        // Only the first "=" separates name from value; splitting at the others would lose the
        // base64 padding.
        QTest::newRow("value holds =") << "data=YQ=="
                                       << "data"
                                       << "YQ==" << true;
        // Names are decoded by the same rules as values.
        QTest::newRow("encoded name") << "a%20b=1"
                                      << "a b"
                                      << "1" << true;
        QTest::newRow("absent") << "a=1"
                                << "b"
                                << "" << false;
    }
    void formDecoding() {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, present);
        const RouteParams params = RouteHelper::decodeQuery(query);
        QCOMPARE(params.contains(name), present);
        QCOMPARE(params.value(name), value);
    }

    void matchingIgnoresTheQuery() {
        QCOMPARE(RouteHelper::parse(QStringLiteral("/main?page=cart")).path,
                 QStringLiteral("/main"));
        QCOMPARE(RouteHelper::parse(QStringLiteral("/main")).params.size(), 0);
        // parse() keeps null as plain text; giving it the meaning of none is left to the typed
        // readers.
        QCOMPARE(RouteHelper::parse(QStringLiteral("/splash?data=null")).params.value("data"),
                 QStringLiteral("null"));
    }

    void booleans_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << "update=true" << true;
        // Only the exact lower-case word counts; anything else, including a missing parameter, is
        // false and raises no error.
        QTest::newRow("capital") << "update=True" << false;
        QTest::newRow("upper case") << "update=TRUE" << false;
        QTest::newRow("one") << "update=1" << false;
        QTest::newRow("empty") << "update=" << false;
        QTest::newRow("absent") << "" << false;
        // Decodes to "true" followed by a space, which is not trimmed and so is false.
        QTest::newRow("spaced") << "update=true+" << false;
    }
    void booleans() {
        QFETCH(QString, query);
        QFETCH(bool, expected);
        QCOMPARE(RouteHelper::readBool(RouteHelper::decodeQuery(query), QStringLiteral("update")),
                 expected);
    }

    void integers_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("expected");  // invalid: none
        QTest::newRow("digits") << "id=42" << QVariant(qint64(42));
        QTest::newRow("negative") << "id=-3" << QVariant(qint64(-3));
        QTest::newRow("null") << "id=null" << QVariant();
        QTest::newRow("letters") << "id=abc" << QVariant();
        QTest::newRow("trailing letters") << "id=12a" << QVariant();
        // The plus decodes to a space, giving "1 2". The whole text has to be a number, so the
        // leading 1 is not accepted.
        QTest::newRow("blank inside") << "id=1+2" << QVariant();
        QTest::newRow("fraction") << "id=1.5" << QVariant();
        QTest::newRow("empty") << "id=" << QVariant();
        QTest::newRow("absent") << "" << QVariant();
        // Twenty digits exceed the largest signed 64-bit value, 9223372036854775807; the result is
        // none, not a wrapped or clamped number.
        QTest::newRow("too large") << "id=99999999999999999999" << QVariant();
    }
    void integers() {
        QFETCH(QString, query);
        QFETCH(QVariant, expected);
        const auto params = RouteHelper::decodeQuery(query);
        const auto read = RouteHelper::readInt(params, QStringLiteral("id"));
        QCOMPARE(read.has_value(), expected.isValid());
        if (read) QCOMPARE(*read, expected.toLongLong());
        // requireInt() throws in exactly the rows where readInt() gives none.
        if (!expected.isValid())
            QVERIFY_THROWS_EXCEPTION(RouteValueError,
                                     RouteHelper::requireInt(params, QStringLiteral("id")));
    }

    // Each value is present but is not an encoded JSON object, and must throw rather than pass for
    // none.
    void malformedObjects_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("not base64") << QStringLiteral("!!!");
        QTest::newRow("not JSON") << QString::fromLatin1(QByteArray("hello").toBase64());
        // Valid JSON is not enough: the top level has to be an object.
        QTest::newRow("a JSON list") << QString::fromLatin1(QByteArray("[1,2]").toBase64());
        // The byte FF cannot occur in UTF-8, so this fails although the base64 is correct.
        QTest::newRow("not UTF-8")
            << QString::fromLatin1(QByteArray("{\"a\":\"\xff\"}").toBase64());
        // An empty value is malformed, while an absent one is none.
        QTest::newRow("empty") << QString();
        // The text part encodes to w7_Dvj4-Pj8_, holding both url-safe letters, which the default
        // alphabet must refuse.
        QTest::newRow("url-safe letters in data")
            << QString::fromLatin1(QByteArray("{\"a\":\"\xc3\xbf\xc3\xbe>>>???\"}")
                                       .toBase64(QByteArray::Base64UrlEncoding));
    }
    void malformedObjects() {
        QFETCH(QString, value);
        // Builds the parameters directly, so the value reaches the reader without any form
        // decoding.
        RouteParams params{{QStringLiteral("data"), value}};
        QVERIFY_THROWS_EXCEPTION(RouteValueError,
                                 RouteHelper::readObject(params, QStringLiteral("data")));
    }

    // Counterpart of the malformed rows: a missing name and the word null are both ordinary ways
    // to say no object.
    void absentOrNullObjectIsNone() {
        QVERIFY(!RouteHelper::readObject({}, QStringLiteral("data")));
        QVERIFY(!RouteHelper::readObject({{QStringLiteral("data"), QStringLiteral("null")}},
                                         QStringLiteral("data")));
    }

    void registeredRoutesFollowTheTableOrder() {
        // Registered out of order on purpose: update comes first here but last in the result,
        // because the table decides the order.
        RouteHelper::registerRoute(RouteHelper::update, {});
        RouteHelper::registerRoute(RouteHelper::splash, {});
        RouteHelper::registerRoute(RouteHelper::language, {});
        RouteHelper::registerRoute(RouteHelper::splash, {});  // replaces, no second entry
        QStringList paths;
        for (const auto& e : RouteHelper::routes()) paths.append(e.path);
        QCOMPARE(paths, (QStringList{"/splash", "/language", "/update"}));
        // The route was registered with {}, yet the answer is true: this tells registered from
        // unregistered, not whether the builder does anything.
        QVERIFY(RouteHelper::builderFor(QStringLiteral("/splash")));
        QVERIFY(!RouteHelper::builderFor(QStringLiteral("/tables")));
        // paths() is the full table, whatever is registered: 91 entries while three routes are.
        // Adding or removing a path, or changing the first or last, means updating these checks.
        QCOMPARE(RouteHelper::paths().size(), 91);
        QCOMPARE(RouteHelper::paths().first(), QStringLiteral("/"));
        QCOMPARE(RouteHelper::paths().last(), QStringLiteral("/delivery-fee"));
        QStringList unique = RouteHelper::paths();
        // removeDuplicates() edits the list and returns how many entries it dropped, so it works
        // on a copy, and 0 means each path occurs once.
        QCOMPARE(unique.removeDuplicates(), 0);
    }
};

}  // namespace RouteHelperTest

QTEST_GUILESS_MAIN(RouteHelperTest::TestRouteHelper)
#include "tst_route_helper.moc"
