#pragma once

#include <qcoro/qcorotask.h>

// The dashboard's refresh of the cash-register session: asks the back end which session is open
// and updates the cash register's state. Its failure is the caller's to ignore.
class CashSessionCheck {
public:
    virtual ~CashSessionCheck() = default;
    virtual QCoro::Task<> verificarCaixaAtivo() = 0;
};
