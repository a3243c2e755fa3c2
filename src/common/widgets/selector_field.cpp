/*
 * Shows one value, or the hint when there is none, in a framed row and turns a tap into a call of
 * the stored callback. The constructor, setValue() and setFieldEnabled() store their state and
 * then run refresh(), the one place that brings label and cursor in line with it. The row opens
 * nothing itself, and its value changes only through setValue().
 */
#include "common/widgets/selector_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "common/widgets/picker_row_frame.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

SelectorField::SelectorField(const QString& hint, const std::optional<QString>& value,
                             const QString& icon, std::function<void()> onTap, bool enabled,
                             QWidget* parent)
    : QWidget(parent), _hint(hint), _value(value), _onTap(std::move(onTap)), _enabled(enabled) {
    setObjectName(QStringLiteral("selectorField"));
    auto* frame = new PickerRowFrame(icon, MaterialIcons::chevronRight, this);
    _text = new QLabel(frame);
    _text->setObjectName(QStringLiteral("selectorText"));
    _text->setWordWrap(true);
    _text->setTextFormat(Qt::PlainText);
    _text->setFont(robotoRegular(14));
    frame->contentLayout()->addWidget(_text, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    refresh();
}

SelectorField::~SelectorField() = default;

void SelectorField::setValue(const std::optional<QString>& value) {
    _value = value;
    refresh();
}

void SelectorField::setFieldEnabled(bool enabled) {
    _enabled = enabled;
    refresh();
}

bool SelectorField::showsHint() const {
    return !_value || _value->isEmpty();
}

void SelectorField::refresh() {
    const QString shown = showsHint() ? _hint : *_value;
    _text->setProperty("themeRole",
                       showsHint() ? QStringLiteral("hint") : QStringLiteral("bodyText"));
    // Style sheet rules that select by a property are matched when a widget is polished, so a
    // changed role needs this. It comes before the font is measured, as polishing can change the
    // font.
    _text->style()->unpolish(_text);
    _text->style()->polish(_text);
    // At most two lines, cut with an ellipsis.
    const QFontMetrics metrics(_text->font());
    const int width = qMax(50, _text->width());
    QString elided = shown;
    const QRect two = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, shown);
    if (two.height() > 2 * metrics.lineSpacing())
        elided = metrics.elidedText(shown, Qt::ElideRight, width * 2 - metrics.averageCharWidth());
    _text->setText(elided);
    _text->setMaximumHeight(2 * metrics.lineSpacing() + 2);
    setCursor(_enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SelectorField::mouseReleaseEvent(QMouseEvent* event) {
    if (!_enabled || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    if (_onTap) _onTap();
}
