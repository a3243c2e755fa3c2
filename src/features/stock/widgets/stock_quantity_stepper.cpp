/*
 * Lays out a minus button, a text field and a plus button, with the field's text as the only store
 * of the quantity. A click reads that text through value(), moves it by one and writes it back
 * through setValue, which holds the lower bound.
 */
#include "features/stock/widgets/stock_quantity_stepper.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <optional>

#include "common/widgets/line_edit_formatting.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/character_filter_formatter.h"

StockQuantityStepper::StockQuantityStepper(const QString& name, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Kept in named locals so the pointers from constData() stay valid while the buttons are
    // built.
    const QByteArray minusName = (name + QStringLiteral("Minus")).toLatin1();
    const QByteArray plusName = (name + QStringLiteral("Plus")).toLatin1();
    _minus = stockIconButton(MaterialIcons::remove, QStringLiteral("Diminuir"),
                             minusName.constData(), this, 40);
    row->addWidget(_minus);
    _edit = new QLineEdit(QStringLiteral("0"), this);
    _edit->setObjectName(name);
    _edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    _edit->setAlignment(Qt::AlignCenter);
    _edit->setFont(robotoBold(16));
    _edit->setMinimumHeight(40);
    _edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input hint above only asks a virtual keyboard for digits; it does not restrict what a
    // keyboard or a paste can enter, hence the filter.
    LineEditFormatting::attach(
        _edit, {std::make_shared<CharacterFilterFormatter>(QStringLiteral("[0-9]"))});
    row->addWidget(_edit, 1);
    _plus = stockIconButton(MaterialIcons::add, QStringLiteral("Aumentar"), plusName.constData(),
                            this, 40);
    row->addWidget(_plus);
    // At 0 the minus asks for -1 and setValue writes 0 again; from an empty field, which counts as
    // 0, the plus gives 1.
    connect(_minus, &QToolButton::clicked, this, [this] { setValue(value() - 1); });
    connect(_plus, &QToolButton::clicked, this, [this] { setValue(value() + 1); });
}

StockQuantityStepper::~StockQuantityStepper() = default;

std::optional<qint64> StockQuantityStepper::read() const {
    bool ok = false;
    const qint64 n = _edit->text().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

void StockQuantityStepper::setValue(qint64 value) {
    _edit->setText(QString::number(qMax<qint64>(0, value)));
}
