#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "util/pagination_state.h"

class QScrollBar;
class QLabel;

// Asks its owner for the next page of a list that the back end serves in pages of 10: at the end
// of the scroll on a narrow window, by a "view more" button on a wide one. It does not scroll
// itself: it listens to the scroll bar of the one scrolling area that holds it.
class PaginatedListViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaginatedListViewWidget)

public:
    using Paginate = std::function<QCoro::Task<>(int page)>;

    // Where the next page is asked for: at the end of the scroll on a narrow window and by a
    // "view more" button on a wide one, or only with the scroll at its very end, on every window.
    enum class Trigger { endOrButton, endOnly };

    // scrollBar: the vertical bar of the area that holds this control (followed as given now).
    // itemView: the loaded items, taken over and shown first.
    PaginatedListViewWidget(QScrollBar* scrollBar, Paginate onPaginate,
                            std::optional<qint64> totalSize, std::optional<int> offset,
                            QWidget* itemView, bool enablePaging = true, QWidget* parent = nullptr);
    ~PaginatedListViewWidget() override;

    // A rebuild by the owner: the total, and the last page it has loaded when it says so.
    void rebuild(std::optional<qint64> totalSize, std::optional<int> offset);

    const PaginationState& state() const { return _state; }
    PaginationFooter footer() const;
    QWidget* footerWidget() const { return _footer; }

    // Asks for the next page when one may be asked for.
    QCoro::Task<> paginate();

    void setTrigger(Trigger trigger);
    // For an owner that keeps a page's loading itself (a page that fails may leave it on): the
    // spinner under the items shows the owner's flag instead of this control's own.
    void setOwnerLoading(bool loading);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isWideWindow() const;
    void scrolled(int value);
    void refreshFooter();

    QPointer<QScrollBar> _scrollBar;
    Paginate _onPaginate;
    std::optional<qint64> _totalSize;
    bool _enablePaging;
    PaginationState _state;
    QWidget* _footer = nullptr;
    QWidget* _spinner = nullptr;
    QWidget* _viewMore = nullptr;
    Trigger _trigger = Trigger::endOrButton;
    std::optional<bool> _ownerLoading;
};
