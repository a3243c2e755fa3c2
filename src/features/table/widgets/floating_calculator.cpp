/*
 * Shows a pocket calculator floating over an area, either as a round button or as an open panel.
 * Key presses pass their label to the calculator object, whose display and expression are then
 * copied into two labels. Both forms share _position: dragging changes it and place() turns it
 * into geometry. The round button is painted and dragged by the widget's own event handlers, while
 * the panel consists of child widgets and is dragged by its title bar through the event filter.
 */
#include "features/table/widgets/floating_calculator.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/table/widgets/floor_colours.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr quint32 calculatorBlueGrey = 0xFF607D8B;
constexpr quint32 calculatorLightKey = 0xFFECEFF1;
constexpr quint32 calculatorDarkText = 0xFF263238;

}  // namespace

// The panel must be built before setExpanded(), which shows or hides it. The filter on the area
// lets the calculator find its place again when the area is resized.
FloatingCalculator::FloatingCalculator(QWidget* area) : QWidget(area), _area(area) {
    setObjectName(QStringLiteral("floatingCalculator"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    buildPanel();
    area->installEventFilter(this);
    setExpanded(false);
}

FloatingCalculator::~FloatingCalculator() = default;

void FloatingCalculator::buildPanel() {
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("calculatorPanel"));
    // The id selector keeps the background and the rounded corners on the panel itself; a bare
    // rule would pass down to its children as well.
    _panel->setStyleSheet(
        QStringLiteral("#calculatorPanel { background: %1; border-radius: 12px; }")
            .arg(FloorColours::css(0xFFFAFAFA)));
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    _titleBar = new QWidget(_panel);
    _titleBar->setObjectName(QStringLiteral("calculatorTitleBar"));
    _titleBar->setStyleSheet(
        QStringLiteral("#calculatorTitleBar { background: %1; border-top-left-radius: 12px; "
                       "border-top-right-radius: 12px; } QLabel, QToolButton { color: white; "
                       "background: transparent; border: none; }")
            .arg(FloorColours::css(calculatorBlueGrey)));
    _titleBar->setCursor(Qt::SizeAllCursor);
    // The title bar lies over this widget and receives the mouse first, so its presses and moves
    // are picked up through eventFilter() instead of the handlers below.
    _titleBar->installEventFilter(this);
    auto* bar = new QHBoxLayout(_titleBar);
    bar->setContentsMargins(10, 6, 4, 6);
    auto* glyph = new QLabel(MaterialIcons::calculate, _titleBar);
    glyph->setFont(AppFonts::iconFont(18));
    auto* title = new QLabel(QStringLiteral("Calculadora"), _titleBar);
    title->setFont(robotoBold(14));
    auto* close = new QToolButton(_titleBar);
    close->setObjectName(QStringLiteral("calculatorClose"));
    close->setText(MaterialIcons::close);
    close->setFont(AppFonts::iconFont(18));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, [this] { setExpanded(false); });
    bar->addWidget(glyph);
    bar->addWidget(title, 1);
    bar->addWidget(close);
    column->addWidget(_titleBar);

    auto* screen = new QWidget(_panel);
    screen->setObjectName(QStringLiteral("calculatorScreen"));
    screen->setStyleSheet(QStringLiteral("#calculatorScreen { background: %1; }")
                              .arg(FloorColours::css(calculatorDarkText)));
    auto* lines = new QVBoxLayout(screen);
    lines->setContentsMargins(12, 6, 12, 6);
    lines->setSpacing(0);
    _expression = new QLabel(screen);
    _expression->setObjectName(QStringLiteral("calculatorExpression"));
    _expression->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _expression->setFont(robotoRegular(12));
    _expression->setStyleSheet(QStringLiteral("color: #B0BEC5;"));
    _display = new QLabel(screen);
    _display->setObjectName(QStringLiteral("calculatorDisplay"));
    _display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _display->setFont(robotoBold(28));
    _display->setStyleSheet(QStringLiteral("color: white;"));
    lines->addWidget(_expression);
    lines->addWidget(_display);
    column->addWidget(screen);

    auto* keys = new QGridLayout;
    keys->setContentsMargins(8, 8, 8, 0);
    keys->setSpacing(6);
    const quint32 op = calculatorBlueGrey;
    // One key of the grid. The label is both what is drawn and the command sent to the calculator,
    // so changing it changes what the key does. The spans of a row must add up to 4 to fill the
    // columns.
    struct KeyDef {
        const char16_t* label;
        quint32 background;
        bool white;
        int span;
    };
    const QList<QList<KeyDef>> rows = {
        {{u"C", 0xFFEF5350, true, 1},
         {u"⌫", 0xFFFFB74D, true, 1},
         {u"÷", op, true, 1},
         {u"×", op, true, 1}},
        {{u"7", calculatorLightKey, false, 1},
         {u"8", calculatorLightKey, false, 1},
         {u"9", calculatorLightKey, false, 1},
         {u"-", op, true, 1}},
        {{u"4", calculatorLightKey, false, 1},
         {u"5", calculatorLightKey, false, 1},
         {u"6", calculatorLightKey, false, 1},
         {u"+", op, true, 1}},
        {{u"1", calculatorLightKey, false, 1},
         {u"2", calculatorLightKey, false, 1},
         {u"3", calculatorLightKey, false, 1},
         {u"=", 0xFF4CAF50, true, 1}},
        {{u"0", calculatorLightKey, false, 2},
         {u",", calculatorLightKey, false, 1},
         {u"=", 0xFF4CAF50, true, 1}},
    };
    for (int r = 0; r < rows.size(); ++r) {
        // Counts columns, not keys. In the last row the 0 spans two, so the comma lands in column
        // 2 and the equals sign in column 3.
        int c = 0;
        for (const KeyDef& def : rows[r]) {
            QPushButton* button = key(QString::fromUtf16(def.label), def.background, def.white);
            keys->addWidget(button, r, c, 1, def.span);
            c += def.span;
        }
    }
    column->addLayout(keys, 1);
    // Comes last because it writes to the two labels made above; it also gives the display its
    // starting text.
    refreshDisplay();
}

// The label is captured by value, as the button outlives the definition it was made from. The
// pressed colour is derived from the background, so a key needs one colour.
QPushButton* FloatingCalculator::key(const QString& label, quint32 background, bool whiteText) {
    auto* button = new QPushButton(label, _panel);
    button->setObjectName(QStringLiteral("calculatorKey"));
    button->setAccessibleName(label);
    button->setFont(robotoBold(17));
    button->setMinimumHeight(38);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: %2; border: none; border-radius: 8px; }"
            "QPushButton:pressed { background: %3; }")
            .arg(FloorColours::css(background),
                 whiteText ? QStringLiteral("white") : FloorColours::css(calculatorDarkText),
                 QColor::fromRgba(background).darker(115).name()));
    connect(button, &QPushButton::clicked, this, [this, label] { press(label); });
    return button;
}

void FloatingCalculator::press(const QString& label) {
    _calculator.press(label);
    refreshDisplay();
}

// Long values are cut at the end with an ellipsis so that they do not widen the panel.
void FloatingCalculator::refreshDisplay() {
    const QFontMetrics big(_display->font());
    const QFontMetrics small(_expression->font());
    // The 24 is the left and right margin of 12 around the two labels.
    const int room = panelWidth - 24;
    _display->setText(big.elidedText(_calculator.display(), Qt::ElideRight, room));
    _expression->setText(small.elidedText(_calculator.expression(), Qt::ElideRight, room));
    _expression->setVisible(!_calculator.expression().isEmpty());
}

// _expanded is set first because place() chooses the geometry by it. update() then repaints, since
// the round button is drawn or left out by the same flag.
void FloatingCalculator::setExpanded(bool expanded) {
    _expanded = expanded;
    _panel->setVisible(expanded);
    place();
    raise();
    update();
}

// The panel's corner is worked out from _position, the area's size and the panel's size, without
// writing the result back. Closing the panel therefore puts the button back at _position, wherever
// the panel had to go.
void FloatingCalculator::place() {
    if (_expanded) {
        const QSize window = _area ? _area->size() : QSize();
        const QPointF at =
            PocketCalculator::panelPosition(_position, window, QSize(panelWidth, panelHeight));
        setGeometry(QRect(at.toPoint(), QSize(panelWidth, panelHeight)));
        _panel->setGeometry(rect());
    } else {
        setGeometry(QRect(_position.toPoint(), QSize(buttonSize, buttonSize)));
    }
}

// Re-places the calculator when the area is resized and drags the open panel by its title bar. The
// mouse events used for dragging are consumed; the resize goes on to the base class.
bool FloatingCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _area && event->type() == QEvent::Resize) {
        place();
    } else if (watched == _titleBar && (event->type() == QEvent::MouseButtonPress ||
                                        event->type() == QEvent::MouseMove ||
                                        event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            _dragFrom = mouse->globalPosition();
            return true;
        }
        if (event->type() == QEvent::MouseMove && _dragFrom) {
            // Global coordinates are needed because the widget moves under the pointer, which
            // would shift local ones. Each move adds the distance since the last one: from 100 to
            // 104 adds 4, and 104 becomes the next start.
            _position += mouse->globalPosition() - *_dragFrom;
            _dragFrom = mouse->globalPosition();
            place();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            _dragFrom.reset();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Starts a press on the round button that may become either a click or a drag; the release
// decides. With the panel open, or with another button, the event is left to the base class.
void FloatingCalculator::mousePressEvent(QMouseEvent* event) {
    if (_expanded || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _dragFrom = event->globalPosition();
    _dragged = false;
}

void FloatingCalculator::mouseMoveEvent(QMouseEvent* event) {
    if (_expanded || !_dragFrom) return QWidget::mouseMoveEvent(event);
    const QPointF step = event->globalPosition() - *_dragFrom;
    // Small jitter still counts as a click: a step of (1, 1) has length 2 and is ignored, (2, 1)
    // has length 3 and starts the drag. _dragFrom stays put meanwhile, so slow movement adds up
    // until it passes the limit. Once dragging, every step counts.
    if (!_dragged && step.manhattanLength() < 3) return;
    _dragged = true;
    _position += step;
    _dragFrom = event->globalPosition();
    place();
}

void FloatingCalculator::mouseReleaseEvent(QMouseEvent* event) {
    if (_expanded || !_dragFrom) return QWidget::mouseReleaseEvent(event);
    _dragFrom.reset();
    // A press that did not become a drag opens the panel.
    if (!_dragged) setExpanded(true);
}

void FloatingCalculator::paintEvent(QPaintEvent*) {
    if (_expanded) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    // The shadow has the size of the disc but sits 2 pixels lower. It is drawn first, so the disc
    // covers all but its lower edge.
    painter.drawEllipse(rect().adjusted(2, 4, -2, 0));
    painter.setBrush(QColor::fromRgba(calculatorBlueGrey));
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
    painter.setPen(Qt::white);
    painter.setFont(AppFonts::iconFont(26));
    painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::calculate);
}
