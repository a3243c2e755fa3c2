#pragma once

#include <qcoro/qcorotask.h>

// The print points as the dashboard's refresh loop reaches them every 8th run. The dashboard sits
// below printing, so it finds the printer controller under this interface in the container.
class PrintPointsRefresh {
public:
    virtual ~PrintPointsRefresh() = default;

    // Reloads the print points from the back end; a failed load keeps what was held.
    virtual QCoro::Task<> loadPrintPointsFromApi() = 0;
};
