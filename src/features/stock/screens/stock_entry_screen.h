#pragma once

#include <QWidget>

#include "features/stock/screens/stock_entry_screen_deps.h"

class QTabWidget;
class StockEntryImportTab;
class StockEntryManualTab;

// "Nova Entrada de Estoque": goods received, as one entry typed in by hand or as the lines of a
// supplier's purchase invoice. Each opening loads the menu's foods and the suppliers again.
class StockEntryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockEntryScreen)

public:
    explicit StockEntryScreen(StockEntryScreenDeps deps, QWidget* parent = nullptr);
    ~StockEntryScreen() override;

    QTabWidget* tabs() const { return _tabs; }
    StockEntryManualTab* manualTab() const { return _manual; }
    StockEntryImportTab* importTab() const { return _import; }

private:
    StockEntryScreenDeps _deps;
    QTabWidget* _tabs = nullptr;
    StockEntryManualTab* _manual = nullptr;
    StockEntryImportTab* _import = nullptr;
};
