/*
 * Turns a review and the reply permission into language keys and display strings for the review
 * card and the reply screen. The functions keep no state, and missing optional values become false
 * or empty text instead of errors.
 */
#include "features/review/helpers/review_reply_texts.h"

#include "common/models/config_model.h"
#include "helper/text/date_converter_helper.h"

namespace ReviewReplyTexts {

bool repliesAllowed(const ConfigModel* config) {
    return config && config->restaurantReviewReply.value_or(false);
}

bool opensInWriteMode(const ReviewModel& review) {
    // Only the presence of a reply counts: one that is present but empty still opens in view mode.
    return !review.reply.has_value();
}

QString cardButtonKey(const ReviewModel& review, bool allowed) {
    // The permission is tested first, so an existing reply does not change the key when replies
    // are off.
    if (!allowed) return QStringLiteral("view");
    return opensInWriteMode(review) ? QStringLiteral("give_reply") : QStringLiteral("view_reply");
}

QString titleKey(bool isGiveReply, bool allowed) {
    if (!allowed) return QStringLiteral("review");
    return isGiveReply ? QStringLiteral("review_reply") : QStringLiteral("update_reply");
}

QString buttonKey(bool isGiveReply) {
    return isGiveReply ? QStringLiteral("send_reply") : QStringLiteral("update_review");
}

QString foodImageUrl(const ReviewModel& review, const ConfigModel* config) {
    QString base;
    // Without a configured base the result still has its slash: food image "a.png" gives "/a.png".
    if (config && config->baseUrls && config->baseUrls->productImageUrl)
        base = *config->baseUrls->productImageUrl;
    return base + QLatin1Char('/') + review.foodImage.value_or(QString());
}

QString orderId(const ReviewModel& review) {
    return review.orderId ? QString::number(*review.orderId) : QString();
}

QString createdAt(const ReviewModel& review) {
    if (!review.createdAt) return {};
    return DateConverter::isoStringToLocalDateTimeOnly(*review.createdAt);
}

}  // namespace ReviewReplyTexts
