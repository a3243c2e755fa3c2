/*
 * Shows a selectable row whose check box is only a display. A left click released inside the row
 * emits tapped() and changes nothing else; the owner answers by calling setTicked(), which moves
 * the mark and the tint together.
 */
#include "features/stock/widgets/stock_group_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include "theme/app_theme.h"

StockGroupRow::StockGroupRow(const QString& text, bool bold, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(10);
    _box = new QCheckBox(this);
    _box->setProperty("themeRole", QStringLiteral("checkBox"));
    // The row decides: a click on the box is the row's tap.
    _box->setAttribute(Qt::WA_TransparentForMouseEvents);
    _box->setFocusPolicy(Qt::NoFocus);
    row->addWidget(_box);
    _label = new QLabel(text, this);
    _label->setProperty("themeRole", QStringLiteral("bodyText"));
    _label->setFont(bold ? robotoBold(15) : robotoRegular(15));
    // Plain text keeps a name containing markup from being rendered as rich text.
    _label->setTextFormat(Qt::PlainText);
    row->addWidget(_label, 1);
}

StockGroupRow::~StockGroupRow() = default;

QString StockGroupRow::text() const {
    return _label->text();
}

bool StockGroupRow::isTicked() const {
    return _box->isChecked();
}

void StockGroupRow::setTicked(bool ticked) {
    _box->setChecked(ticked);
    const QString role = ticked ? QStringLiteral("tintedBox") : QString();
    // A row never ticked has no role, which reads as an empty string and equals the unticked one,
    // so the costly restyle is skipped.
    if (property("themeRole").toString() == role) return;
    setProperty("themeRole", role);
    // Style sheet rules that select on a property are not reevaluated when it changes; polishing
    // anew applies the tint.
    style()->unpolish(this);
    style()->polish(this);
}

void StockGroupRow::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the row before releasing cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
