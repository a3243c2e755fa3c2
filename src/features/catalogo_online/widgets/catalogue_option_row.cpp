/*
 * Lays out a check box with two texts and turns taps on either the box or the rest of the row into
 * one signal. Box and row take separate paths: the box reports its own click, while the row's
 * mouse handler flips the box and emits the signal itself. The check box holds the value, so there
 * is no second copy to keep in step.
 */
#include "features/catalogo_online/widgets/catalogue_option_row.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "features/catalogo_online/widgets/catalogue_hover_tint.h"
#include "theme/app_theme.h"

namespace {

// The style reads the role when it polishes a widget, so the role is set first and the widget
// polished again after.
void restyled(QWidget* widget, const char* role) {
    widget->setProperty("themeRole", QLatin1String(role));
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace

CatalogueOptionRow::CatalogueOptionRow(const QString& title, const QString& subtitle, bool value,
                                       bool nested, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QHBoxLayout(this);
    // A nested row's content starts 38 pixels in: 28 of margin, 2 for the line and 8 of space.
    outer->setContentsMargins(nested ? 28 : 0, 0, 0, 0);
    outer->setSpacing(0);
    if (nested) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("catalogueNestedLine"));
        line->setProperty("themeRole", QStringLiteral("verticalDivider"));
        line->setFrameShape(QFrame::VLine);
        line->setFixedWidth(2);
        outer->addWidget(line);
        outer->addSpacing(8);
    }
    _content = new QWidget(this);
    _content->setObjectName(QStringLiteral("catalogueOptionContent"));
    auto* row = new QHBoxLayout(_content);
    row->setContentsMargins(8, 10, 8, 10);
    row->setSpacing(12);
    _box = new QCheckBox(_content);
    _box->setObjectName(QStringLiteral("catalogueOptionCheck"));
    _box->setProperty("themeRole", QStringLiteral("checkBox"));
    _box->setChecked(value);
    row->addWidget(_box, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new QLabel(title, _content);
    _title->setObjectName(QStringLiteral("catalogueOptionTitle"));
    // Plain text keeps a title with angle brackets from being read as markup.
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(robotoMedium(nested ? 13 : 15));
    _subtitle = new QLabel(subtitle, _content);
    _subtitle->setObjectName(QStringLiteral("catalogueOptionSubtitle"));
    _subtitle->setTextFormat(Qt::PlainText);
    _subtitle->setWordWrap(true);
    _subtitle->setFont(robotoRegular(nested ? 11 : 12));
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    outer->addWidget(_content, 1);
    _tint = CatalogueHoverTint::install(_content);
    repaintTexts();
    // QCheckBox emits clicked for a user's click but not for setChecked(). That is why setValue()
    // stays silent and the mouse handler has to emit for itself.
    connect(_box, &QCheckBox::clicked, this,
            [this](bool checked) { Q_EMIT valueChanged(checked); });
}

CatalogueOptionRow::~CatalogueOptionRow() = default;

bool CatalogueOptionRow::value() const {
    return _box->isChecked();
}

void CatalogueOptionRow::setValue(bool value) {
    _box->setChecked(value);
}

bool CatalogueOptionRow::isHovered() const {
    return _tint->isHovered();
}

// Only the content is disabled, not the row, so the row widget still receives mouse events and its
// handler must test the flag.
void CatalogueOptionRow::setRowEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The box and the tint go with the content; the value stays as it was.
    _content->setEnabled(enabled);
    repaintTexts();
}

void CatalogueOptionRow::repaintTexts() {
    restyled(_title, _enabled ? "bodyText" : "disabledText");
    restyled(_subtitle, _enabled ? "hint" : "disabledText");
}

// Presses on the labels and the content reach the row because those widgets do not accept them,
// while the check box handles its own. A release outside the row, after dragging away, cancels the
// tap.
void CatalogueOptionRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!_enabled || event->button() != Qt::LeftButton || !rect().contains(event->pos())) return;
    _box->setChecked(!_box->isChecked());
    Q_EMIT valueChanged(_box->isChecked());
}
