/*
 * Builds the shared look of filter panels and moves one panel between a fixed side column and a
 * sliding-over drawer as the screen's width changes. place() does the switching: it reparents the
 * panel, sets the geometry and keeps the floating button clear. Whether the drawer is open is not
 * stored apart; the veil's visibility is that state, and open(), close() and place() all work
 * through it.
 */
#include "features/stock/widgets/stock_filter_drawer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "features/stock/widgets/stock_icon_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// The veil behind the drawer: a tap on it closes the drawer.
class StockDrawerVeil final : public QWidget {
public:
    // A plain QWidget paints a style sheet background only with WA_StyledBackground, so without it
    // the veil would be invisible. The callback runs on press and must not be empty.
    StockDrawerVeil(QWidget* parent, std::function<void()> onTap)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setProperty("themeRole", QStringLiteral("photoVeil"));
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting the press keeps it from travelling on to the screen underneath.
        event->accept();
        _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

// Installs a layout on the panel, which must not have one yet. The column is already set on the
// content when the scroll area takes it, so filters added later still resize the scrolled card.
QVBoxLayout* stockFilterCard(QWidget* panel) {
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setProperty("themeRole", QStringLiteral("card"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel(MaterialIcons::tune, content);
    icon->setProperty("themeRole", QStringLiteral("primaryText"));
    icon->setFont(AppFonts::iconFont(22));
    heading->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Filtros"), content);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoBold(17));
    heading->addWidget(title, 1);
    column->addLayout(heading);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

QLabel* stockFilterCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoMedium(13));
    return label;
}

StockFilterDrawer::StockFilterDrawer(QWidget* screen, QWidget* panel, const QString& name)
    : QObject(screen), _screen(screen), _panel(panel), _name(name) {
    _side = new QWidget(screen);
    _side->setObjectName(name + QStringLiteral("Side"));
    // The extra 12 is the column's right margin: 352 in all, leaving the panel its 340.
    _side->setFixedWidth(panelWidth + 12);
    auto* sideLayout = new QVBoxLayout(_side);
    sideLayout->setContentsMargins(0, 10, 12, 12);
    _veil = new StockDrawerVeil(screen, [this] { close(); });
    _veil->setObjectName(name + QStringLiteral("DrawerVeil"));
    _veil->hide();
    _panel->setParent(screen);
    _panel->setFixedWidth(panelWidth);
}

StockFilterDrawer::~StockFilterDrawer() = default;

// The scroll area takes ownership of the pills and fixes its height from their size hint at this
// moment, so they should be filled before the call.
QWidget* StockFilterDrawer::topRow(QWidget* pills) {
    _topRow = new QWidget(_screen);
    _topRow->setObjectName(_name + QStringLiteral("TopRow"));
    auto* layout = new QHBoxLayout(_topRow);
    layout->setContentsMargins(12, 10, 8, 0);
    auto* scroll = new QScrollArea(_topRow);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(pills);
    scroll->setFixedHeight(pills->sizeHint().height() + 14);
    layout->addWidget(scroll, 1);
    _filtersButton =
        stockIconButton(MaterialIcons::tune, QStringLiteral("Filtros"),
                        (_name + QStringLiteral("FiltersButton")).toLatin1().constData(), _topRow);
    connect(_filtersButton, &QToolButton::clicked, this, &StockFilterDrawer::open);
    layout->addWidget(_filtersButton);
    return _topRow;
}

// The bound is strict: a screen exactly 760 wide is still narrow.
bool StockFilterDrawer::isWide() const {
    return _screen->width() > wideAbove;
}

bool StockFilterDrawer::isOpen() const {
    return !isWide() && _veil->isVisible();
}

// Only shows and stacks; the positions are those the last place() gave. The veil is raised first
// and the panel after it, so the panel stays above and can be used.
void StockFilterDrawer::open() {
    if (isWide()) return;
    _veil->show();
    _veil->raise();
    _panel->show();
    _panel->raise();
}

void StockFilterDrawer::close() {
    _veil->hide();
    if (!isWide()) _panel->hide();
}

// Safe to repeat at every resize, as the panel changes parent only when the mode has changed.
void StockFilterDrawer::place() {
    const bool wide = isWide();
    _side->setVisible(wide);
    if (_topRow) _topRow->setVisible(!wide);
    if (_corner) {
        // With a 56 wide button, a screen of 1000 puts it at 1000 - 352 - 56 - 20 = 572, left of
        // the column; a screen of 700 puts it at 624.
        const int right = wide ? _side->width() : 0;
        _corner->move(_screen->width() - right - _corner->width() - 20,
                      _screen->height() - _corner->height() - 20);
        _corner->raise();
    }
    if (wide) {
        if (_panel->parentWidget() != _side) {
            _panel->setParent(_side);
            _side->layout()->addWidget(_panel);
        }
        _veil->hide();
        // Changing a widget's parent hides it, so the panel has to be shown again here.
        _panel->show();
        return;
    }
    if (_panel->parentWidget() != _screen) {
        // The panel leaves the column's layout first, so that the layout no longer sets its
        // geometry.
        _side->layout()->removeWidget(_panel);
        _panel->setParent(_screen);
    }
    // Coming from the wide layout the veil is hidden, so the panel starts closed; a drawer already
    // open stays open through a resize. Raising the veil and panel again puts them back over the
    // floating button raised above.
    const bool open = _veil->isVisible();
    _veil->setGeometry(_screen->rect());
    _panel->setGeometry(_screen->width() - panelWidth, 0, panelWidth, _screen->height());
    _panel->setVisible(open);
    if (open) {
        _veil->raise();
        _panel->raise();
    }
}
