/*
 * Checks the coupon form, turns its input into the fields to save, and turns a stored coupon's
 * translations back into titles for editing. Titles are matched to languages by position, so the
 * input's titles and the language list must be in the same order throughout. Checking and
 * converting are separate: couponSaveFields does not validate, so couponFormError has to be asked
 * first.
 */
#include "features/coupon/helpers/coupon_form_rules.h"

#include "common/models/translation.h"
#include "features/coupon/domain/models/coupon_body_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A language without a title field counts as one with an empty title, so a short title list is not
// read past its end.
QString couponTitleAt(const CouponFormInput& input, qsizetype index) {
    return index < input.titles.size() ? input.titles.at(index).trimmed() : QString();
}

}  // namespace

// Returns the key of the first failed rule, or none when the form may be saved; the order of the
// tests decides which message the user sees.
std::optional<QString> couponFormError(const CouponFormInput& input,
                                       const QList<Language>& languages) {
    // Only the English title is required, and only if English is among the languages; the others
    // can be filled in by couponTranslationsText.
    for (qsizetype i = 0; i < languages.size(); ++i)
        if (languages.at(i).key == QStringLiteral("en") && couponTitleAt(input, i).isEmpty())
            return QStringLiteral("please_fill_up_your_coupon_title");
    if (input.code.trimmed().isEmpty()) return QStringLiteral("please_fill_up_your_coupon_code");
    if (input.startDate.trimmed().isEmpty())
        return QStringLiteral("please_select_your_coupon_start_date");
    if (input.expireDate.trimmed().isEmpty())
        return QStringLiteral("please_select_your_coupon_expire_date");
    // Free delivery passes at this point, so the discount and limit rules below apply to the other
    // coupon type only.
    if (input.couponTypeIndex == 1) return std::nullopt;
    if (input.discount.trimmed().isEmpty())
        return QStringLiteral("please_fill_up_your_coupon_discount");
    // The field takes digits and a point only; an empty limit is left to the back end.
    bool read = false;
    const double limit = input.limit.trimmed().toDouble(&read);
    // A limit of 100 passes and 101 is refused. Text that is not a number, the empty one included,
    // leaves read false and is let through.
    if (read && limit > 100) return QStringLiteral("limit_for_same_user_cant_be_more_then_100");
    return std::nullopt;
}

QString couponTranslationsText(const CouponFormInput& input, const QList<Language>& languages) {
    const QString first = couponTitleAt(input, 0);
    Json list = Json::array();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const QString title = couponTitleAt(input, i);
        Translation t;
        t.locale = languages.at(i).key.value_or(QString());
        t.key = QStringLiteral("title");
        // An empty title takes that of the first language: "Christmas" for the first and nothing
        // for the second saves "Christmas" for both. If the first is empty too, the value stays
        // empty.
        t.value = title.isEmpty() ? first : title;
        list.push_back(t.toJson());
    }
    // The list is sent as JSON text inside one field, not as a nested array.
    return json::toText(list);
}

CouponSaveFields couponSaveFields(const CouponFormInput& input, const QList<Language>& languages) {
    CouponSaveFields f;
    const bool amount = input.discountTypeIndex == 1;
    f.code = input.code.trimmed();
    f.couponType =
        input.couponTypeIndex == 1 ? QStringLiteral("free_delivery") : QStringLiteral("default");
    f.discount = input.discount.trimmed();
    f.discountType = amount ? QStringLiteral("amount") : QStringLiteral("percent");
    f.expireDate = input.expireDate.trimmed();
    f.limit = input.limit.trimmed();
    // A fixed amount is saved with a maximum of "0", whatever is still in the field from an
    // earlier percentage choice.
    f.maxDiscount = amount ? QStringLiteral("0") : input.maxDiscount.trimmed();
    f.minPurchase = input.minPurchase.trimmed();
    f.startDate = input.startDate.trimmed();
    f.translations = couponTranslationsText(input, languages);
    return f;
}

// Gives one title per language in the languages' order, which is the order the form's input is
// read back in.
QStringList couponTitlesForEdit(const CouponBodyModel& coupon, const QList<Language>& languages) {
    QStringList titles;
    titles.reserve(languages.size());
    for (const Language& language : languages) {
        QString title;
        // Without this test a language with no key would match a translation with no locale, as
        // two empty optionals compare equal.
        if (coupon.translations && language.key)
            for (const Translation& t : *coupon.translations)
                if (t.locale == language.key && t.key == QStringLiteral("title"))
                    title = t.value.value_or(QString());
        // Appended even when no translation was found, so that later titles keep their positions.
        titles.append(title);
    }
    return titles;
}
