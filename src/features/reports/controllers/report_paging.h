#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The pages of one of the campaign and food reports: the last page asked for, the pages asked
// for since the list started over, the server's total and whether a later page is loading. Each
// page is asked for at most once until page 1 is loaded again.
class ReportPaging final {
public:
    static constexpr int pageSize = 10;

    int offset() const { return _offset; }
    const QStringList& offsetList() const { return _offsetList; }
    std::optional<qint64> totalSize() const { return _pageSize; }
    bool paginate() const { return _paginate; }
    // Raised whenever page 1 is asked for: an answer of an earlier round belongs to no list shown.
    quint64 round() const { return _round; }

    // What loading `offset` does first. Page 1 starts over (nothing asked, offset 1, a new round).
    // Asking: the page is now remembered and is to be asked for. Repeat: it was asked for already,
    // and a bottom loader shown for it is taken down.
    enum class Start { asking, repeat, nothing };
    Start start(const QString& offset);
    void received(std::optional<qint64> totalSize);
    void setPaginate(bool on) { _paginate = on; }

    // The page that the end of the list asks for, now the last asked for: none while the list is
    // absent, a page is loading, or the last page has been reached.
    std::optional<QString> nextPage(bool listShown);

private:
    int _offset = 1;
    QStringList _offsetList;
    std::optional<qint64> _pageSize;
    bool _paginate = false;
    quint64 _round = 0;
};
