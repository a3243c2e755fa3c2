#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "features/payment/domain/models/widthdrow_method_model.h"
#include "util/json.h"

struct Methods;

// The saved-method screens' rules that need no window.
namespace WithdrawMethodRules {

struct AddBody final {
    // The translation key of the refusal; empty when the body was built.
    QString errorKey;
    Json body;
};

// The store body: "withdraw_method_id" with the kind's id as text, then each field's input name
// with its text trimmed (of two fields of one name, the later value stays where the first stood).
// A required field with nothing but blanks refuses it with "required_fields_can_not_be_empty".
AddBody addBody(const WidthDrawMethodModel& kind, const QList<MethodFields>& fields,
                const QStringList& texts);

// {"id": the method's id as text, "is_default": "1"}.
Json makeDefaultBody(const Methods& method);

// A saved value's field name as the list shows it: "_" as blanks.
QString userInputTitle(const QString& userInput);

}  // namespace WithdrawMethodRules
