/*
 * Supplies the building blocks of the credit screens: a bottom sheet with a scrolling column, a
 * clickable area, themed labels, fields and buttons, and a save button that gives way to a
 * progress indicator. Widgets belong to the parent they are given, and the caller places them in a
 * layout. Looks are chosen through the themeRole property, while sizes are mostly set here in
 * pixels. clear() empties a column so that it can be filled again.
 */
#include "features/crediario/widgets/crediario_ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/line_edit_formatting.h"
#include "theme/app_fonts.h"
#include "util/money_input_formatter.h"

namespace CrediarioUi {

// From the outside in: the panel holds the drag handle and the scroll area, the scroll area holds
// _body, and _body centres an inner widget whose layout is _content. Form parts belong in
// _content, as the other layouts only carry the frame.
Sheet::Sheet(const char* objectName, int padding, QWidget* parent, bool tall)
    : QWidget(parent), _tall(tall) {
    setObjectName(QLatin1String(objectName));
    // The sheet paints no background of its own, so what shows is the shape of the panel.
    setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto* handle = new QFrame(panel);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    // Makes _body follow the width of the viewport, which matters because the horizontal scroll
    // bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    _body = new QWidget(scroll);
    _body->setAutoFillBackground(false);
    // The forms stay readable on a wide window: a sheet is a column, not a banner.
    auto* centre = new QHBoxLayout(_body);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(_body);
    // In a viewport 1000 px wide the column stays at 720 and leaves (1000 - 720) / 2 = 140 px on
    // each side.
    inner->setMaximumWidth(720);
    centre->addWidget(inner);
    _content = new QVBoxLayout(inner);
    _content->setContentsMargins(padding, padding, padding, padding);
    _content->setSpacing(8);
    // The content scrolls when it grows past the sheet; it is never squeezed to fit.
    _content->setSizeConstraint(QLayout::SetMinimumSize);
    scroll->setWidget(_body);
    column->addWidget(scroll, 1);
}

Sheet::~Sheet() = default;

QSize Sheet::sizeHint() const {
    // Measured on the body, as a scroll area's own hint does not grow with its content. A body of
    // 300 px asks for 324, of which the top margin and the handle use 8 + 4 = 12.
    const QSize body = _body->sizeHint();
    // The window caps a sheet's height; a tall sheet asks for more than any window has.
    return {body.width(), _tall ? 100'000 : body.height() + 24};
}

TapArea::TapArea(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // A subclass of QWidget does not paint a style sheet background unless this is set.
    setAttribute(Qt::WA_StyledBackground);
}

TapArea::~TapArea() = default;

// A tap counts on release and only inside the area, so the user can cancel by dragging out before
// letting go. Other buttons and an empty callback do nothing. The callback runs last, and no
// member is read after it.
void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

QLabel* text(const QString& value, const char* role, int pixelSize, int weight, QWidget* parent,
             const char* objectName) {
    auto* l = new QLabel(value, parent);
    if (objectName) l->setObjectName(QLatin1String(objectName));
    l->setProperty("themeRole", QLatin1String(role));
    // Starts from the label's present font, so only size and weight change and the family is kept.
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    return l;
}

// The letter takes two fifths of the size and the radius half of it: a badge of 40 gets a 16 px
// letter and a radius of 20, which makes a circle. Division is in whole numbers, so 36 gives 14;
// below 3 the letter size would be 0.
QLabel* badge(const QString& letter, int size, const char* role, QWidget* parent,
              const char* objectName) {
    QLabel* l = text(letter, role, size * 2 / 5, 700, parent, objectName);
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(size / 2));
    return l;
}

QLineEdit* field(const QString& hint, QWidget* parent, const char* objectName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setProperty("themeRole", QStringLiteral("searchField"));
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(42);
    edit->setTextMargins(6, 0, 6, 0);
    return edit;
}

QIcon glyphIcon(const QString& glyph, const QColor& colour) {
    QPixmap pix(40, 40);
    // A new pixmap has undefined content, so it is made transparent before drawing.
    pix.fill(Qt::transparent);
    QPainter painter(&pix);
    painter.setFont(AppFonts::iconFont(34));
    painter.setPen(colour);
    painter.drawText(pix.rect(), Qt::AlignCenter, glyph);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pix);
}

void leadingIcon(QLineEdit* edit, const QString& glyph) {
    // The colour is read once and drawn into the pixmap, so a later palette change does not
    // recolour the icon.
    edit->addAction(glyphIcon(glyph, edit->palette().color(QPalette::PlaceholderText)),
                    QLineEdit::LeadingPosition);
}

QLineEdit* moneyField(QWidget* parent, const char* objectName) {
    QLineEdit* edit = field(QStringLiteral("0,00"), parent, objectName);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    LineEditFormatting::attach(
        edit, {std::make_shared<MoneyInputFormatter>(MoneyInputFormatter::kPaymentDigits)});
    return edit;
}

QPlainTextEdit* multiLine(const QString& hint, int lines, QWidget* parent, const char* objectName) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setProperty("themeRole", QStringLiteral("fiscalField"));
    edit->setPlaceholderText(hint);
    edit->setTabChangesFocus(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    // Room for the given number of lines in the font the widget has now: 3 lines of 17 px give 17
    // * 3 + 22 = 73.
    edit->setFixedHeight(lineHeight * lines + 22);
    return edit;
}

QLabel* fieldError(QWidget* parent, const char* objectName) {
    QLabel* l = text(QString(), "error", 12, 400, parent, objectName);
    l->hide();
    return l;
}

// Leaves the column itself in place, ready to be filled again. Widgets are looked for in the
// column and in layouts placed directly in it, so rows must not hold further layouts with widgets
// of their own.
void clear(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        // Out of the tree at once, so that nothing finds the old parts meanwhile; deleted later,
        // as the part may be the one whose press is being handled.
        if (QWidget* w = item->widget()) {
            // Hidden before it loses its parent, since a visible widget without one would be a
            // window of its own.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                if (QWidget* w = child->widget()) {
                    w->hide();
                    w->setParent(nullptr);
                    w->deleteLater();
                }
                // takeAt() hands the item over to the caller. Deleting it frees the layout entry
                // only, not the widget, which deleteLater() takes care of.
                delete child;
            }
        }
        // For a nested row the item is the layout itself, so this deletes the row after it has
        // been emptied.
        delete item;
    }
}

QToolButton* iconButton(const QString& glyph, const char* role, int pixelSize, QWidget* parent,
                        const char* objectName) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setProperty("themeRole", QLatin1String(role));
    b->setFont(AppFonts::iconFont(pixelSize));
    // The icon is a character of the icon font, so it takes its colour from the theme like any
    // text.
    b->setText(glyph);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

QLabel* formLabel(const QString& value, QWidget* parent) {
    QLabel* l = text(value, "bodyText", 14, 500, parent);
    l->setContentsMargins(0, 4, 0, 4);
    return l;
}

// The page numbers rest on the order in which saveControl() adds them: the button first, the
// progress indicator second.
void SaveControl::show(bool saving) const {
    stack->setCurrentIndex(saving ? 1 : 0);
}

// Button and indicator are pages of one stack, so the button cannot be clicked while the indicator
// shows. The returned struct holds plain pointers; the widgets belong to the parent.
SaveControl saveControl(const QString& label, std::function<void()> onPressed,
                        std::optional<QColor> color, QWidget* parent, const char* objectName) {
    SaveControl control;
    control.stack = new QStackedWidget(parent);
    CustomButtonWidget::Options options;
    options.color = color;
    control.button = new CustomButtonWidget(label, std::move(onPressed), options, control.stack);
    control.button->setObjectName(QLatin1String(objectName));
    control.stack->addWidget(control.button);
    auto* waiting = new QWidget(control.stack);
    auto* row = new QHBoxLayout(waiting);
    row->setContentsMargins(0, 0, 0, 0);
    auto* progress = new CircularProgressWidget(waiting);
    // An object name of "salvar" gives "salvarProgress".
    progress->setObjectName(QLatin1String(objectName) + QStringLiteral("Progress"));
    progress->setFixedSize(32, 32);
    row->addWidget(progress, 0, Qt::AlignCenter);
    control.stack->addWidget(waiting);
    // One fixed height for both pages, so the form does not move when they are swapped.
    control.stack->setFixedHeight(48);
    return control;
}

}  // namespace CrediarioUi
