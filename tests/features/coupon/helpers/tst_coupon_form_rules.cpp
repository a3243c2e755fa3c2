/*
 * Runs the coupon form's rule functions on plain input structs, with no window and no back end.
 * Most cases start from one valid form, change a field or two and compare the error key, the
 * translations text or the save body with what is expected. The remaining cases turn stored
 * coupons into edit titles and discount texts. Only the discount texts depend on the translations
 * installed once before the first test.
 */
#include <QtTest>

#include "features/coupon/domain/models/coupon_body_model.h"
#include "features/coupon/helpers/coupon_form_rules.h"
#include "features/coupon/helpers/coupon_save_body.h"
#include "features/coupon/helpers/coupon_texts.h"
#include "helper/text/price_converter.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

// Lets a test data column carry a whole CouponBodyModel. The macro specialises a Qt template, so
// it has to stand outside the namespaces.
Q_DECLARE_METATYPE(CouponBodyModel)

namespace CouponFormRulesTest {

namespace {

Language language(const char* key, const char* value) {
    Language l;
    l.key = QString::fromLatin1(key);
    l.value = QString::fromUtf8(value);
    return l;
}

// The order matters: a form's titles pair with the languages by position, so titles[0] is the
// English one and titles[1] the Portuguese one.
const QList<Language> enAndPt{language("en", "English"), language("pt-BR", "Português")};

// A form that passes the checks, so that a test changing one field knows which one caused the
// error. The two type indexes keep their defaults, and the tests that depend on them set them. The
// titles follow the order of enAndPt.
CouponFormInput filled() {
    CouponFormInput in;
    in.titles = {QStringLiteral("Christmas"), QStringLiteral("Natal")};
    in.code = QStringLiteral("NATAL");
    in.limit = QStringLiteral("3");
    in.minPurchase = QStringLiteral("40");
    in.startDate = QStringLiteral("2026-12-17");
    in.expireDate = QStringLiteral("2026-12-31");
    in.discount = QStringLiteral("10");
    in.maxDiscount = QStringLiteral("25");
    return in;
}

Translation translation(const char* locale, const char* key, const char* value) {
    Translation t;
    t.locale = QString::fromLatin1(locale);
    t.key = QString::fromLatin1(key);
    // Read as UTF-8 because titles may hold accented letters; locale and key are plain ASCII.
    t.value = QString::fromUtf8(value);
    return t;
}

CouponBodyModel coupon(const char* couponType, const char* discountType, qint64 discount) {
    CouponBodyModel c;
    c.couponType = QString::fromLatin1(couponType);
    c.discountType = QString::fromLatin1(discountType);
    c.discount = discount;
    return c;
}

}  // namespace

// The coupon form's rules without a window: the checks in their order, the titles sent per
// language, the values a save sends, the titles of a coupon opened for editing, and the discount
// texts of the list and its dialog.
class TestCouponFormRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the two texts used by theDiscountTexts are installed. The table key joins language and
    // country with an underscore, "pt_BR", unlike the "pt-BR" of the coupon's languages.
    void initTestCase() {
        TranslationTable table;
        table[QStringLiteral("pt_BR")] = {
            {QStringLiteral("free_delivery"), QStringLiteral("Entrega grátis")},
            {QStringLiteral("off"), QStringLiteral("de desconto")}};
        Messages::install(table);
        Messages::setLocale(AppLocale{QStringLiteral("pt"), QStringLiteral("BR")});
    }

    // Each row puts one value into one field of the valid form. couponType 0 is the default type
    // and 1 is free delivery. The error is a message key, and an empty one means that the form
    // passes.
    void theChecksInOrder_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("couponType");
        QTest::addColumn<bool>("withEnglish");
        QTest::addColumn<QString>("error");
        QTest::newRow("all filled") << ""
                                    << "" << 0 << true << "";
        // Two blanks count as no title, so the check looks at the trimmed text.
        QTest::newRow("no English title")
            << "title0"
            << "  " << 0 << true << "please_fill_up_your_coupon_title";
        QTest::newRow("the other title may stay empty") << "title1"
                                                        << "" << 0 << true << "";
        // Here the form has a single Portuguese title, left empty. Only a configured "en" language
        // makes a title compulsory.
        QTest::newRow("no en language: no title needed") << "title0"
                                                         << "" << 0 << false << "";
        QTest::newRow("no code") << "code"
                                 << " " << 0 << true << "please_fill_up_your_coupon_code";
        QTest::newRow("no start") << "start"
                                  << "" << 0 << true << "please_select_your_coupon_start_date";
        QTest::newRow("no expiry") << "expire"
                                   << "" << 0 << true << "please_select_your_coupon_expire_date";
        QTest::newRow("no discount") << "discount"
                                     << "" << 0 << true << "please_fill_up_your_coupon_discount";
        // With the next row this pins the boundary: 100 is the highest limit allowed and 101 the
        // first refused.
        QTest::newRow("limit 100 passes") << "limit"
                                          << "100" << 0 << true << "";
        QTest::newRow("limit 101 refused")
            << "limit"
            << "101" << 0 << true << "limit_for_same_user_cant_be_more_then_100";
        QTest::newRow("free delivery: no discount needed") << "discount"
                                                           << "" << 1 << true << "";
        // The 500 would fail for the default type, where even 101 does; free delivery skips that
        // check.
        QTest::newRow("free delivery: no limit check") << "limit"
                                                       << "500" << 1 << true << "";
        QTest::newRow("free delivery still needs a code")
            << "code"
            << "" << 1 << true << "please_fill_up_your_coupon_code";
    }
    void theChecksInOrder() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, couponType);
        QFETCH(bool, withEnglish);
        QFETCH(QString, error);
        CouponFormInput in = filled();
        in.couponTypeIndex = couponType;
        // The field name picks the member to change. The empty name of the first row matches none
        // of these lines, so that form stays as filled() made it.
        if (field == "title0") in.titles[0] = value;
        if (field == "title1") in.titles[1] = value;
        if (field == "code") in.code = value;
        if (field == "start") in.startDate = value;
        if (field == "expire") in.expireDate = value;
        if (field == "discount") in.discount = value;
        if (field == "limit") in.limit = value;
        const QList<Language> languages =
            withEnglish ? enAndPt : QList<Language>{language("pt-BR", "Português")};
        // Runs after the assignments above and replaces the titles, so that there is one title for
        // the one language left.
        if (!withEnglish) in.titles = {value};
        // No error comes back as an empty optional, which value_or turns into the empty text that
        // passing rows expect.
        QCOMPARE(couponFormError(in, languages).value_or(QString()), error);
    }

    // Covers two rules at once: the English title is sent without its outer blanks, and the empty
    // Portuguese title is sent with the English text instead of being left out. The comparison is
    // of the exact text, so key order and the null id count as well.
    void theTitlesSentPerLanguage() {
        CouponFormInput in = filled();
        in.titles = {QStringLiteral(" Christmas "), QString()};
        QCOMPARE(
            couponTranslationsText(in, enAndPt),
            QStringLiteral(R"([{"id":null,"locale":"en","key":"title","value":"Christmas"},)"
                           R"({"id":null,"locale":"pt-BR","key":"title","value":"Christmas"}])"));
    }

    // The first four columns go into the form and the sent ones are read from the save body.
    // Numbers are compared as text. An empty sentLimit means empty text, not 0.
    void theValuesASaveSends_data() {
        QTest::addColumn<int>("couponType");
        QTest::addColumn<int>("discountType");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("sentType");
        QTest::addColumn<QString>("sentDiscountType");
        QTest::addColumn<QString>("sentDiscount");
        QTest::addColumn<QString>("sentMax");
        QTest::addColumn<QString>("sentLimit");
        QTest::newRow("percent") << 0 << 0 << "10"
                                 << "3"
                                 << "default"
                                 << "percent"
                                 << "10"
                                 << "25"
                                 << "3";
        // The form still holds 25 as maximum discount, but an amount discount sends 0 in its
        // place.
        QTest::newRow("amount: no maximum") << 0 << 1 << "15"
                                            << "3"
                                            << "default"
                                            << "amount"
                                            << "15"
                                            << "0"
                                            << "3";
        // An empty discount becomes "0" while an empty limit stays empty. The maximum of 25 goes
        // out unchanged, because the discount type is still percent.
        QTest::newRow("free delivery, empty discount and limit") << 1 << 0 << ""
                                                                 << ""
                                                                 << "free_delivery"
                                                                 << "percent"
                                                                 << "0"
                                                                 << "25"
                                                                 << "";
    }
    void theValuesASaveSends() {
        QFETCH(int, couponType);
        QFETCH(int, discountType);
        QFETCH(QString, discount);
        QFETCH(QString, limit);
        CouponFormInput in = filled();
        in.couponTypeIndex = couponType;
        in.discountTypeIndex = discountType;
        in.discount = discount;
        in.limit = limit;
        // A row has to pass the checks first, as the body is only of interest for a form that
        // could be saved.
        QVERIFY(!couponFormError(in, enAndPt));
        const Json body = couponSaveBody(couponSaveFields(in, enAndPt), std::nullopt);
        QTEST(json::toQString(body["coupon_type"]), "sentType");
        QTEST(json::toQString(body["discount_type"]), "sentDiscountType");
        QTEST(json::toQString(body["discount"]), "sentDiscount");
        QTEST(json::toQString(body["max_discount"]), "sentMax");
        QTEST(json::toQString(body["limit"]), "sentLimit");
    }

    void theTitlesOfACouponOpenedForEditing() {
        CouponBodyModel stored;
        // Stored in another order than the configured languages, with a second English title
        // and a text that is not a title.
        stored.translations = QList<Translation>{translation("pt-BR", "title", "Natal"),
                                                 translation("en", "title", "Xmas"),
                                                 translation("en", "description", "Not a title"),
                                                 translation("en", "title", "Christmas")};
        // The result follows the order of the languages, not of the stored translations. Of the
        // two English titles the later one wins, "Christmas" over "Xmas", and the description is
        // left out because its key is not "title".
        QCOMPARE(couponTitlesForEdit(stored, enAndPt),
                 (QStringList{QStringLiteral("Christmas"), QStringLiteral("Natal")}));
        const QList<Language> three{language("es", "Español"), language("en", "English"),
                                    language("pt-BR", "Português")};
        // Spanish has no stored title and gets an empty one, which keeps the others at the
        // position of their language.
        QCOMPARE(couponTitlesForEdit(stored, three),
                 (QStringList{QString(), QStringLiteral("Christmas"), QStringLiteral("Natal")}));
        // A coupon without translations still yields one empty title per language, so the list
        // always matches the form's title fields.
        QCOMPARE(couponTitlesForEdit(CouponBodyModel(), enAndPt),
                 (QStringList{QString(), QString()}));
    }

    // The pieces are, in order, the figure, a blank, the percent sign and the "off" text. Joined,
    // they make the text that a card shows.
    void theDiscountTexts_data() {
        QTest::addColumn<CouponBodyModel>("coupon");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("cardBadge");
        QTest::addColumn<QString>("dialogBadge");
        // The blank piece and the blank inside " %" add up, and nothing separates the sign from
        // the next word: "10  %de desconto".
        QTest::newRow("10 percent: two blanks before the sign")
            << coupon("default", "percent", 10) << QStringList{"10", " ", " %", "de desconto"}
            << "%"
            << " %";
        // The expected figure comes from the price converter, so this row does not depend on how
        // prices are formatted.
        QTest::newRow("an amount of 15")
            << coupon("default", "amount", 15)
            << QStringList{PriceConverter::convertPrice(15.0), " ", "", "de desconto"} << "$"
            << " $";
        // Free delivery replaces the figure and drops the sign and the "off" text, but the blank
        // remains. The card's badge is "$" even though the discount type is percent, while the
        // dialog's badge is empty.
        QTest::newRow("free delivery") << coupon("free_delivery", "percent", 0)
                                       << QStringList{"Entrega grátis", " ", "", ""} << "$"
                                       << "";
        QTest::newRow("free delivery of an amount")
            << coupon("free_delivery", "amount", 0) << QStringList{"Entrega grátis", " ", "", ""}
            << "$"
            << "";
    }
    void theDiscountTexts() {
        QFETCH(CouponBodyModel, coupon);
        QFETCH(QStringList, pieces);
        const CouponDiscountText text = couponDiscountText(coupon);
        QCOMPARE((QStringList{text.figure, text.blank, text.percent, text.off}), pieces);
        // joined() must add no separator of its own.
        QCOMPARE(text.joined(), pieces.join(QString()));
        QTEST(couponCardBadge(coupon), "cardBadge");
        QTEST(couponDialogBadge(coupon), "dialogBadge");
    }
};

}  // namespace CouponFormRulesTest

// These rules need no widgets, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(CouponFormRulesTest::TestCouponFormRules)
#include "tst_coupon_form_rules.moc"
