/*
 * Builds a row of a label, two segment buttons and an info mark, and keeps the "selected" property
 * of the segments in step with _value. A click travels through tapped to the owner's callback and
 * leaves _value alone; the highlight moves when the owner calls setValue, which ends in restyle.
 * The constructor has to create both segments before it calls restyle, since that method goes
 * through both pointers.
 */
#include "common/widgets/date_basis_toggle.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Looks of the control when a caller ever passes enabled = false.
constexpr qreal disabledOpacity = 0.5;

QFont mediumFont(int pixelSize) {
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

const QString DateBasisToggle::infoTooltip = QStringLiteral(
    "Lançamento: data em que o pedido foi criado.\n"
    "Finalização: data em que foi pago/concluído — entrega confirmada, mesa fechada ou venda de "
    "PDV/retirada confirmada.");

DateBasisToggle::DateBasisToggle(DateBasis value, std::function<void(DateBasis)> onChanged,
                                 std::optional<QColor> accentColor, bool enabled, QWidget* parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("dateBasisToggle"));
    // This sheet overrides only the selected state. An accent of red 255 with alpha 128 is written
    // as rgba(255, 0, 0, 128) for both background and border.
    if (accentColor) {
        // The owner's accent in place of the theme's; the rest of the look stays the role's.
        const QString accent = QStringLiteral("rgba(%1, %2, %3, %4)")
                                   .arg(accentColor->red())
                                   .arg(accentColor->green())
                                   .arg(accentColor->blue())
                                   .arg(accentColor->alpha());
        // Its text black or white by that colour, as on the theme's accent.
        setStyleSheet(QStringLiteral("QPushButton[selected=\"true\"] { background-color: %1; "
                                     "border-color: %1; color: %2; }")
                          .arg(accent, AppTheme::textOn(*accentColor).name(QColor::HexRgb)));
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* label = new QLabel(QStringLiteral("Data: "), this);
    label->setObjectName(QStringLiteral("dateBasisLabel"));
    label->setFont(mediumFont(12));
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    row->addWidget(label);

    // Each call appends its button to the row, so the order of the calls is the order on screen.
    // The basis is captured by value and tells tapped which segment was clicked.
    const auto segment = [this, row](const QString& text, const char* name, DateBasis basis) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setProperty("themeRole", QStringLiteral("segment"));
        button->setFont(mediumFont(10));
        button->setCursor(Qt::PointingHandCursor);
        // The Tab key can reach a segment, but a mouse click does not move the focus to it.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, basis] { tapped(basis); });
        row->addWidget(button);
        return button;
    };
    _lancamento =
        segment(QStringLiteral("Lançamento"), "dateBasisLancamento", DateBasis::lancamento);
    _finalizacao =
        segment(QStringLiteral("Finalização"), "dateBasisFinalizacao", DateBasis::finalizacao);

    auto* info = new QLabel(MaterialIcons::infoOutline, this);
    info->setObjectName(QStringLiteral("dateBasisInfo"));
    info->setFont(AppFonts::iconFont(16));
    info->setProperty("themeRole", QStringLiteral("secondaryText"));
    info->setToolTip(infoTooltip);
    row->addWidget(info);
    row->addStretch(1);

    // Disabling this widget disables its child buttons as well, so no click arrives. The effect
    // fades the whole row, label and info mark included.
    if (!enabled) {
        setEnabled(false);
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(disabledOpacity);
        setGraphicsEffect(effect);
    }
    restyle();
}

void DateBasisToggle::setValue(DateBasis value) {
    // An unchanged value skips the restyling. The callback is not called from here, so an owner
    // may call setValue from inside it without starting a loop.
    if (_value == value) return;
    _value = value;
    restyle();
}

// Only passes the basis on; an empty callback makes the tap do nothing.
void DateBasisToggle::tapped(DateBasis basis) {
    if (_onChanged) _onChanged(basis);
}

void DateBasisToggle::restyle() {
    for (QPushButton* segment : {_lancamento, _finalizacao}) {
        const DateBasis basis =
            segment == _lancamento ? DateBasis::lancamento : DateBasis::finalizacao;
        // Exactly one segment gets true, as each compares its own basis with _value.
        segment->setProperty("selected", basis == _value);
        // The style sheet matches the property only when the segment is polished again.
        if (segment->testAttribute(Qt::WA_WState_Polished)) {
            // Before the first polish, as in the constructor, setting the property is enough,
            // because the style reads it when it polishes the segment. Later changes need this
            // explicit round.
            segment->style()->unpolish(segment);
            segment->style()->polish(segment);
            segment->update();
        }
    }
}
