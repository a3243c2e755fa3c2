#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/models/language.h"
#include "features/coupon/helpers/coupon_save_body.h"

struct CouponBodyModel;

// What the coupon form holds when it is saved: one title per configured language, in the
// languages' order, and the other fields as typed.
struct CouponFormInput final {
    QStringList titles;
    QString code;
    QString limit;
    QString minPurchase;
    QString startDate;
    QString expireDate;
    QString discount;
    QString maxDiscount;
    // 0 "default", 1 "free_delivery"; 0 "percent", 1 "amount".
    int couponTypeIndex = 0;
    int discountTypeIndex = 0;
};

// The language-table key of the first check the form fails, none when it may be saved. Fields
// are read without their leading and trailing blanks. A title is needed only where "en" is one
// of the configured languages; a free-delivery coupon needs no discount and has no limit check.
std::optional<QString> couponFormError(const CouponFormInput& input,
                                       const QList<Language>& languages);

// The titles as one JSON text: a translation per configured language, the first language's title
// standing in for an empty one.
QString couponTranslationsText(const CouponFormInput& input, const QList<Language>& languages);

// The values a save sends: "0" as the maximum discount of an amount discount.
CouponSaveFields couponSaveFields(const CouponFormInput& input, const QList<Language>& languages);

// The title fields of a coupon opened for editing, one per configured language: the value of the
// coupon's last "title" translation under that language's locale, empty without one. Paired by
// locale, so translations stored in another order land under their own language.
QStringList couponTitlesForEdit(const CouponBodyModel& coupon, const QList<Language>& languages);
