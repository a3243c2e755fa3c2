#pragma once

#include <QString>

#include "features/restaurant/domain/models/review_model.h"

struct ConfigModel;

// What the review card and the reply screen say, by the review and by whether the platform lets
// the restaurant reply. The texts are keys of the language table.
namespace ReviewReplyTexts {

// The configuration's "restaurant_review_reply"; absent (or no configuration) is false.
bool repliesAllowed(const ConfigModel* config);
// The reply screen opens ready to write for a review without a reply.
bool opensInWriteMode(const ReviewModel& review);
// "give_reply", "view_reply" or, when replies are not allowed, "view".
QString cardButtonKey(const ReviewModel& review, bool allowed);
// "review_reply" (write), "update_reply" (view) or, when replies are not allowed, "review".
QString titleKey(bool isGiveReply, bool allowed);
// "send_reply" (write) or "update_review" (view).
QString buttonKey(bool isGiveReply);
// The product's picture: the configuration's product image base, "/" and the food image.
QString foodImageUrl(const ReviewModel& review, const ConfigModel* config);
// The order id after " # "; empty without one.
QString orderId(const ReviewModel& review);
// The creation time as the card writes it; empty without one.
QString createdAt(const ReviewModel& review);

}  // namespace ReviewReplyTexts
