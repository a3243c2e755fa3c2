/*
 * Words a coupon's discount for the list card and the dialog. Free delivery outranks the discount
 * type throughout, so a free-delivery coupon whose type is percent still shows no percent sign.
 */
#include "features/coupon/helpers/coupon_texts.h"

#include "features/coupon/domain/models/coupon_body_model.h"
#include "helper/text/price_converter.h"
#include "util/messages.h"

CouponDiscountText couponDiscountText(const CouponBodyModel& coupon) {
    CouponDiscountText text;
    // A missing discount counts as 0. For a percentage of 15 the figure is "15" and the sign sits
    // in its own part, while an amount of 15 goes through the price converter.
    const qint64 discount = coupon.discount.value_or(0);
    if (coupon.isFreeDelivery())
        text.figure = Messages::text(QStringLiteral("free_delivery"));
    else if (coupon.isPercent())
        text.figure = QString::number(discount);
    else
        text.figure = PriceConverter::convertPrice(double(discount));
    text.blank = QStringLiteral(" ");
    if (coupon.isPercent() && !coupon.isFreeDelivery()) text.percent = QStringLiteral(" %");
    if (!coupon.isFreeDelivery()) text.off = Messages::text(QStringLiteral("off"));
    return text;
}

QString couponCardBadge(const CouponBodyModel& coupon) {
    return coupon.isPercent() && !coupon.isFreeDelivery() ? QStringLiteral("%")
                                                          : QStringLiteral("$");
}

QString couponDialogBadge(const CouponBodyModel& coupon) {
    if (coupon.isFreeDelivery()) return QString();
    return coupon.isPercent() ? QStringLiteral(" %") : QStringLiteral(" $");
}
