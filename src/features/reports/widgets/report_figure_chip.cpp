/*
 * Shows a caption over a value, both styled from one figure colour. setFigure() stores the full
 * value and the colour, showValue() writes the value whole or cut to the label's width, and
 * restyle() turns the colour into the style sheet of frame and labels. value() returns the stored
 * text, so it is complete even when the chip shows it cut.
 */
#include "features/reports/widgets/report_figure_chip.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "features/reports/widgets/report_ui.h"
#include "theme/app_theme.h"

ReportFigureChip::ReportFigureChip(const QString& objectName, const QString& label, QWidget* parent)
    : QFrame(parent), _colour(Qt::gray) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(2);
    // Named variables keep the bytes alive while the label calls below read their pointers.
    const QByteArray labelName = (objectName + QStringLiteral("Label")).toLatin1();
    const QByteArray valueName = (objectName + QStringLiteral("Value")).toLatin1();
    _label = ReportUi::label(label, labelName.constData(), robotoRegular(11), nullptr, this);
    _label->setAlignment(Qt::AlignCenter);
    column->addWidget(_label);
    _value = ReportUi::label(QString(), valueName.constData(), robotoBold(14), nullptr, this);
    _value->setAlignment(Qt::AlignCenter);
    column->addWidget(_value);
    // setFigure() skips restyling when the colour has not changed, so without this call a first
    // figure in the initial grey would have no style.
    restyle();
}

ReportFigureChip::~ReportFigureChip() = default;

QString ReportFigureChip::label() const {
    return _label->text();
}

void ReportFigureChip::setLabel(const QString& label) {
    _label->setText(label);
}

QString ReportFigureChip::value() const {
    return _full;
}

// Ignored lets the layout make the label narrower than its text. Eliding stays on from here, and
// resizeEvent() cuts the stored value again for each new width.
void ReportFigureChip::setValueElided() {
    _elided = true;
    _value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    showValue();
}

void ReportFigureChip::showValue() {
    _value->setToolTip(_elided ? _full : QString());
    _value->setText(
        _elided ? _value->fontMetrics().elidedText(_full, Qt::ElideRight, qMax(0, _value->width()))
                : _full);
}

void ReportFigureChip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (_elided) showValue();
}

// The text is written before the colour is compared, so a new value in the same colour still
// appears.
void ReportFigureChip::setFigure(const QString& value, const QColor& colour) {
    _full = value;
    showValue();
    if (colour == _colour) return;
    _colour = colour;
    restyle();
}

void ReportFigureChip::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // A change of theme gives the card another colour: the text is read again against it.
    if (event->type() == QEvent::PaletteChange) restyle();
}

void ReportFigureChip::restyle() {
    // Read against the theme's card colour, which this frame's own style does not change.
    const QColor ink =
        AppTheme::legibleOn(_colour, QApplication::palette().color(QPalette::AlternateBase));
    // The frame's rule names the object because QLabel is a QFrame too: a bare QFrame selector
    // would give both labels the fill and border. The object name must therefore be set before the
    // first restyle.
    const QString style =
        QStringLiteral(
            "QFrame#%1 { background-color: %2; border: 1px solid %3; "
            "border-radius: 10px; } QLabel { color: %4; background: transparent; }")
            .arg(objectName(), ReportUi::css(_colour, 0.10F), ReportUi::css(_colour, 0.25F),
                 ReportUi::css(ink));
    // Setting a style sheet makes Qt style the frame and its labels again and can send further
    // change events here, so an identical one is not set.
    if (styleSheet() != style) setStyleSheet(style);
}
