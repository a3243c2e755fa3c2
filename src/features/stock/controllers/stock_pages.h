#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include "util/pagination_state.h"

// One paged list of the stock screens (the levels, the movements): what is loaded, which pages
// were asked for since the last reset and what is loading. A page is asked for once between two
// resets, a failed one too, so after a failed later page the next scroll asks for the one after
// it. An answer to a request made before the last reset is dropped: the list never shows the
// items of an earlier search or tab under the newer one.
template <class T>
class StockPages final {
public:
    static constexpr int pageSize = 25;

    const std::optional<QList<T>>& items() const { return _items; }
    qint64 totalSize() const { return _totalSize; }
    int currentPage() const { return _pages.currentPage(); }
    bool isLoading() const { return _isLoading; }
    bool isLoadingMore() const { return _isLoadingMore; }
    QStringList loadedPages() const {
        QStringList out;
        for (int page : _pages.askedPages()) out.append(QString::number(page));
        return out;
    }

    // Forgets the items and the pages asked for; the total stays until the next page comes.
    void reset() {
        _items.reset();
        _pages.restart();
        _isLoading = false;
        _isLoadingMore = false;
        ++_generation;
    }

    struct Request {
        int page = 1;
        unsigned generation = 0;
    };
    // The current page, now asked for and loading; none when it was asked for already.
    std::optional<Request> begin() {
        if (!_pages.askCurrent()) return std::nullopt;
        const int page = _pages.currentPage();
        (page == 1 ? _isLoading : _isLoadingMore) = true;
        return Request{page, _generation};
    }
    // What came back for a request (none for a failure, which keeps what the list had). False
    // when a reset came in between and the answer was dropped.
    bool finish(const Request& request, std::optional<QList<T>> page, qint64 pageTotal) {
        if (request.generation != _generation) return false;
        if (page) {
            _totalSize = pageTotal;
            if (request.page == 1 || !_items)
                _items = std::move(*page);
            else
                _items->append(std::move(*page));
        }
        _isLoading = false;
        _isLoadingMore = false;
        return true;
    }
    // Moves to the next page when the total says there is one and none is loading.
    bool advance() { return !_isLoadingMore && _pages.advance(_totalSize); }

private:
    std::optional<QList<T>> _items;
    qint64 _totalSize = 0;
    PaginationState _pages{pageSize};
    bool _isLoading = false;
    bool _isLoadingMore = false;
    unsigned _generation = 0;
};
