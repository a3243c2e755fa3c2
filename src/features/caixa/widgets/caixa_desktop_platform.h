#pragma once

#include "features/caixa/helpers/caixa_platform.h"

// The desktop's calendar dialog, shown through the navigator and awaited.
class CaixaCalendarDatePicker final : public CaixaDatePicker {
public:
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override;
};

// The desktop has no share sheet of its own: the text goes to the clipboard, ready to be pasted
// into whatever the user shares with.
class CaixaClipboardShareSheet final : public CaixaShareSheet {
public:
    void share(const QString& text, const QString& subject) override;
};
