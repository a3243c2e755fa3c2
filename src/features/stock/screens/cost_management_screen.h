#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/screens/stock_screen_deps.h"

class CircularProgressWidget;
class CustomButtonWidget;
class ManualEntryController;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class StockAffixField;
struct ManualEntryLine;

// The receipt's last step: for every line, the unit cost against the one paid last time, and its
// other costs, margin and sale price, linked so that what the user types wins. A wide window
// edits them in a table, a narrow one in the line editor. "Finalizar" sends the draft; the screen
// closes with true once it was saved. Every edit goes straight into the draft's lines.
class CostManagementScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CostManagementScreen)

public:
    static constexpr int wideAbove = 700;
    static constexpr int finishMaxWidth = 360;

    // The three fields of one line in the table, and what its row in the compact list shows.
    struct LineFields {
        qint64 itemId = 0;
        StockAffixField* other = nullptr;
        StockAffixField* margin = nullptr;
        StockAffixField* sale = nullptr;
        QWidget* compactRow = nullptr;
        QLabel* compactOther = nullptr;
        QLabel* compactSale = nullptr;
        QLabel* compactMargin = nullptr;
    };

    explicit CostManagementScreen(StockScreenDeps deps, QWidget* parent = nullptr);
    ~CostManagementScreen() override;

    bool isWide() const { return _wide; }
    const QList<LineFields>& fields() const { return _fields; }
    CustomButtonWidget* finishButton() const { return _finish; }
    CircularProgressWidget* progress() const { return _progress; }
    QWidget* table() const { return _table; }
    QWidget* compactList() const { return _compact; }

    void openLineEditor(int index);
    void finish();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> finishFlow(QPointer<CostManagementScreen> screen);
    static QCoro::Task<> editorFlow(QPointer<CostManagementScreen> screen, qint64 itemId);
    QWidget* buildTable();
    QWidget* buildCompactList();
    QWidget* buildFooter();
    QWidget* tableRow(const ManualEntryLine& line, LineFields& fields);
    QWidget* compactRow(const ManualEntryLine& line, LineFields& fields, int index);
    void onSaleChanged(int index);
    void onMarginChanged(int index);
    void onOtherChanged(int index);
    // The compact row of a line shows the line as it is now.
    void showLine(int index);
    void writeFields(int index);
    const ManualEntryLine* lineOf(int index) const;
    void rebuild();

    ManualEntryController& _entries;
    bool _wide = true;
    QList<LineFields> _fields;
    QStackedLayout* _modes = nullptr;
    QWidget* _table = nullptr;
    QWidget* _compact = nullptr;
    CustomButtonWidget* _finish = nullptr;
    CircularProgressWidget* _progress = nullptr;
};
