/*
 * Shows a value in bold over its caption, centred in a card 100 high that stretches only in width;
 * both texts live in the two labels, and the getters read them back from there.
 */
#include "features/profile/widgets/profile_card_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

ProfileCardWidget::ProfileCardWidget(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("profileCard"));
    setProperty("themeRole", QStringLiteral("card"));
    // A QWidget subclass needs this attribute for a style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    // Equal stretches above and below keep the two lines together in the vertical middle.
    column->addStretch(1);
    _value = new QLabel(value, this);
    _value->setObjectName(QStringLiteral("profileCardValue"));
    _value->setFont(robotoBold(22));
    _value->setProperty("themeRole", QStringLiteral("primaryText"));
    _value->setAlignment(Qt::AlignCenter);
    column->addWidget(_value);
    _label = new QLabel(label, this);
    _label->setObjectName(QStringLiteral("profileCardLabel"));
    _label->setFont(robotoRegular(12));
    _label->setProperty("themeRole", QStringLiteral("disabledText"));
    _label->setAlignment(Qt::AlignCenter);
    column->addWidget(_label);
    column->addStretch(1);
}

ProfileCardWidget::~ProfileCardWidget() = default;

QString ProfileCardWidget::label() const {
    return _label->text();
}

QString ProfileCardWidget::value() const {
    return _value->text();
}
