#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class EntityGridView;
class QLabel;
class QStackedLayout;
class StockTintBadge;

// The body of a stock list screen: a spinner while its first page loads, a centred text when
// there is nothing to show, else the list with a spinner under it while a later page loads. The
// list asks for more when it is scrolled to within 200 pixels of its end, and when it cannot be
// scrolled at all although more may come.
class StockListBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockListBody)

public:
    static constexpr int nearEnd = 200;

    // Takes the view over. `nearEndReached` is asked for the next page.
    StockListBody(EntityGridView* view, QString emptyText, std::function<void()> nearEndReached,
                  QWidget* parent = nullptr);
    ~StockListBody() override;

    // An icon over the empty text and a hint under it; `onTint`: the icon in a round tint of the
    // accent rather than grey.
    void setEmptyHint(const QString& icon, const QString& hint, bool onTint = false);

    enum class Shown { loading, empty, list };
    void show(Shown what, bool loadingMore, bool mayFill);
    Shown shown() const { return _shown; }
    EntityGridView* view() const { return _view; }
    QLabel* emptyLabel() const { return _empty; }
    QWidget* moreSpinner() const { return _more; }

private:
    void checkEnd();

    EntityGridView* _view;
    std::function<void()> _nearEndReached;
    QStackedLayout* _stack = nullptr;
    QWidget* _loading = nullptr;
    QLabel* _empty = nullptr;
    QLabel* _emptyIcon = nullptr;
    StockTintBadge* _emptyBadge = nullptr;
    QLabel* _emptyHint = nullptr;
    QWidget* _listPage = nullptr;
    QWidget* _more = nullptr;
    Shown _shown = Shown::loading;
    bool _mayFill = false;
};
