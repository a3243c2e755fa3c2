#pragma once

#include <qcoro/qcorotask.h>

// The page of the issuer's document and address, which the company data opens. The fiscal feature
// registers it; the company data stands below the fiscal feature and finds it here instead of
// including its screen.
class IssuerDataPage {
public:
    virtual ~IssuerDataPage() = default;
    // Pushes the page and completes when it closes.
    virtual QCoro::Task<> openIssuerData() = 0;
};
