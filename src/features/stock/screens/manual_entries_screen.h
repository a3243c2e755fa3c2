#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/stock/screens/stock_screen_deps.h"
#include "features/stock/widgets/manual_entry_card_delegate.h"

class EntityGridView;
class ManualEntryController;
class ManualEntryFilterPanel;
class QPushButton;
class QToolButton;
class StockFilterDrawer;
class StockListBody;
class StockPeriodPills;

// The receipts typed in by hand, by period and supplier, 25 at a time: the filters in a panel
// at the right on a wide window, in a drawer on a narrow one. A card (or its "Editar") loads the
// receipt into the draft and opens the entry screen; "Excluir" asks first; the "+" opens the
// entry screen on a new draft.
class ManualEntriesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntriesScreen)

public:
    // openEntry: opens the entry screen on the controller's draft; without one neither the "+"
    // nor "Editar" is offered.
    ManualEntriesScreen(StockScreenDeps deps, std::function<void()> openEntry,
                        QWidget* parent = nullptr);
    ~ManualEntriesScreen() override;

    bool isWide() const;
    const EntryBatchRows& rows() const { return *_rows; }
    StockListBody* body() const { return _body; }
    // The panel at the right (wide) or in the drawer (narrow).
    ManualEntryFilterPanel* panel() const { return _panel; }
    StockPeriodPills* topPills() const { return _topPills; }
    QToolButton* filtersButton() const;
    bool isDrawerOpen() const;
    QWidget* addButton() const { return _add; }

    void openDrawer();
    void closeDrawer();
    void editEntry(qint64 id);
    void deleteEntry(int row);
    void newEntry();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<> editFlow(QPointer<ManualEntriesScreen> screen, qint64 id);
    static QCoro::Task<> deleteFlow(QPointer<ManualEntriesScreen> screen, EntryBatchModel batch);
    static QCoro::Task<> pickDateFlow(QPointer<ManualEntriesScreen> screen, bool start);
    static QCoro::Task<> pickSupplierFlow(QPointer<ManualEntriesScreen> screen);
    void cardTapped(int row, const QString& action, const QRect& where);
    void applyFilters();
    void placeLayout();
    void rebuild();

    StockScreenDeps _deps;
    ManualEntryController& _entries;
    std::function<void()> _openEntry;
    StockPeriodPills* _topPills = nullptr;
    ManualEntryFilterPanel* _panel = nullptr;
    StockFilterDrawer* _drawer = nullptr;
    EntryBatchRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    StockListBody* _body = nullptr;
    QPushButton* _add = nullptr;
    bool _busy = false;
};
