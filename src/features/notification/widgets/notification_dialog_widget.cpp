/*
 * Builds the dialog that shows one notification: a close button on top, the picture in a tinted
 * box when the notification names one, then the centred title and description. The constructor
 * reads the model once and keeps no copy, so the dialog does not follow later changes to the
 * notification. open() wraps that constructor in a factory, hands it to the navigation and waits
 * for the view.
 */
#include "features/notification/widgets/notification_dialog_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "common/widgets/dialog_frame.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"

namespace {

// The object name and the themeRole property identify the label from outside. PlainText makes Qt
// show markup in a notification's text literally instead of rendering it.
QLabel* dialogText(const QString& text, const char* name, const char* role, const QFont& font,
                   QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

NotificationDialogWidget::NotificationDialogWidget(const NotificationModel& notification,
                                                   const QString& imageAddress, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("notificationDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    // The right margin is only 8 so that the close button sits near the edge; the inner layouts
    // add 12, which gives 8 + 12 = 20, the same as their left margin.
    column->setContentsMargins(0, 8, 8, 24);
    column->setSpacing(0);
    column->addWidget(DialogFrame::closeButton(this, "notificationDialogClose"), 0, Qt::AlignRight);
    // The model's own image field decides, not imageAddress: an absent and an empty image both
    // leave out the box and its spacing.
    if (!notification.image.value_or(QString()).isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("notificationDialogPictureBox"));
        box->setProperty("themeRole", QStringLiteral("tintedBox"));
        box->setAttribute(Qt::WA_StyledBackground, true);
        box->setFixedHeight(pictureHeight);
        auto* inBox = new QVBoxLayout(box);
        inBox->setContentsMargins(0, 0, 0, 0);
        auto* picture = new CustomImageWidget(imageAddress, std::nullopt, pictureHeight,
                                              BoxFit::contain, placeholder, box);
        picture->setObjectName(QStringLiteral("notificationDialogPicture"));
        inBox->addWidget(picture);
        auto* sides = new QHBoxLayout();
        sides->setContentsMargins(20, 0, 12, 0);
        sides->addWidget(box);
        column->addLayout(sides);
        column->addSpacing(20);
    }
    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(20, 0, 12, 0);
    texts->setSpacing(10);
    texts->addWidget(dialogText(notification.title.value_or(QString()), "notificationDialogTitle",
                                "primaryText", robotoMedium(18), this));
    texts->addWidget(dialogText(notification.description.value_or(QString()),
                                "notificationDialogDescription", "disabledText", robotoRegular(14),
                                this));
    column->addLayout(texts);
}

NotificationDialogWidget::~NotificationDialogWidget() = default;

// The width is always 500; only the height follows the content.
QSize NotificationDialogWidget::sizeHint() const {
    return {500, QWidget::sizeHint().height()};
}

QCoro::Task<> NotificationDialogWidget::open(NotificationModel notification, QString imageAddress) {
    // The factory captures copies, so the data stays valid for however long the factory is kept.
    ViewFactory factory = [notification, imageAddress] {
        return new NotificationDialogWidget(notification, imageAddress);
    };
    co_await Navigation::showView(ViewKind::dialog, factory);
}
