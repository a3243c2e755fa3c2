/*
 * Shows the saved printers as a scrolling column of cards with a round add button floating over
 * it. PrinterListBody empties its column and fills it again at each controller notice, so no card
 * has to be updated in place. PrinterTabsScreen holds the bar, the scroll area and the button,
 * which stands outside the layout and is placed by hand on each resize. The empty state's button
 * and the round one open the same form.
 */
#include "features/printer/screens/printer_tabs_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_management_screen.h"
#include "features/printer/widgets/printer_text.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

PrinterListBody::PrinterListBody(PrinterScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("printerListBody"));
    _column = new QVBoxLayout(this);
    // The bottom margin leaves room for the floating button: its 56 pixels and the 20 beneath it
    // make 76, so with 90 the last card can scroll clear of it.
    _column->setContentsMargins(16, 16, 16, 90);
    _column->setSpacing(12);
    // With the body as context, notices stop reaching it once it is destroyed. The direct call
    // after this fills the list at once, without waiting for a first notice.
    if (_deps.printers) connect(_deps.printers, &Controller::changed, this, [this] { rebuild(); });
    rebuild();
}

PrinterListBody::~PrinterListBody() = default;

// Works on its own copy of the list. A missing controller counts as an empty list, so the cards,
// which need one, aren't built then.
void PrinterListBody::rebuild() {
    // The column has to be emptied first, or each notice would add another set of cards below the
    // old one.
    clearLayout(_column);
    const QList<SavedPrinter> printers =
        _deps.printers ? _deps.printers->printers() : QList<SavedPrinter>{};
    if (printers.isEmpty()) {
        // Equal stretches above and below keep the empty state in the middle of the height.
        _column->addStretch(1);
        _column->addWidget(emptyState(), 0, Qt::AlignHCenter);
        _column->addStretch(1);
        return;
    }
    for (const SavedPrinter& printer : printers)
        _column->addWidget(PrinterManagementScreen::buildPrinterCard(_deps, printer, this));
    // Takes up the spare height, so a few cards stay together at the top.
    _column->addStretch(1);
}

QWidget* PrinterListBody::emptyState() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("printerEmptyState"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(10);
    auto* icon = new QLabel(MaterialIcons::print, box);
    icon->setFont(AppFonts::iconFont(72));
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = new QLabel(printerText("no_printers"), box);
    title->setObjectName(QStringLiteral("printerEmptyTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont f = title->font();
    f.setPixelSize(17);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* desc = new QLabel(printerText("add_printer_desc"), box);
    desc->setProperty("themeRole", QStringLiteral("hint"));
    desc->setAlignment(Qt::AlignCenter);
    desc->setWordWrap(true);
    column->addWidget(desc);
    auto* add =
        new QPushButton(MaterialIcons::add + QLatin1Char(' ') + printerText("add_printer"), box);
    add->setObjectName(QStringLiteral("printerEmptyAdd"));
    add->setProperty("themeRole", QStringLiteral("primaryButton"));
    add->setCursor(Qt::PointingHandCursor);
    add->setMinimumHeight(42);
    // The coroutine gets its own copy of _deps, so it doesn't depend on this body while the sheet
    // is open.
    connect(add, &QPushButton::clicked, this, [this] {
        runDetached(PrinterManagementScreen::showAddPrinterSheet(_deps),
                    QStringLiteral("printer add sheet"));
    });
    column->addWidget(add, 0, Qt::AlignHCenter);
    return box;
}

PrinterTabsScreen::PrinterTabsScreen(PrinterScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("printerTabsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A subclass of plain QWidget needs this attribute for a style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar's arrow shows only while there is a page beneath to go back to.
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Impressoras"), true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    // Lets the body grow to the viewport's size, which the centred empty state relies on.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new PrinterListBody(_deps, scroll));
    column->addWidget(scroll, 1);
    auto* add = new QPushButton(MaterialIcons::add, this);
    add->setObjectName(QStringLiteral("printerAddButton"));
    add->setProperty("themeRole", QStringLiteral("fabButton"));
    add->setFont(AppFonts::iconFont(26));
    add->setFixedSize(56, 56);
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, [this] {
        runDetached(PrinterManagementScreen::showAddPrinterSheet(_deps),
                    QStringLiteral("printer add sheet"));
    });
    _add = add;
}

PrinterTabsScreen::~PrinterTabsScreen() = default;

void PrinterTabsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the button 20 pixels from the right and bottom edges: in a 400 by 700 screen the
    // 56-pixel button goes to x = 400 - 56 - 20 = 324 and y = 624.
    _add->move(width() - _add->width() - 20, height() - _add->height() - 20);
    // The scroll area is a sibling that covers the same corner, so the button must be on top to be
    // seen and clicked.
    _add->raise();
}
