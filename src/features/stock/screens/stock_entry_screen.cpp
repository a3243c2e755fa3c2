/*
 * Builds the screen for receiving stock: an app bar over two tabs, one for typing an entry and one
 * for importing an XML. Both tabs work on the same StockEntryController, and any change it reports
 * rebuilds both. The constructor does all the work, in order: widgets, then the follower, then the
 * two loads.
 */
#include "features/stock/screens/stock_entry_screen.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/widgets/stock_entry_import_tab.h"
#include "features/stock/widgets/stock_entry_manual_tab.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"

// deps.entries is dereferenced at once and shared with both tabs, so it must not be null and must
// outlive the screen.
StockEntryScreen::StockEntryScreen(StockEntryScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("stockEntryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    StockEntryController& entries = *_deps.entries;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Nova Entrada de Estoque"), true, {}, nullptr, this));
    _tabs = new QTabWidget(this);
    _tabs->setObjectName(QStringLiteral("stockEntryTabs"));
    _tabs->setDocumentMode(true);
    QTabBar* bar = _tabs->tabBar();
    bar->setObjectName(QStringLiteral("stockEntryTabBar"));
    bar->setExpanding(true);
    bar->setDrawBase(false);
    bar->setFont(robotoMedium(14));
    // Flat tabs on the page, the chosen one underlined in the accent; the other in a grey that
    // reads on both themes.
    bar->setStyleSheet(
        QStringLiteral("QTabBar#stockEntryTabBar::tab { background: transparent; border: none; "
                       "border-bottom: 2px solid transparent; padding: 12px 14px; "
                       "color: #8A8A8A; } "
                       "QTabBar#stockEntryTabBar::tab:selected { color: palette(window-text); "
                       "border-bottom: 2px solid palette(highlight); }"));
    _manual = new StockEntryManualTab(entries, _tabs);
    _import = new StockEntryImportTab(entries, _deps.filePicker, _tabs);
    _tabs->addTab(_manual, QStringLiteral("Manual"));
    _tabs->addTab(_import, QStringLiteral("Importar XML"));
    page->addWidget(_tabs, 1);

    // Owned by the screen through its parent, hence not stored. It comes after the tabs, because
    // its callback uses both pointers, and before the loads, so that changes they report reach the
    // tabs.
    new ControllerFollower(this, {&entries}, [this] {
        _manual->rebuild();
        _import->rebuild();
    });
    // Both loads run detached: the constructor does not wait for them, and neither waits for the
    // other.
    runDetached(entries.loadProducts(), QStringLiteral("produtos da entrada de estoque"));
    runDetached(entries.loadSuppliers(), QStringLiteral("fornecedores da entrada de estoque"));
}

StockEntryScreen::~StockEntryScreen() = default;
