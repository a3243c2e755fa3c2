/*
 * Builds one card from a review, once, in the constructor: a header with order and date, a middle
 * row with picture, name and button, and a footer with the reviewer. There is no way to update it,
 * so a changed review needs a new card. ReviewReplyTexts supplies the order number, the date text
 * and the key that decides both the button's label and its look. The child widgets belong to the
 * card through Qt's parent chain; the button alone is also kept as a member, for button().
 */
#include "features/review/widgets/review_card_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/themed_label.h"
#include "features/review/helpers/review_reply_texts.h"
#include "util/messages.h"

namespace {

constexpr int reviewImageSide = 60;

QWidget* reviewCardHeader(const ReviewModel& review, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The row has no spacing, so the blanks inside " # " are what separates the caption from the
    // bold number.
    row->addWidget(themedLabel(Messages::text(QStringLiteral("order")) + QStringLiteral(" # "),
                               {"bodyText", 14}, header));
    row->addWidget(themedLabel(ReviewReplyTexts::orderId(review), {"bodyText", 14, QFont::Bold},
                               header, QStringLiteral("reviewOrderId")));
    row->addStretch(1);
    const QString date = ReviewReplyTexts::createdAt(review);
    // An empty date text adds no label at all; the stretch before it keeps the order number at the
    // left either way.
    if (!date.isEmpty())
        row->addWidget(
            themedLabel(date, {"secondaryText", 12}, header, QStringLiteral("reviewDate")));
    return header;
}

QWidget* reviewCardFooter(const ReviewModel& review, QWidget* parent) {
    auto* footer = new QWidget(parent);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(
        themedLabel(Messages::text(QStringLiteral("reviewer")), {"secondaryText", 13}, footer));
    // A missing name or phone gives an empty label rather than none, so both can still be found by
    // their object names.
    row->addWidget(themedLabel(review.customerName.value_or(QString()),
                               {"bodyText", 13, QFont::Bold}, footer,
                               QStringLiteral("reviewCustomerName")));
    row->addStretch(1);
    row->addWidget(themedLabel(review.customerPhone.value_or(QString()), {"secondaryText", 13},
                               footer, QStringLiteral("reviewCustomerPhone")));
    return footer;
}

}  // namespace

ReviewCardWidget::ReviewCardWidget(const ReviewModel& review, const QString& imageUrl, bool allowed,
                                   std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent) {
    // A review with id 42 is named "reviewCard_42"; one without an id becomes "reviewCard_0".
    setObjectName(QStringLiteral("reviewCard_") + QString::number(review.id.value_or(0)));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(reviewCardHeader(review, this));

    auto* middle = new QWidget(this);
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* image = new CustomImageWidget(imageUrl, reviewImageSide, reviewImageSide, BoxFit::cover,
                                        CustomImageWidget::defaultPlaceholder, middle);
    image->setObjectName(QStringLiteral("reviewFoodImage"));
    row->addWidget(image);
    QLabel* food = themedLabel(review.foodName.value_or(QString()), {"bodyText", 14, QFont::Medium},
                               middle, QStringLiteral("reviewFoodName"));
    food->setMinimumWidth(40);
    // Ignored drops the label's size hint, so a long product name cannot widen the card. The label
    // takes the width that picture and button leave, through its stretch of 1, and is not squeezed
    // below 40.
    food->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(food, 1);
    // This one key drives the rest of the row: the label through Messages::text, the reply style
    // below and the "textKey" property. A new key from cardButtonKey gets the ordinary button look
    // unless it is handled here.
    const QString key = ReviewReplyTexts::cardButtonKey(review, allowed);
    CustomButtonWidget::Options options;
    options.width = 110;
    options.height = 35;
    options.fontSize = 13;
    options.isViewReply = key == QStringLiteral("view_reply");
    // The lighter form: the reply's blue on a pale wash of it, not on the accent.
    if (options.isViewReply) {
        QColor wash = CustomButtonWidget::viewReplyColor;
        // Alpha runs from 0 to 255, so 38 is about 15 percent opaque and the card shows through.
        wash.setAlpha(38);
        options.color = wash;
    }
    // The action is moved into the button, so onOpen must not be used after this line.
    _button = new CustomButtonWidget(Messages::text(key), std::move(onOpen), options, middle);
    _button->setObjectName(QStringLiteral("reviewOpenButton"));
    // Keeps the untranslated key readable on the button, whatever language its label is in.
    _button->setProperty("textKey", key);
    row->addWidget(_button);
    column->addWidget(middle);
    column->addWidget(reviewCardFooter(review, this));
}

ReviewCardWidget::~ReviewCardWidget() = default;
