/*
 * Lays out a picture, a title and a chevron in one row and treats the whole card as a button,
 * handing a left click to the callback it was built with.
 */
#include "features/reports/widgets/sub_menu_card_widget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "common/widgets/asset_picture.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/themed_label.h"
#include "theme/material_icons.h"

SubMenuCardWidget::SubMenuCardWidget(const QString& title, const QString& image,
                                     std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 12, 16);
    row->setSpacing(12);
    QLabel* picture = assetPicture(image, MaterialIcons::receiptLong, "primaryText", 30, this);
    picture->setObjectName(QStringLiteral("subMenuPicture"));
    row->addWidget(picture);
    _title = themedLabel(title, {"bodyText", 14, QFont::Medium, TextWrap::words}, this,
                         QStringLiteral("subMenuTitle"));
    // Two lines at most; a longer title is cut at the second.
    _title->setMaximumHeight(2 * QFontMetrics(_title->font()).lineSpacing());
    // The title takes the spare width, which pushes the chevron to the right end.
    row->addWidget(_title, 1);
    row->addWidget(glyphLabel(MaterialIcons::chevronRight, "disabledText", 24, this));
}

SubMenuCardWidget::~SubMenuCardWidget() = default;

void SubMenuCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The release counts when it is the left button's and still lies inside the card, so dragging
    // out before letting go cancels the tap. An empty callback is skipped, as calling an empty
    // std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
    QFrame::mouseReleaseEvent(event);
}
