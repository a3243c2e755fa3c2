/*
 * Lays out a leading icon, an empty content layout and a trailing icon in one row; callers fill
 * the middle through contentLayout().
 */
#include "common/widgets/picker_row_frame.h"

#include <QHBoxLayout>
#include <QLabel>

#include "theme/app_fonts.h"

PickerRowFrame::PickerRowFrame(const QString& icon, const QString& trailingIcon, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pickerRow"));
    setProperty("themeRole", QStringLiteral("pickerRow"));
    // A QWidget subclass without paint code of its own needs this attribute to show a style
    // sheet's background and border.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(0);
    auto* leading = new QLabel(icon, this);
    leading->setObjectName(QStringLiteral("pickerLeadingIcon"));
    leading->setProperty("themeRole", QStringLiteral("disabledText"));
    leading->setFont(AppFonts::iconFont(20));
    row->addWidget(leading, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    _content = new QHBoxLayout;
    _content->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the content the width the icons leave. The row owns this layout, so
    // callers must not delete it.
    row->addLayout(_content, 1);
    auto* trailing = new QLabel(trailingIcon, this);
    trailing->setObjectName(QStringLiteral("pickerTrailingIcon"));
    trailing->setProperty("themeRole", QStringLiteral("disabledText"));
    trailing->setFont(AppFonts::iconFont(20));
    row->addWidget(trailing, 0, Qt::AlignVCenter);
}

PickerRowFrame::~PickerRowFrame() = default;
