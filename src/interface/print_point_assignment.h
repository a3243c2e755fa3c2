#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Which print point a product is sent to, as the product form reaches it. Printing stands above
// the catalogue and may not be built into the program at all, so the form finds its owner under
// this interface in the container and goes on without it.
class PrintPointAssignment {
public:
    virtual ~PrintPointAssignment() = default;

    // The id of the first print point that holds the product; none when no point holds it.
    virtual std::optional<QString> getPrintPointIdForProduct(qint64 productId) const = 0;
    // The printer name of the point with that id; none when no such point is known.
    virtual std::optional<QString> printPointName(const QString& printPointId) const = 0;
    // Moves the product to that point only (none takes it off every point).
    virtual QCoro::Task<> assignProductToPrintPoint(qint64 productId,
                                                    std::optional<QString> printPointId) = 0;
};
