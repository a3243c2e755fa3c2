#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "features/fiscal/models/fiscal_report_item_model.h"

// The report's search over a month or a year of documents, prepared once when they arrive: each
// order number's digits in one text, each supplier's name normalised (and compacted) in another,
// and what the summary counts of each sale. A keystroke then reads these few bytes a document
// instead of the documents' records, and keeps positions into them instead of copies.
class FiscalReportSearch final {
public:
    // The counts and the total of the summary's tiles, over the sales among some documents.
    struct Summary final {
        int authorised = 0;
        int failed = 0;
        double authorisedTotal = 0;
    };

    FiscalReportSearch() = default;
    explicit FiscalReportSearch(const QList<FiscalReportItemModel>& documents);

    qsizetype size() const { return qsizetype(_entries.size()); }
    // The positions, in the documents' order, of those whose order id's digits hold the trimmed
    // text or whose supplier's name holds the text's words. An unset or blank text keeps them all.
    QList<int> search(const std::optional<QString>& text) const;
    Summary summarise(const QList<int>& positions) const;

private:
    struct Entry final {
        static constexpr quint8 authorisedSale = 1;
        static constexpr quint8 failedSale = 2;

        quint32 digitsAt = 0;
        // None without an order id.
        quint8 digitsLength = 0;
        quint8 sale = 0;
        // Into _names; -1 without a supplier.
        qint32 name = -1;
    };
    struct Name final {
        qsizetype at = 0;
        qsizetype length = 0;
        qsizetype compactAt = 0;
        qsizetype compactLength = 0;
    };

    std::vector<Entry> _entries;
    std::string _digits;
    std::vector<Name> _names;
    QString _nameText;
    // What a sale adds to the total when it is authorised.
    std::vector<double> _amounts;
};
