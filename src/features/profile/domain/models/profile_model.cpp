/*
 * Converts the owner's profile, with its nested restaurants, between JSON and a struct, and picks
 * the restaurant that the rest of the program works on. Reading and writing are separate field
 * lists that share their key spellings, so a new field has to be added to each list that should
 * carry it. Fields stay optional throughout, which keeps an absent figure distinct from a zero.
 */
#include "features/profile/domain/models/profile_model.h"

#include "util/json.h"
#include "util/json_reader.h"

using json::orNull;

ProfileModel ProfileModel::fromJson(const Json& json) {
    // Checked first, so that a value that is not an object is rejected before any field is looked
    // up.
    json::requireObject(json, "profile");
    const JsonReader r(json);
    ProfileModel p;
    p.id = r.integer("id");
    p.fName = r.text("f_name");
    p.lName = r.text("l_name");
    p.phone = r.text("phone");
    p.email = r.text("email");
    p.createdAt = r.text("created_at");
    p.updatedAt = r.text("updated_at");
    p.bankName = r.text("bank_name");
    p.branch = r.text("branch");
    p.holderName = r.text("holder_name");
    p.accountNo = r.text("account_no");
    p.image = r.text("image");
    // Counts are read as integers, while the money figures further down are read as floating-point
    // numbers.
    p.orderCount = r.integer("order_count");
    p.todaysOrderCount = r.integer("todays_order_count");
    p.thisWeekOrderCount = r.integer("this_week_order_count");
    p.thisMonthOrderCount = r.integer("this_month_order_count");
    p.memberSinceDays = r.integer("member_since_days");
    p.cashInHands = r.number("cash_in_hands");
    p.balance = r.number("balance");
    p.totalEarning = r.number("total_earning");
    p.todaysEarning = r.number("todays_earning");
    p.thisWeekEarning = r.number("this_week_earning");
    p.thisMonthEarning = r.number("this_month_earning");
    // Each element becomes a full Restaurant, and their order matters because currentRestaurant
    // takes the first.
    p.restaurants = r.records<Restaurant>("restaurants");
    p.translations = r.records<Translation>("translations");
    p.withdrawAbleBalance = r.number("withdraw_able_balance");
    // The capitals belong to the key and toJson repeats them; JSON keys are case-sensitive, so a
    // lower-case spelling would not find the value.
    p.payableBalance = r.number("Payable_Balance");
    p.pendingWithdraw = r.number("pending_withdraw");
    p.totalWithdrawn = r.number("total_withdrawn");
    p.dynamicBalance = r.number("dynamic_balance");
    p.adjustAble = r.boolean("adjust_able");
    p.overFlowWarning = r.boolean("over_flow_warning");
    p.overFlowBlockWarning = r.boolean("over_flow_block_warning");
    p.showPayNowButton = r.boolean("show_pay_now_button");
    p.dynamicBalanceType = r.text("dynamic_balance_type");
    // Held as plain text; the profile controller turns it into a colour after a load.
    p.themeColor = r.text("theme_color");
    return p;
}

Json ProfileModel::toJson() const {
    Json out = Json::object();
    out["id"] = orNull(id);
    out["f_name"] = orNull(fName);
    out["l_name"] = orNull(lName);
    out["phone"] = orNull(phone);
    out["email"] = orNull(email);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["bank_name"] = orNull(bankName);
    out["branch"] = orNull(branch);
    out["holder_name"] = orNull(holderName);
    out["account_no"] = orNull(accountNo);
    out["image"] = orNull(image);
    out["order_count"] = orNull(orderCount);
    out["todays_order_count"] = orNull(todaysOrderCount);
    out["this_week_order_count"] = orNull(thisWeekOrderCount);
    out["this_month_order_count"] = orNull(thisMonthOrderCount);
    out["member_since_days"] = orNull(memberSinceDays);
    out["cash_in_hands"] = orNull(cashInHands);
    out["balance"] = orNull(balance);
    out["total_earning"] = orNull(totalEarning);
    out["todays_earning"] = orNull(todaysEarning);
    out["this_week_earning"] = orNull(thisWeekEarning);
    out["this_month_earning"] = orNull(thisMonthEarning);
    // The key is left out when no list was held, but an empty list is still written as an empty
    // array. The scalar fields around it are written as null when absent.
    if (restaurants) out["restaurants"] = json::list(*restaurants);
    out["withdraw_able_balance"] = orNull(withdrawAbleBalance);
    out["Payable_Balance"] = orNull(payableBalance);
    out["pending_withdraw"] = orNull(pendingWithdraw);
    out["total_withdrawn"] = orNull(totalWithdrawn);
    out["dynamic_balance"] = orNull(dynamicBalance);
    out["adjust_able"] = orNull(adjustAble);
    out["over_flow_warning"] = orNull(overFlowWarning);
    out["over_flow_block_warning"] = orNull(overFlowBlockWarning);
    out["show_pay_now_button"] = orNull(showPayNowButton);
    out["dynamic_balance_type"] = orNull(dynamicBalanceType);
    return out;
}

std::optional<Restaurant> ProfileModel::currentRestaurant() const {
    // Covers both a missing list and an empty one, since first() requires at least one element.
    if (!restaurants || restaurants->isEmpty()) return std::nullopt;
    // Returns a copy, so changing the result does not alter the profile. With restaurants A and B
    // in the list, the answer is A.
    return restaurants->first();
}
