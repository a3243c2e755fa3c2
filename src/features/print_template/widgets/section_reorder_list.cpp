/*
 * Builds the editable list of a model's sections and turns gestures on it into callbacks. The
 * constructor makes one widget per section, and the controls in it keep the index they were built
 * with. Clicks on the check box and the chip go straight to their action, while a press and
 * release on the handle pass through the event filter, which turns the release point into a drop
 * position. The list does not change its own sections or row order, so the owner has to build a
 * new one to show the result.
 */
#include "features/print_template/widgets/section_reorder_list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// The chip's tint grows with the size: fill and border opacity per level.
class SizeChip final : public QPushButton {
public:
    // Clamped because paintEvent uses the level, less one, as an index into arrays of three.
    SizeChip(int level, QWidget* parent) : QPushButton(parent), _level(qBound(1, level, 3)) {
        setFixedSize(30, 24);
        setCursor(Qt::PointingHandCursor);
        setText(SectionReorderList::chipLetter(level));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        static constexpr float fills[] = {0.20F, 0.45F, 0.70F};
        static constexpr float borders[] = {0.40F, 0.60F, 0.80F};
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::Highlight);
        QColor border = fill;
        fill.setAlphaF(fills[_level - 1]);
        border.setAlphaF(borders[_level - 1]);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // The half pixel inset keeps the one pixel border whole: on a chip 30 wide it runs from
        // 0.5 to 29.5.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    int _level;
};

}  // namespace

// The rows are built from the member, in order, so a row's place in _rows equals the index its
// callbacks report.
SectionReorderList::SectionReorderList(QList<PrintSectionDef> sections, SectionListActions actions,
                                       QWidget* parent)
    : QWidget(parent), _sections(std::move(sections)), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("sectionList"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(2);
    for (int i = 0; i < _sections.size(); ++i) {
        QWidget* r = row(_sections[i], i);
        _rows.append(r);
        _column->addWidget(r);
    }
    _column->addStretch(1);
}

SectionReorderList::~SectionReorderList() = default;

QString SectionReorderList::chipLetter(int sizeLevel) {
    const int level = qBound(1, sizeLevel, 3);
    return level == 1   ? QStringLiteral("P")
           : level == 2 ? QStringLiteral("M")
                        : QStringLiteral("G");
}

QString SectionReorderList::chipTooltip(int sizeLevel) {
    const int level = qBound(1, sizeLevel, 3);
    const QString name = level == 1   ? QStringLiteral("Normal")
                         : level == 2 ? QStringLiteral("Médio")
                                      : QStringLiteral("Grande");
    return QStringLiteral("Tamanho: ") + name + QStringLiteral("  (toque para alterar)");
}

QWidget* SectionReorderList::row(const PrintSectionDef& section, int index) {
    auto* r = new QWidget(this);
    r->setObjectName(QStringLiteral("sectionRow_") + section.key);
    r->setAttribute(Qt::WA_StyledBackground);
    // A disabled section's row sits on a faint grey.
    if (!section.enabled)
        r->setStyleSheet(
            QStringLiteral("background-color: rgba(158,158,158,30);"
                           " border-radius: 6px;"));
    auto* layout = new QHBoxLayout(r);
    layout->setContentsMargins(4, 4, 8, 4);
    layout->setSpacing(8);
    auto* handle = new QLabel(MaterialIcons::dragIndicator, r);
    handle->setObjectName(QStringLiteral("sectionHandle"));
    handle->setFont(AppFonts::iconFont(20));
    handle->setProperty("themeRole",
                        section.enabled ? QStringLiteral("hint") : QStringLiteral("disabledText"));
    handle->setCursor(Qt::OpenHandCursor);
    // eventFilter knows a handle by this property and reads the drag's starting row from it.
    handle->setProperty("rowIndex", index);
    handle->installEventFilter(this);
    layout->addWidget(handle);
    auto* box = new QCheckBox(r);
    box->setObjectName(QStringLiteral("sectionEnabled"));
    box->setProperty("themeRole", QStringLiteral("checkBox"));
    box->setChecked(section.enabled);
    // clicked fires for the user's action but not for setChecked, so filling in the box does not
    // call toggle.
    connect(box, &QCheckBox::clicked, this, [this, index] {
        if (_actions.toggle) _actions.toggle(index);
    });
    layout->addWidget(box);
    auto* label = new QLabel(section.label, r);
    label->setObjectName(QStringLiteral("sectionLabel"));
    label->setProperty(
        "themeRole", section.enabled ? QStringLiteral("bodyText") : QStringLiteral("disabledText"));
    QFont f = label->font();
    f.setBold(section.enabled);
    label->setFont(f);
    layout->addWidget(label, 1);
    if (section.enabled) {
        auto* chip = new SizeChip(section.sizeLevel, r);
        chip->setObjectName(QStringLiteral("sectionSizeChip"));
        chip->setToolTip(chipTooltip(section.sizeLevel));
        connect(chip, &QPushButton::clicked, this, [this, index] {
            if (_actions.cycleSize) _actions.cycleSize(index);
        });
        layout->addWidget(chip);
    } else {
        // Keeps the chip's fixed width of 30 free in a row that has none.
        layout->addSpacing(30);
    }
    return r;
}

// The dragged row counts too, as it stays in the layout during the drag. With rows centred at 16,
// 50 and 84, y = 60 gives 2 and y = 90 gives 3, the end of the list.
int SectionReorderList::dropPositionAt(int y) const {
    int position = 0;
    for (const QWidget* r : _rows)
        if (r->geometry().center().y() < y) ++position;
    return position;
}

// A left press on a handle stores its row in _dragging, where -1 means no drag. Qt sends the
// release to the widget that took the press, even with the pointer elsewhere, so no move events
// are needed.
bool SectionReorderList::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = qobject_cast<QWidget*>(watched);
    if (!handle || !handle->property("rowIndex").isValid())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        _dragging = handle->property("rowIndex").toInt();
        handle->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && _dragging >= 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The event's position is relative to the handle, while the row geometries are in this
        // list's coordinates.
        const int y = handle->mapTo(this, mouse->position().toPoint()).y();
        const int from = _dragging;
        _dragging = -1;
        handle->setCursor(Qt::OpenHandCursor);
        // Positions from and from + 1 are the two sides of the row itself: for row 1, drops at 1
        // and 2 change nothing, while 0 and 3 move it.
        const int drop = dropPositionAt(y);
        // Dropped where it stood: the list stays as it was.
        if (drop != from && drop != from + 1 && _actions.reorder) _actions.reorder(from, drop);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
