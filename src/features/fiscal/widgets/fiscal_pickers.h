#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/fiscal_code_option.h"

// The pages a fiscal dialog opens to choose a code. They are screens, which a widget cannot
// include: the screen that opens the dialog hands them in.
struct FiscalPickers final {
    // The NCM table in select mode: the code as the table stores it, or none.
    std::function<QCoro::Task<std::optional<QString>>()> pickNcm;
    // One tax-code list: the chosen code, or none.
    std::function<QCoro::Task<std::optional<QString>>(QString title, QList<FiscalCodeOption>,
                                                      std::optional<QString> current)>
        pickCode;
};
