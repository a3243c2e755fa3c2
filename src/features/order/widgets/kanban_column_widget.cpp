/*
 * Builds and draws one kanban column: a header with title and count, an optional note row, and a
 * scrolling list whose body is replaced whole whenever cards are set. The constructor makes the
 * badge, the list and the fade first, because setCards and applyStatusColours, which it runs last,
 * need them. A highlight change starts the fade, whose steps store the strength and ask for a
 * repaint; paintEvent then redraws the outline only if the strength or the pixel size differs from
 * its cached copy.
 */
#include "features/order/widgets/kanban_column_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/controllers/theme_controller.h"
#include "features/order/widgets/board_scroll_bar_widget.h"
#include "features/order/widgets/order_detail_panel_widget.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kanbanHighlightMs = 180;

void kanbanLabelColor(QWidget* widget, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The count on its filled box. It fills the box itself rather than as a widget that fills its
// background: Qt leaves such a widget out of the column's area, and the column's frame is then
// drawn piece by piece through a clip of many rectangles.
class KanbanCountLabel final : public QLabel {
public:
    explicit KanbanCountLabel(QWidget* parent) : QLabel(QStringLiteral("0"), parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The inner scope ends this painter before QLabel opens its own: a widget takes one
            // active painter at a time.
            QPainter painter(this);
            painter.fillRect(rect(), palette().color(QPalette::Window));
        }
        QLabel::paintEvent(event);
    }
};

// A text in the status colour, made legible on the page of the theme in force when it is painted:
// a palette set on a label is put back by the style sheet's polish when the mode changes.
class KanbanStatusText final : public QLabel {
public:
    // The theme is borrowed and read at each paint, so it must outlive the label; null falls back
    // to the palette's window colour.
    KanbanStatusText(const QString& text, QColor status, const ThemeController* theme,
                     QWidget* parent)
        : QLabel(text, parent), _status(status), _theme(theme) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const QColor page =
            _theme ? _theme->theme().scaffoldBackground : palette().color(QPalette::Window);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, AppTheme::legibleOn(_status, page));
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), int(alignment()), colours, isEnabled(),
                              text(), QPalette::WindowText);
    }

private:
    QColor _status;
    const ThemeController* _theme;
};

}  // namespace

KanbanColumnWidget::KanbanColumnWidget(KanbanColumnInfo info, const ThemeController* theme,
                                       QWidget* parent)
    : QWidget(parent), _info(std::move(info)), _fade(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("kanbanColumn_") + backendText(_info.status));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    auto* header = new QHBoxLayout();
    const QColor status = QColor::fromRgba(_info.color);
    auto* title = new KanbanStatusText(_info.title, status, theme, this);
    title->setObjectName(QStringLiteral("kanbanTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    // An explicit minimum replaces the one QLabel derives from its text, so a long title can be
    // squeezed and the badge keeps its room.
    title->setMinimumWidth(20);
    header->addWidget(title, 1);
    _badge = new KanbanCountLabel(this);
    _badge->setObjectName(QStringLiteral("kanbanCount"));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setMinimumWidth(24);
    header->addWidget(_badge);
    column->addLayout(header);
    if (_info.noteIcon != KanbanColumnInfo::NoteIcon::none) {
        auto* noteRow = new QHBoxLayout();
        noteRow->setSpacing(4);
        auto* icon = new KanbanStatusText(_info.noteIcon == KanbanColumnInfo::NoteIcon::clock
                                              ? MaterialIcons::schedule
                                              : MaterialIcons::twoWheeler,
                                          status, theme, this);
        icon->setFont(AppFonts::iconFont(13));
        auto* note = new KanbanStatusText(_info.note, status, theme, this);
        note->setObjectName(QStringLiteral("kanbanNote"));
        QFont noteFont = note->font();
        noteFont.setPixelSize(11);
        note->setFont(noteFont);
        noteRow->addWidget(icon);
        noteRow->addWidget(note, 1);
        column->addLayout(noteRow);
    }
    _list = new QScrollArea(this);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setWidgetResizable(true);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setVerticalScrollBar(new BoardScrollBarWidget(_list));
    _list->viewport()->setAutoFillBackground(false);
    column->addWidget(_list, 1);
    _fade->setDuration(kanbanHighlightMs);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _highlight = value.toDouble();
        update();
    });
    setCards({});
    applyStatusColours();
}

void KanbanColumnWidget::applyStatusColours() {
    const QColor color = QColor::fromRgba(_info.color);
    // KanbanCountLabel fills its box from the Window role, so that role and the text colour chosen
    // against it are set together.
    QPalette badgePalette = _badge->palette();
    badgePalette.setColor(QPalette::Window, color);
    badgePalette.setColor(QPalette::WindowText, AppTheme::textOn(color));
    _badge->setPalette(badgePalette);
}

KanbanColumnWidget::~KanbanColumnWidget() = default;

void KanbanColumnWidget::setCards(const QList<QWidget*>& cards) {
    _count = static_cast<int>(cards.size());
    _badge->setText(QString::number(_count));
    auto* body = new QWidget();
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    // The last card scrolls clear of the board's floating button.
    column->setContentsMargins(0, 0, 0,
                               cards.isEmpty() ? 0 : OrderDetailPanelWidget::floatingButtonRoom);
    column->setSpacing(4);
    if (cards.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Nenhum pedido"), body);
        empty->setObjectName(QStringLiteral("kanbanEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        kanbanLabelColor(empty, AppTheme::legibleOn(QColor(0x9E, 0x9E, 0x9E),
                                                    palette().color(QPalette::Window)));
        column->addStretch(1);
        column->addWidget(empty);
        column->addStretch(1);
    } else {
        for (QWidget* card : cards) {
            // Moving a card to the new body takes it out of the old one, so a card passed in again
            // is not deleted with it below.
            card->setParent(body);
            column->addWidget(card);
        }
        // Takes up the spare height, so a few cards stay at the top.
        column->addStretch(1);
    }
    // takeWidget hands the old body over; setWidget alone would delete it on the spot. Its
    // deletion waits for the event loop, as this may run from a signal of a card inside it.
    if (QWidget* old = _list->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    _list->setWidget(body);
    // The scroller fills the list's background; the column's own, with its highlight, is the one
    // to show through.
    body->setAutoFillBackground(false);
}

void KanbanColumnWidget::setHighlighted(bool highlighted) {
    // A repeat of the same state returns here, so it does not restart the fade.
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    _fade->stop();
    // Starts from the strength on screen, so a reversal does not jump: turned off at 0.4, it runs
    // from 0.4 down to 0, still over the full 180 ms.
    _fade->setStartValue(_highlight);
    _fade->setEndValue(highlighted ? 1.0 : 0.0);
    _fade->start();
}

void KanbanColumnWidget::setScrollEnabled(bool enabled) {
    // Hiding the bar is not enough, since the wheel still moves a hidden one; disabled, it ignores
    // the wheel.
    _list->verticalScrollBar()->setEnabled(enabled);
    _list->setVerticalScrollBarPolicy(enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void KanbanColumnWidget::paintEvent(QPaintEvent* /*event*/) {
    // An antialiased outline as tall as the column is dear to draw; its copy is not.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The size in device pixels also catches a change of screen scale: 200 by 600 at 1.5 is 300 by
    // 900. _frameHighlight begins at -1, which no strength equals, so the first paint draws.
    if (_frame.size() != pixels || _frameHighlight != _highlight) {
        _frame = QPixmap(pixels);
        _frame.setDevicePixelRatio(ratio);
        _frame.fill(Qt::transparent);
        QPainter painter(&_frame);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = QColor::fromRgba(_info.color);
        fill.setAlphaF(0.08 * _highlight);
        QColor border = QColor::fromRgba(_info.color);
        // The outline goes from 18% opaque and 1 wide at rest to 60% and 2 wide at full highlight;
        // halfway it is 39% and 1.5.
        border.setAlphaF(0.18 + (0.60 - 0.18) * _highlight);
        const double width = 1 + _highlight;
        // A pen straddles its path, so the box is drawn in by half the pen's width; otherwise the
        // outline's outer half would be cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        painter.setPen(QPen(border, width));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 10, 10);
        _frameHighlight = _highlight;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, _frame);
}
