#pragma once

#include <QString>

// One ready text of a claimed "table_order" job: where it goes (the default printer, or a print
// point by its id) and whether the logo prints ahead of it.
struct PrintJobSegment final {
    static inline const QString defaultTarget = QStringLiteral("default");

    QString target;
    QString printPointId;
    QString text;
    bool printLogo = false;
};
