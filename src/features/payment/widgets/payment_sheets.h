#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

// One entry of a choice sheet: a title and, under it, a smaller text.
struct SheetChoice final {
    QString title;
    QString subtitle;
};

// A bottom sheet headed by `header` (and `subheader` under it) listing the choices; the index of
// the chosen one, none when it was dismissed. Choosing closes the sheet.
QCoro::Task<std::optional<int>> showChoiceSheet(QString header, QString subheader,
                                                QList<SheetChoice> choices);

// The range of two dates between `first` and `last`, starting on `start`–`end`, with the help
// text "Período das vendas" and the confirm text "Aplicar"; none when dismissed.
QCoro::Task<std::optional<std::pair<QDate, QDate>>> showPeriodPicker(QDate first, QDate last,
                                                                     QDate start, QDate end);
