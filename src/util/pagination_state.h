#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// What stands under the items of a paged list.
enum class PaginationFooter { none, spinner, viewMoreButton };

// Which page of a list served in pages (of 10 unless told otherwise) to ask for next, and when.
// Page 1 is the owner's; each later page is asked for at most once while it is remembered, and
// never while another is loading.
class PaginationState final {
public:
    static constexpr int pageSize = 10;

    explicit PaginationState(int size = pageSize) : _size(size) {}

    // totalSize / size rounded up.
    static qint64 pageCount(qint64 totalSize, int size = pageSize);

    int currentPage() const { return _currentPage; }
    const QList<int>& askedPages() const { return _askedPages; }
    bool isLoading() const { return _loading; }

    // The owner's last loaded page, given at a rebuild, moves the list there: pages up to it count
    // as asked for (1 after a refresh makes page 2 askable again).
    void applyOffset(std::optional<int> offset);

    // Nothing left to ask for: no total known, the current page is the last or beyond, or the page
    // after it has been asked for already.
    bool nothingMoreToAsk(std::optional<qint64> totalSize) const;

    // The first half of asking: the next page when one may be asked for, now remembered and
    // loading; nothing otherwise (and a loading flag left over is cleared).
    std::optional<int> beginNextPage(std::optional<qint64> totalSize);
    // The page asked for has been handled.
    void finishPage() { _loading = false; }

    // The end of the scroll asks by itself only on a narrow window, with paging on, a known total
    // and nothing loading.
    bool shouldFetchAtEnd(std::optional<qint64> totalSize, bool enablePaging,
                          bool wideWindow) const;

    PaginationFooter footer(std::optional<qint64> totalSize, bool wideWindow) const;

    // For a list that asks for its pages itself, page 1 included, and keeps a failed page asked
    // until it starts over: back to page 1 with nothing asked.
    void restart();
    // Remembers the current page as asked for; false, remembering nothing, when it was already.
    bool askCurrent();
    // Moves to the next page when the total says there is one.
    bool advance(qint64 totalSize);

private:
    int _size;
    int _currentPage = 1;
    QList<int> _askedPages{1};
    bool _loading = false;
};
