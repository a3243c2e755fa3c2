/*
 * Builds the dialog that asks whether to abandon a payment and carries out the answer. The
 * constructor stacks picture, question and button in one column, and a click on the button runs
 * cancelPayment, which is static and acts on the navigation stack alone.
 */
#include "features/business/widgets/fund_payment_dialog_widget.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"
#include "util/messages.h"

FundPaymentDialogWidget::FundPaymentDialogWidget(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("fundPaymentDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setFixedWidth(dialogWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("fundPaymentImage"));
    image->setAlignment(Qt::AlignCenter);
    const QPixmap warning(AppAssets::path(warningImageAsset));
    // A picture that fails to load leaves its label empty, and the question and button still work.
    // Scaling fits the picture into a 70 by 70 square without distorting it: 140 by 100 becomes 70
    // by 50.
    if (!warning.isNull())
        image->setPixmap(
            warning.scaled(imageSize, imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(image);

    auto* question =
        new QLabel(Messages::text(QStringLiteral("do_you_want_to_cancel_this_payment")), this);
    question->setObjectName(QStringLiteral("fundPaymentQuestion"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    question->setFont(robotoMedium(16));
    question->setProperty("themeRole", QStringLiteral("error"));
    column->addWidget(question);

    auto* button = new QPushButton(Messages::text(QStringLiteral("cancel_payment")), this);
    button->setObjectName(QStringLiteral("cancelPaymentButton"));
    button->setFont(robotoBold(16));
    button->setMinimumHeight(45);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("themeRole", QStringLiteral("primaryButton"));
    connect(button, &QPushButton::clicked, this, &FundPaymentDialogWidget::cancelPayment);
    column->addWidget(button);
}

FundPaymentDialogWidget::~FundPaymentDialogWidget() = default;

void FundPaymentDialogWidget::cancelPayment() {
    // The dialog lies above the payment page, so the first step back closes it and the second
    // leaves the page. With no dialog open only one step is taken.
    if (Navigation::isDialogOpen()) Navigation::back();
    Navigation::back();
}
