/*
 * Builds a warning panel in one of two forms, fixed at construction by the block flag. The plain
 * form is an icon, a heading and a message; the block form adds a link label. Clicks on that label
 * arrive through this widget's event filter, which runs the callback handed to the constructor.
 */
#include "features/payment/widgets/wallet_attention_alert_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/messages.h"

WalletAttentionAlertWidget::WalletAttentionAlertWidget(bool isOverFlowBlockWarning,
                                                       std::function<void()> onPayTheDue,
                                                       QWidget* parent)
    : QFrame(parent), _onPayTheDue(std::move(onPayTheDue)) {
    setObjectName(QStringLiteral("walletAttentionAlert"));
    setProperty("themeRole", QStringLiteral("walletAlert"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    const QPixmap icon(AppAssets::path(iconAsset));
    QLabel* mark = nullptr;
    // A pixmap that could not be loaded is null; a glyph of the same nominal size then takes its
    // place, so the heading keeps a mark.
    if (icon.isNull()) {
        mark = glyphLabel(MaterialIcons::warning, "error", 20, this);
    } else {
        mark = new QLabel(this);
        // The proportions are kept, so a 40 by 20 image becomes 20 by 10 rather than a stretched
        // square.
        mark->setPixmap(icon.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    mark->setObjectName(QStringLiteral("attentionIcon"));
    heading->addWidget(mark);
    heading->addWidget(themedLabel(Messages::text(QStringLiteral("attention_please")),
                                   {"bodyText", 15, QFont::Bold}, this,
                                   QStringLiteral("attentionTitle")));
    heading->addStretch(1);
    column->addLayout(heading);

    const QString message =
        Messages::text(isOverFlowBlockWarning ? QStringLiteral("over_flow_block_warning_message")
                                              : QStringLiteral("over_flow_warning_message"));
    auto* body = new QHBoxLayout;
    // With no spacing in the layout, the gap before the link comes from the two blanks added to
    // the block message.
    body->setSpacing(0);
    QLabel* text = themedLabel(isOverFlowBlockWarning ? message + QStringLiteral("  ") : message,
                               {"bodyText", 13, QFont::Normal, TextWrap::words}, this,
                               QStringLiteral("attentionMessage"));
    body->addWidget(text, 1);
    // In the plain form _link stays null, so callers of link() must allow for that.
    if (isOverFlowBlockWarning) {
        _link =
            themedLabel(Messages::text(QStringLiteral("pay_the_due")),
                        {"walletLink", 13, QFont::Medium}, this, QStringLiteral("payTheDueLink"));
        _link->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so its mouse events are watched instead.
        _link->installEventFilter(this);
        // Bottom alignment puts the link level with the last line of a message that wraps.
        body->addWidget(_link, 0, Qt::AlignBottom);
    }
    column->addLayout(body);
}

WalletAttentionAlertWidget::~WalletAttentionAlertWidget() = default;

bool WalletAttentionAlertWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _link && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // An empty callback is allowed and does nothing. Releases of the other buttons do not run
        // it, yet they are consumed as well.
        if (mouse->button() == Qt::LeftButton && _onPayTheDue) _onPayTheDue();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
