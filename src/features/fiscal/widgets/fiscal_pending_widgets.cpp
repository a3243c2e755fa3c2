/*
 * Small controls for the fiscal pages: an arrow that turns, a radio line and a field that shows a
 * code. Each keeps a little state and redraws itself when it changes: the arrow repaints from an
 * animated fraction, while the other two set their labels' text and theme role, then have the
 * style applied again. None of them acts on a choice; they show it and leave the response to their
 * owner.
 */
#include "features/fiscal/widgets/fiscal_pending_widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace FiscalPendingWidgets {

TurningArrow::TurningArrow(QWidget* parent) : QLabel(parent) {
    setFont(AppFonts::iconFont(22));
    setFixedSize(sizeHint());
    _animation = new QVariantAnimation(this);
    _animation->setDuration(turnMs);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _turn = value.toDouble();
        update();
    });
}

TurningArrow::~TurningArrow() = default;

void TurningArrow::setOpen(bool open) {
    if (open == _open) return;
    _open = open;
    _animation->stop();
    // Starts from the present position, so a reversal halfway does not jump: closing at 0.4 runs
    // from 0.4 to 0, still over the full duration.
    _animation->setStartValue(_turn);
    _animation->setEndValue(open ? 1.0 : 0.0);
    _animation->start();
}

void TurningArrow::jumpTo(bool open) {
    // A running animation would go on overwriting the position set below.
    _animation->stop();
    _open = open;
    _turn = open ? 1.0 : 0.0;
    update();
}

void TurningArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    // The origin moves to the centre so that the glyph turns in place; a turn of 0.5 is 90
    // degrees.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(180.0 * _turn);
    p.drawText(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), Qt::AlignCenter,
               MaterialIcons::expandMore);
}

RadioLine::RadioLine(const QString& text, QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    setProperty("themeRole", QStringLiteral("sheetEntry"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(32);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _mark = new QLabel(this);
    _mark->setObjectName(QStringLiteral("radioMark"));
    _mark->setFont(AppFonts::iconFont(22));
    _mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_mark);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("radioText"));
    label->setFont(robotoRegular(14));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    // toggled also fires when a button group unchecks this line because another was chosen, which
    // clicked would miss.
    connect(this, &QPushButton::toggled, this, [this] { showMark(); });
    showMark();
}

RadioLine::~RadioLine() = default;

void RadioLine::showMark() {
    _mark->setText(isChecked() ? MaterialIcons::radioButtonChecked
                               : MaterialIcons::radioButtonUnchecked);
    _mark->setProperty("themeRole",
                       isChecked() ? QStringLiteral("accentIcon") : QStringLiteral("hint"));
    // A style sheet does not pick up a changed property by itself; polishing again applies the new
    // role's colour.
    _mark->style()->unpolish(_mark);
    _mark->style()->polish(_mark);
}

CodeField::CodeField(const QString& label, std::optional<QString> code, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FieldLabel(label, this));
    _button = new QPushButton(this);
    _button->setObjectName(QStringLiteral("codeFieldButton"));
    _button->setCursor(Qt::PointingHandCursor);
    _text = new FiscalElidedLabel(_button);
    _text->setObjectName(QStringLiteral("codeFieldText"));
    _text->setFont(robotoRegular(13));
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text's own width is ignored, so a long code is not what decides how wide the field gets.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _text->setMinimumWidth(10);
    auto* row = new QHBoxLayout(_button);
    row->setContentsMargins(10, 0, 6, 0);
    row->addWidget(_text, 1);
    fieldDecoration(_button, 10);
    column->addWidget(_button);
    connect(_button, &QPushButton::clicked, this, &CodeField::clicked);
    // Comes last because it writes to the label created above.
    setCode(code);
}

CodeField::~CodeField() = default;

void CodeField::setCode(const std::optional<QString>& code) {
    _code = code;
    // An empty code is shown as if there were none, though code() still returns it as given.
    const bool set = code && !code->isEmpty();
    // shownText() reads the stored code, which therefore has to be assigned first.
    _text->setText(shownText());
    _text->setToolTip(set ? *code : QString());
    _text->setProperty("themeRole", set ? QStringLiteral("bodyText") : QStringLiteral("hint"));
    _text->style()->unpolish(_text);
    _text->style()->polish(_text);
    _text->update();
}

QString CodeField::shownText() const {
    return _code && !_code->isEmpty() ? *_code : QStringLiteral("Selecionar");
}

}  // namespace FiscalPendingWidgets
