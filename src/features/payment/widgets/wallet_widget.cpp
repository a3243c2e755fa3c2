/*
 * Builds a balance card once, in its constructor: a soft shadow, a money figure and its caption,
 * placed in a column or a row as the layout asks. No pointer to the labels is kept and there is no
 * setter, so showing a new balance means building a new card.
 */
#include "features/payment/widgets/wallet_widget.h"

#include <QBoxLayout>
#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QLabel>

#include "common/widgets/themed_label.h"
#include "helper/text/price_converter.h"

WalletWidget::WalletWidget(const QString& title, double amount, Layout layout, QWidget* parent)
    : QFrame(parent) {
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 30));
    setGraphicsEffect(shadow);

    QLabel* amountLabel =
        themedLabel(PriceConverter::convertPrice(amount), {"primaryText", 17, QFont::Bold}, this,
                    QStringLiteral("walletAmount"));
    QLabel* label = themedLabel(title, {"disabledText", 13, QFont::Normal, TextWrap::words}, this,
                                QStringLiteral("walletLabel"));
    if (layout == Layout::stacked) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 20, 16, 20);
        column->setSpacing(6);
        column->addWidget(amountLabel, 0, Qt::AlignHCenter);
        // Centres the wrapped lines inside the label, which fills the column's width; the amount
        // is centred by its layout cell instead.
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(10);
        row->addWidget(amountLabel);
        // The stretch of 1 hands the label the width the amount leaves.
        row->addWidget(label, 1);
    }
}

WalletWidget::~WalletWidget() = default;
