/*
 * Turns a review into the texts of one row, in either a product or a customer form. Picture
 * addresses are put together from the base URLs of the current server configuration, and absent
 * fields fall back to empty texts or the "customer_not_found" message.
 */
#include "features/restaurant/helpers/review_row_texts.h"

#include "common/models/config_model.h"
#include "interface/server_config.h"
#include "util/messages.h"

namespace {

// The pointer to member lets one null-checked lookup serve both the product and the customer base.
QString imageBase(std::optional<QString> BaseUrls::*base) {
    const ConfigModel* config = ServerConfig::current();
    if (!config || !config->baseUrls) return QString();
    return ((*config->baseUrls).*base).value_or(QString());
}

}  // namespace

ReviewRowTexts ReviewRowTexts::of(const ReviewModel& review, bool productForm) {
    ReviewRowTexts row;
    row.comment = review.comment.value_or(QString());
    // The conversion cuts a fraction instead of rounding, so 4.7 would give 4 stars.
    row.stars = int(review.rating.value_or(0));
    const QString notFound = Messages::text(QStringLiteral("customer_not_found"));
    if (productForm) {
        row.picture = imageBase(&BaseUrls::productImageUrl) + QLatin1Char('/') +
                      review.foodImage.value_or(QString());
        row.name = review.foodName.value_or(QString());
        // Only this form sets the second line; the customer form leaves it absent.
        row.secondLine = review.customerName.value_or(notFound);
        return row;
    }
    const std::optional<Customer>& customer = review.customer;
    row.picture = imageBase(&BaseUrls::customerImageUrl) + QLatin1Char('/') +
                  (customer ? customer->image.value_or(QString()) : QString());
    if (customer) {
        row.name = customer->fName.value_or(QString()) + QLatin1Char(' ') +
                   customer->lName.value_or(QString());
    } else {
        row.name = notFound;
        row.nameMissing = true;
    }
    return row;
}
