/*
 * Builds a tinted frame with an icon beside a wrapping text; the colour reaches the frame and the
 * icon, while the text takes its colour from the theme role.
 */
#include "features/table/widgets/floor_info_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "features/table/widgets/floor_colours.h"
#include "features/table/widgets/floor_glyph.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

QFrame* floorInfoBox(const QString& text, quint32 colour, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("infoBox"));
    // The selector matches the object name set above, so the tint and rounded corners stay on the
    // frame and do not cascade to its labels.
    box->setStyleSheet(QStringLiteral("#infoBox { background: %1; border-radius: 8px; }")
                           .arg(FloorColours::tint(colour, 30)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(floorGlyph(MaterialIcons::infoOutline, colour, 18, box), 0, Qt::AlignTop);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("infoBoxText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(robotoRegular(13));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    row->addWidget(label, 1);
    return box;
}
