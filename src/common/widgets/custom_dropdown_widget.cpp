/*
 * Builds a pick-one control whose list is a separate layer over the whole window, created on
 * opening and deleted after folding. One animation drives both the icon's turn and the list's
 * height; its finished signal, read together with _closing, decides when the layer goes. A tap on
 * a row runs pick, which puts a new widget on the button, tells the caller and then toggles the
 * list. The layer is a child of the window, so the control refers to it through a guarded pointer
 * and deletes it in its own destructor.
 */
#include "common/widgets/custom_dropdown_widget.h"

#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/widgets/custom_ink_well_widget.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

// The window-wide layer of an open list: catches taps outside the list, and holds the list's
// surface under the button.
class DropdownListLayer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropdownListLayer)

public:
    DropdownListLayer(QWidget* window, std::function<void()> onOutside)
        : QWidget(window), _onOutside(std::move(onOutside)) {
        setObjectName(QStringLiteral("dropdownLayer"));
        setGeometry(window->rect());
        // The layer is in no layout, so it has to watch the window to keep covering it after a
        // resize.
        window->installEventFilter(this);
        surface = new QWidget(this);
        surface->setObjectName(QStringLiteral("dropdownList"));
        surface->setProperty("themeRole", QStringLiteral("dropdownList"));
        surface->setAttribute(Qt::WA_StyledBackground);
        scroll = new QScrollArea(surface);
        scroll->setObjectName(QStringLiteral("dropdownScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the rows take the width of the scroll area, which place sets to the button's width.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rows = new QWidget(scroll);
        rows->setObjectName(QStringLiteral("dropdownRows"));
        rowsLayout = new QVBoxLayout(rows);
        rowsLayout->setSpacing(0);
        scroll->setWidget(rows);
    }
    ~DropdownListLayer() override = default;

    // Lays the surface at its place, `share` (0 to 1) of its full height unfolded.
    void place(QRect anchor, double share) {
        // At most down to 15 above the window's bottom; the rows scroll beyond that.
        maxHeight = qMax(0, height() - anchor.top() - CustomDropdownWidget::bottomMargin);
        // In a window 600 high with the anchor at 300, the limit is 600 - 300 - 15 = 285. Rows
        // needing 400 are then cut to 285; at a share of 0.5 the surface is 142 high and the
        // scroll area sits at -143, its lower part showing. The anchor's height is not used.
        const int full = qMin(rows->sizeHint().height(), maxHeight);
        const int shown = int(full * share);
        surface->setGeometry(anchor.left(), anchor.top(), anchor.width(), shown);
        // Unfolds from its bottom edge: the rows slide in as the surface grows.
        scroll->setGeometry(0, shown - full, anchor.width(), full);
        raise();
    }

    QWidget* surface = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* rows = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    // The limit from the latest place call; 0 before the first one.
    int maxHeight = 0;

protected:
    // The layer covers the button as well, so a press on the button while the list is open arrives
    // here and closes it. The press stops at the layer and does not reach the controls beneath.
    void mousePressEvent(QMouseEvent* event) override {
        if (!surface->geometry().contains(event->position().toPoint()) && _onOutside) _onOutside();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The window's events are only observed; passing them to the base keeps them going to the
        // window.
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void()> _onOutside;
};

namespace {

// Turns the button's icon with the list's animation.
class TurningIcon final : public QLabel {
public:
    // The turn is read through a borrowed pointer at paint time. Whoever changes the value must
    // call update() afterwards and keep it alive as long as the icon can be painted.
    TurningIcon(const QString& glyph, const double* turn, QWidget* parent)
        : QLabel(glyph, parent), _turn(turn) {
        setFont(AppFonts::iconFont(24));
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        // The turn is in whole revolutions, so 0.5 gives 180 degrees. The moves before and after
        // put the pivot at the icon's centre instead of its corner.
        p.rotate(*_turn * 360.0);
        p.translate(-width() / 2.0, -height() / 2.0);
        p.setFont(font());
        p.setPen(palette().windowText().color());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    const double* _turn;
};

// Slow at both ends and symmetric, so half the time gives half the way.
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

DropdownItem DropdownItem::text(int value, const QString& text) {
    // The text is captured by copy because the function runs long after this call, when the list
    // opens or an entry is picked. Each run returns a new label without a parent, which the
    // receiver must take over.
    return {value, [text]() -> QWidget* {
                auto* label = new QLabel(text);
                label->setProperty("themeRole", QStringLiteral("bodyText"));
                label->setFont(robotoRegular(14));
                label->setTextFormat(Qt::PlainText);
                return label;
            }};
}

CustomDropdownWidget::CustomDropdownWidget(QList<DropdownItem> items, QWidget* child,
                                           std::function<void(int, int)> onChange,
                                           DropdownStyle dropdownStyle,
                                           DropdownButtonStyle dropdownButtonStyle,
                                           std::optional<QString> icon, QWidget* parent)
    : QWidget(parent),
      _items(std::move(items)),
      _onChange(std::move(onChange)),
      _style(dropdownStyle),
      _buttonStyle(dropdownButtonStyle) {
    setObjectName(QStringLiteral("customDropdown"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(_buttonStyle.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keeps the entry at the left and the icon at the right in a right-to-left application too.
    setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    _entryHolder = new QWidget(this);
    _entryHolder->setObjectName(QStringLiteral("dropdownEntry"));
    auto* holderLayout = new QHBoxLayout(_entryHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_entryHolder, 1);
    auto* iconLabel = new TurningIcon(icon.value_or(MaterialIcons::expandMore), &_turn, this);
    iconLabel->setObjectName(QStringLiteral("dropdownIcon"));
    // The default chevron is black, as the toolkit draws it; a caller's icon keeps the body colour.
    iconLabel->setProperty("themeRole",
                           icon ? QStringLiteral("bodyText") : QStringLiteral("dropdownChevron"));
    _icon = iconLabel;
    row->addWidget(_icon, 0, Qt::AlignVCenter);

    _animation = new QVariantAnimation(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(animationMs);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // The animation itself runs linearly and is eased here. Halfway, the share is 0.5 and the
        // icon's turn 0.25, a quarter revolution.
        const double share = easeInOut().valueForProgress(v.toDouble());
        _turn = share * 0.5;
        _icon->update();
        if (_layer) {
            // The list is placed in window coordinates, worked out anew at each step so that it
            // follows a button that moves meanwhile. A button 45 high at y 100 puts the list at
            // 100 + 45 + 5 = 150.
            const QPoint corner = mapTo(window(), QPoint(0, 0));
            _layer->place(QRect(corner.x(), corner.y() + height() + listGap, width(), 0), share);
        }
    });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        // The signal comes at the end of unfolding too; _closing tells the two apart.
        if (_closing) removeList();
    });
    setChild(child);
}

CustomDropdownWidget::~CustomDropdownWidget() {
    // The list lives in the window, not in the control: it goes with the control.
    if (_layer) delete _layer.data();
}

void CustomDropdownWidget::setChild(QWidget* child) {
    // A placeholder still on the button is left for showOnButton to release, which avoids taking
    // it away before its successor is there.
    if (_child && _child != child && _child != _shown) _child->deleteLater();
    _child = child;
    // Null only drops the reference: what the button shows stays.
    if (!child) return;
    if (_picked < 0) {
        showOnButton(child);
    } else {
        // Kept for a later reset, but owned here so a child that is never shown is not lost.
        child->setParent(this);
        child->hide();
    }
}

void CustomDropdownWidget::showOnButton(QWidget* widget) {
    if (_shown && _shown != widget) {
        // Deletion waits for the event loop, so the old widget is hidden now to free its place in
        // the holder.
        _shown->hide();
        _shown->deleteLater();
    }
    _shown = widget;
    widget->setParent(_entryHolder);
    // Without this the entry could take the mouse events that mouseReleaseEvent needs to open the
    // list.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    _entryHolder->layout()->addWidget(widget);
    widget->show();
}

QWidget* CustomDropdownWidget::listSurface() const {
    return _layer ? _layer->surface : nullptr;
}

// _open stays true while the list folds, until removeList clears it. A call during folding is
// therefore ignored, even one meant to open, and closing a closed list does nothing.
void CustomDropdownWidget::toggleDropdown(bool close) {
    if (_open || close) {
        // A second close while the list folds changes nothing: it is removed once.
        if (_closing || !_open) return;
        _closing = true;
        _animation->setDirection(QAbstractAnimation::Backward);
        // A list closed while still unfolding turns back from where it is; one fully open has a
        // stopped animation, which must be started.
        if (_animation->state() != QAbstractAnimation::Running) _animation->start();
        return;
    }
    QWidget* host = window();
    _layer = new DropdownListLayer(host, [this] { toggleDropdown(true); });
    if (_style.elevation.value_or(0) > 0) {
        auto* shadow = new QGraphicsDropShadowEffect(_layer->surface);
        shadow->setBlurRadius(_style.elevation.value_or(0) * 2);
        shadow->setOffset(0, _style.elevation.value_or(0) / 3.0);
        shadow->setColor(QColor(0, 0, 0, 70));
        _layer->surface->setGraphicsEffect(shadow);
    }
    _layer->surface->setProperty("cornerRadius", _style.borderRadius.value_or(0));
    const int inset = _style.padding.value_or(0);
    _layer->rowsLayout->setContentsMargins(inset, inset, inset, inset);
    for (int i = 0; i < _items.size(); ++i) {
        // An item without a factory still gets an empty row, so row numbers keep matching
        // positions in _items.
        QWidget* entry = _items[i].child ? _items[i].child() : new QWidget;
        auto* row = new CustomInkWellWidget(
            entry, [this, i] { pick(i); }, 0, std::nullopt, _layer->rows);
        row->setObjectName(QStringLiteral("dropdownRow"));
        row->setProperty("dropdownIndex", i);
        _layer->rowsLayout->addWidget(row);
    }
    _layer->rowsLayout->addStretch(1);
    _layer->show();
    const QPoint corner = mapTo(host, QPoint(0, 0));
    // Gives the surface zero height at its proper place before the first animation step.
    _layer->place(QRect(corner.x(), corner.y() + height() + listGap, width(), 0), 0);
    _open = true;
    _closing = false;
    update();
    // The previous close left the direction at Backward.
    _animation->setDirection(QAbstractAnimation::Forward);
    _animation->start();
}

// The entry is shown before the caller is told, so onChange already sees the new pickedIndex.
// Picking the same entry again reports it again. onChange must not delete the control, which is
// still used afterwards.
void CustomDropdownWidget::pick(int index) {
    if (index < 0 || index >= _items.size()) return;
    showPicked(index);
    if (_onChange) _onChange(_items[index].value, index);
    toggleDropdown();
}

void CustomDropdownWidget::showPicked(int index) {
    if (index < 0 || index >= _items.size()) return;
    _picked = index;
    const DropdownItem& item = _items[index];
    showOnButton(item.child ? item.child() : new QWidget);
}

void CustomDropdownWidget::removeList() {
    if (_layer) {
        _layer->hide();
        _layer->deleteLater();
    }
    // The guarded pointer would stay set until the deferred deletion; clearing it makes
    // listSurface null at once.
    _layer = nullptr;
    _open = false;
    _closing = false;
    _turn = 0;
    _icon->update();
    update();
}

void CustomDropdownWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the control before release does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggleDropdown();
}

#include "custom_dropdown_widget.moc"
