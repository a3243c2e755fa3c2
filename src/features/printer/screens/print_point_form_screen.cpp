/*
 * Sets up the print point form page, keeps it in step with its controllers and handles leaving it.
 * The constructor copies the edited point into _flags and _selected, builds the two tabs and the
 * bottom bar, then connects the controllers' signals to the refresh methods and runs each refresh
 * once. The first show event schedules the requests for products and categories when they are
 * missing, and the printer search. Back arrow and Escape share one path, which passes the dirty
 * flag to the closing helper.
 */
#include "features/printer/screens/print_point_form_screen.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_icon.h"
#include "features/category/controllers/category_controller.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_device_section.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"

PrintPointFormScreen::PrintPointFormScreen(PrintPointScreenDeps deps,
                                           std::optional<PrintPointModel> point, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _editing(std::move(point)) {
    setObjectName(QStringLiteral("printPointFormScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // An unset callback counts as no tables in use. The answer is taken once, here, and is not
    // asked again while the page is open.
    _tablesInUse = _deps.printer.tablesInUse && _deps.printer.tablesInUse();
    // Must come before the tabs and the bar are built, since the bar already reads _selected. A
    // new point leaves both members at their defaults.
    if (_editing) {
        _flags = *_editing;
        for (const qint64 id : _editing->productIds) _selected.insert(id);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The app bar's callback holds a guarded pointer, so a late call after the page is gone does
    // nothing.
    QPointer<PrintPointFormScreen> self(this);
    column->addWidget(new CustomAppBarWidget(
        _editing ? QStringLiteral("Editar ponto de impressão")
                 : QStringLiteral("Novo ponto de impressão"),
        true,
        [self] {
            if (self) self->requestDismiss();
        },
        nullptr, this));
    _tabs = new QTabWidget(this);
    _tabs->setObjectName(QStringLiteral("printPointTabs"));
    _tabs->setDocumentMode(true);
    _tabs->tabBar()->setExpanding(true);
    const QColor tint = palette().color(QPalette::Highlight);
    _tabs->addTab(buildPrinterTab(), glyphIcon(MaterialIcons::print, tint),
                  QStringLiteral("Impressora"));
    _tabs->addTab(buildItemsTab(), glyphIcon(MaterialIcons::menu, tint), QStringLiteral("Itens"));
    column->addWidget(_tabs, 1);
    column->addWidget(buildBottomBar());

    // Connected only after the tabs and the bar exist, because the refresh methods work on their
    // widgets. With this as the context, Qt drops the connections when the page is destroyed. A
    // change in the printers also refreshes the items, since other points may have changed.
    if (_deps.printer.printers)
        connect(_deps.printer.printers, &Controller::changed, this, [this] {
            refreshBottomBar();
            refreshItems();
        });
    if (_deps.restaurant)
        connect(_deps.restaurant, &Controller::changed, this, [this] { refreshItems(); });
    if (_deps.categories)
        connect(_deps.categories, &Controller::changed, this, [this] { refreshFilterRows(); });
    refreshFilterRows();
    refreshItems();
    refreshBottomBar();
}

PrintPointFormScreen::~PrintPointFormScreen() = default;

// Index 1 is the items tab; any other index, including the -1 of an empty tab widget, reads as the
// printer tab.
PrintPointFormScreen::Tab PrintPointFormScreen::currentTab() const {
    return _tabs->currentIndex() == 1 ? Tab::items : Tab::printer;
}

// The cast relies on the enum values matching the order of the addTab() calls: printer is 0 and
// items is 1.
void PrintPointFormScreen::showTab(Tab tab) {
    _tabs->setCurrentIndex(static_cast<int>(tab));
}

void PrintPointFormScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page receives a show event each time it becomes visible again; the flag limits the
    // requests to the first.
    if (_shownOnce) return;
    _shownOnce = true;
    // After the first drawing, so the page is up before the catalogue and the system are asked.
    QPointer<PrintPointFormScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        // An empty optional means there is no list yet; a list already held by the controller is
        // reused without a new request. The device search runs in either case.
        if (self->_deps.restaurant && !self->_deps.restaurant->productList())
            runDetached(self->loadProducts(), QStringLiteral("produtos do ponto de impressão"));
        if (self->_deps.categories && !self->_deps.categories->categoryList())
            runDetached(self->_deps.categories->getCategoryList(),
                        QStringLiteral("categorias do ponto de impressão"));
        self->_device->searchDevices();
    });
}

// Sets the loading flags and refreshes before waiting, so the items tab can show the load in
// progress. Afterwards _productsLoading is cleared but _productsAsked stays set, which keeps a
// finished attempt distinct from one never made.
QCoro::Task<> PrintPointFormScreen::loadProducts() {
    RestaurantController* restaurant = _deps.restaurant;
    if (!restaurant) co_return;
    QPointer<PrintPointFormScreen> self(this);
    _productsAsked = true;
    _productsLoading = true;
    refreshItems();
    co_await restaurant->getProductList(QStringLiteral("1"), QStringLiteral("all"));
    // The page may have been closed during the request, so no member may be touched before this
    // test.
    if (!self) co_return;
    _productsLoading = false;
    refreshItems();
}

PrinterConnectionType PrintPointFormScreen::connectionType() const {
    return _device->connectionType();
}

void PrintPointFormScreen::requestDismiss() {
    runDetached(closeIfAllowed(), QStringLiteral("sair do ponto de impressão"));
}

// Nothing follows the await, so the page may be destroyed by the close it asked for.
QCoro::Task<> PrintPointFormScreen::closeIfAllowed() {
    co_await closeFormView(this, _dirty);
}

void PrintPointFormScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed here. Other keys go to the base class, which lets them travel on to the
    // parent widget.
    if (event->key() == Qt::Key_Escape) {
        requestDismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}
