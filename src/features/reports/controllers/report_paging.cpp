/*
 * Decides for each page text whether a list should load it, only take down its loader, or do
 * nothing, and hands out the next page number at the list's end.
 */
#include "features/reports/controllers/report_paging.h"

#include "util/pagination_state.h"

ReportPaging::Start ReportPaging::start(const QString& offset) {
    if (offset == QLatin1String("1")) {
        _offsetList.clear();
        _offset = 1;
        ++_round;
    }
    // Page 1 gets through here each time because the list was just emptied; a second "2" falls
    // through to the loader check.
    if (!_offsetList.contains(offset)) {
        _offsetList.append(offset);
        return Start::asking;
    }
    if (_paginate) {
        _paginate = false;
        return Start::repeat;
    }
    return Start::nothing;
}

void ReportPaging::received(std::optional<qint64> totalSize) {
    _pageSize = totalSize;
    _paginate = false;
}

std::optional<QString> ReportPaging::nextPage(bool listShown) {
    if (!listShown || _paginate) return std::nullopt;
    if (_offset >= PaginationState::pageCount(_pageSize.value_or(0), pageSize)) return std::nullopt;
    ++_offset;
    return QString::number(_offset);
}
