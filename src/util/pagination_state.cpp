#include "util/pagination_state.h"

qint64 PaginationState::pageCount(qint64 totalSize, int size) {
    if (totalSize <= 0 || size <= 0) return 0;
    return (totalSize + size - 1) / size;
}

void PaginationState::applyOffset(std::optional<int> offset) {
    if (!offset) return;
    _currentPage = *offset;
    _askedPages.clear();
    for (int page = 1; page <= *offset; ++page) _askedPages.append(page);
}

bool PaginationState::nothingMoreToAsk(std::optional<qint64> totalSize) const {
    return !totalSize || _currentPage >= pageCount(*totalSize, _size) ||
           _askedPages.contains(_currentPage + 1);
}

std::optional<int> PaginationState::beginNextPage(std::optional<qint64> totalSize) {
    const qint64 pages = totalSize ? pageCount(*totalSize, _size) : 0;
    if (_currentPage < pages && !_askedPages.contains(_currentPage + 1)) {
        ++_currentPage;
        _askedPages.append(_currentPage);
        _loading = true;
        return _currentPage;
    }
    _loading = false;
    return std::nullopt;
}

bool PaginationState::shouldFetchAtEnd(std::optional<qint64> totalSize, bool enablePaging,
                                       bool wideWindow) const {
    return totalSize.has_value() && !_loading && enablePaging && !wideWindow;
}

PaginationFooter PaginationState::footer(std::optional<qint64> totalSize, bool wideWindow) const {
    if (wideWindow && nothingMoreToAsk(totalSize)) return PaginationFooter::none;
    if (_loading) return PaginationFooter::spinner;
    if (!wideWindow || !totalSize) return PaginationFooter::none;
    return PaginationFooter::viewMoreButton;
}

void PaginationState::restart() {
    _currentPage = 1;
    _askedPages.clear();
    _loading = false;
}

bool PaginationState::askCurrent() {
    if (_askedPages.contains(_currentPage)) return false;
    _askedPages.append(_currentPage);
    return true;
}

bool PaginationState::advance(qint64 totalSize) {
    if (_currentPage >= pageCount(totalSize, _size)) return false;
    ++_currentPage;
    return true;
}
