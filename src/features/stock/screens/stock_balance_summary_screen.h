#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/stock_balance_models.h"
#include "features/stock/screens/stock_balance_screen_deps.h"
#include "features/stock/widgets/stock_line_delegate.h"

class CustomButtonWidget;
class EntityGridView;
class QLabel;
class QStackedLayout;
class QToolButton;
class StockBalanceController;
class StockTintBadge;
class StockTintBand;

// A stock count product by product: the stock the system had, the quantity counted and the
// difference. Without an id it shows the preview of the count being typed, which it saves as
// pending or finalizes; with one, a saved count, which while pending it finalizes, discards or
// opens for editing. Leaving hands back whether the count changed.
class StockBalanceSummaryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceSummaryScreen)

public:
    static constexpr int centredFrom = 760;
    static constexpr int bodyMaxWidth = 800;

    StockBalanceSummaryScreen(StockBalanceScreenDeps deps, std::optional<qint64> id,
                              QWidget* parent = nullptr);
    ~StockBalanceSummaryScreen() override;

    bool isDraftMode() const { return !_id.has_value(); }
    bool changed() const { return _changed; }
    bool isLoading() const { return _loading; }
    const std::optional<StockBalanceDetail>& loaded() const { return _loaded; }
    QWidget* bodyColumn() const { return _column; }
    // The message shown instead of the count, or instead of its lines; empty when none is.
    QString messageTitle() const;
    const StockLineRows& rows() const { return *_rows; }
    EntityGridView* linesView() const { return _view; }
    StockTintBand* statusBand() const { return _band; }
    QLabel* statusText() const { return _bandText; }
    QWidget* buttonRow() const { return _buttons; }
    CustomButtonWidget* saveButton() const { return _save; }
    CustomButtonWidget* finalizeButton() const { return _finalize; }
    CustomButtonWidget* discardButton() const { return _discard; }
    QToolButton* editButton() const { return _edit; }

    void submitDraft(const QString& status);
    void finalizeExisting();
    void discardExisting();
    void openEdit();
    // The back arrow's, Escape's and the mouse's back button's way out, with the changed flag.
    void leave();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> submitFlow(QPointer<StockBalanceSummaryScreen> screen, QString status);
    static QCoro::Task<> loadFlow(QPointer<StockBalanceSummaryScreen> screen);
    static QCoro::Task<> finalizeFlow(QPointer<StockBalanceSummaryScreen> screen);
    static QCoro::Task<> discardFlow(QPointer<StockBalanceSummaryScreen> screen);
    static QCoro::Task<> editFlow(QPointer<StockBalanceSummaryScreen> screen);
    QWidget* buildMessage(QWidget* parent, StockTintBadge*& badge, QLabel*& title, QLabel*& text);
    QWidget* buildContent(QWidget* parent);
    void showMessage(bool wholePage, const QString& icon, const QString& title,
                     const QString& text);
    void showLines(const QList<StockBalanceItemResult>& items);
    void rebuild();
    void rebuildButtons();

    StockBalanceScreenDeps _deps;
    StockBalanceController& _balances;
    std::optional<qint64> _id;
    std::optional<StockBalanceDetail> _loaded;
    bool _loading = false;
    bool _changed = false;
    // The items whose lines are shown, to rebuild them only when they change.
    std::optional<QList<StockBalanceItemResult>> _shownItems;
    QToolButton* _edit = nullptr;
    QWidget* _column = nullptr;
    QStackedLayout* _pages = nullptr;
    StockTintBadge* _pageBadge = nullptr;
    QLabel* _pageTitle = nullptr;
    QLabel* _pageText = nullptr;
    StockTintBand* _band = nullptr;
    QLabel* _bandIcon = nullptr;
    QLabel* _bandText = nullptr;
    QWidget* _bandLine = nullptr;
    QStackedLayout* _linesStack = nullptr;
    StockTintBadge* _inlineBadge = nullptr;
    QLabel* _inlineTitle = nullptr;
    QLabel* _inlineText = nullptr;
    StockLineRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    QWidget* _buttons = nullptr;
    CustomButtonWidget* _save = nullptr;
    CustomButtonWidget* _finalize = nullptr;
    CustomButtonWidget* _discard = nullptr;
};
