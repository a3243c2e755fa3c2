#include "common/widgets/date_basis_toggle.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "theme/app_fonts.h"

namespace {

const QColor darkGrey(0x42, 0x42, 0x42);
const QColor lightGrey(0xBD, 0xBD, 0xBD);
const QString infoOutlineIcon = QString(QChar(0xE88F));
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
                                 QColor accentColor, bool enabled, QWidget* parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)), _accentColor(accentColor) {
    setObjectName(QStringLiteral("dateBasisToggle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* label = new QLabel(QStringLiteral("Data: "), this);
    label->setObjectName(QStringLiteral("dateBasisLabel"));
    label->setFont(mediumFont(12));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(darkGrey.name()));
    row->addWidget(label);

    const auto segment = [this, row](const QString& text, const char* name, DateBasis basis) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setFont(mediumFont(10));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, basis] { tapped(basis); });
        row->addWidget(button);
        return button;
    };
    _lancamento =
        segment(QStringLiteral("Lançamento"), "dateBasisLancamento", DateBasis::lancamento);
    _finalizacao =
        segment(QStringLiteral("Finalização"), "dateBasisFinalizacao", DateBasis::finalizacao);

    auto* info = new QLabel(infoOutlineIcon, this);
    info->setObjectName(QStringLiteral("dateBasisInfo"));
    info->setFont(AppFonts::iconFont(16));
    info->setStyleSheet(QStringLiteral("color: %1;").arg(darkGrey.name()));
    info->setToolTip(infoTooltip);
    row->addWidget(info);
    row->addStretch(1);

    if (!enabled) {
        setEnabled(false);
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(disabledOpacity);
        setGraphicsEffect(effect);
    }
    restyle();
}

void DateBasisToggle::setValue(DateBasis value) {
    if (_value == value) return;
    _value = value;
    restyle();
}

void DateBasisToggle::tapped(DateBasis basis) {
    if (_onChanged) _onChanged(basis);
}

void DateBasisToggle::restyle() {
    const QString selected = QStringLiteral(
                                 "QPushButton { background: %1; border: 1px solid %1; color: white;"
                                 " border-radius: 10px; padding: 4px 12px; }")
                                 .arg(_accentColor.name());
    const QString other = QStringLiteral(
                              "QPushButton { background: transparent; border: 1px solid %1;"
                              " color: %2; border-radius: 10px; padding: 4px 12px; }")
                              .arg(lightGrey.name(), darkGrey.name());
    _lancamento->setStyleSheet(_value == DateBasis::lancamento ? selected : other);
    _finalizacao->setStyleSheet(_value == DateBasis::finalizacao ? selected : other);
    _lancamento->setProperty("selected", _value == DateBasis::lancamento);
    _finalizacao->setProperty("selected", _value == DateBasis::finalizacao);
}
