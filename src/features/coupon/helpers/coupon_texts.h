#pragma once

#include <QString>

struct CouponBodyModel;

// A coupon's discount as the list card and the dialog write it, in bold, left to right: the
// figure (the free-delivery text, the percentage, or the amount as a price), a blank, " %" for a
// percentage, and the "off" text except for free delivery.
struct CouponDiscountText final {
    QString figure;
    QString blank;
    QString percent;
    QString off;

    QString joined() const { return figure + blank + percent + off; }
};

CouponDiscountText couponDiscountText(const CouponBodyModel& coupon);
// On the list card's coupon picture: "%" for a percentage discount, "$" for anything else, free
// delivery included.
QString couponCardBadge(const CouponBodyModel& coupon);
// On the dialog's picture: " %" for a percentage, " $" for another discount, nothing for free
// delivery.
QString couponDialogBadge(const CouponBodyModel& coupon);
