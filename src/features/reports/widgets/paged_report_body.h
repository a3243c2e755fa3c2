#pragma once

#include <QColor>
#include <QStackedWidget>
#include <QString>

#include <functional>
#include <optional>

class PaginatedListViewWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// What the campaign and the food reports show under their bars: a centred spinner in the
// report's colour while the first page loads, else one scrolling column of the report's figures
// over its cards (or its empty state), with a spinner under the last card while a later page
// loads. The next page is asked for with the scroll at its very end.
class PagedReportBody final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PagedReportBody)

public:
    struct Look final {
        QColor accent;
        QString emptyGlyph;
        QString emptyText;
        // The parts are named after it: prefix + "Loading", "List", "Cards", "Empty"...
        QString prefix;
    };

    // atEnd: the list was scrolled to its very end.
    PagedReportBody(const Look& look, std::function<void()> atEnd, QWidget* parent = nullptr);
    ~PagedReportBody() override;

    // Where the figures over the cards go.
    QVBoxLayout* top() const { return _top; }
    // The cards' column, in the list's order.
    QVBoxLayout* cards() const { return _cards; }
    QScrollArea* scroll() const { return _scroll; }
    PaginatedListViewWidget* pager() const { return _pager; }

    void showLoading();
    // totalSize and offset as the report's controller has them; loadingMore: a later page is
    // loading.
    void showList(bool empty, std::optional<qint64> totalSize, int offset, bool loadingMore);
    bool isLoadingShown() const { return currentIndex() == 0; }

    // The period button over a report: filled with the report's colour, white date icon and text.
    static QPushButton* periodButton(const QColor& colour, const QString& objectName,
                                     QWidget* parent);

private:
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _top = nullptr;
    QVBoxLayout* _cards = nullptr;
    QWidget* _empty = nullptr;
    PaginatedListViewWidget* _pager = nullptr;
};
