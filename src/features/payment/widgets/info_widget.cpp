/*
 * Lays out an icon, a title and a value in one row, once, in the constructor; later changes to the
 * value go through its label.
 */
#include "features/payment/widgets/info_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/widgets/asset_picture.h"
#include "common/widgets/themed_label.h"

InfoWidget::InfoWidget(const QString& icon, const QString& glyph, const QString& title,
                       const QString& value, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    QLabel* picture = assetPicture(icon, glyph, "disabledText", 20, this);
    picture->setObjectName(QStringLiteral("infoIcon"));
    // Icon and title are aligned to the top so that they stay beside the first line when the value
    // wraps over several.
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(themedLabel(title + QStringLiteral(":"), {"disabledText", 14}, this,
                               QStringLiteral("infoTitle")),
                   0, Qt::AlignTop);
    _value = themedLabel(value, {"bodyText", 14, QFont::Medium, TextWrap::words}, this,
                         QStringLiteral("infoValue"));
    // The value alone has a stretch factor, so it takes the width left over.
    row->addWidget(_value, 1);
}

InfoWidget::~InfoWidget() = default;
