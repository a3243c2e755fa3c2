#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/models/restaurant_additional_join_us_page_data.h"

using JoinUsField = RestaurantAdditionalJoinUsPageData::Data;

// What was typed, dated, ticked or picked for one extra registration field. Which member counts
// follows the field's type; a field of an unknown type holds nothing.
struct JoinUsValue final {
    enum class Kind { none, text, date, checkBox, file };

    Kind kind = Kind::none;
    // "text", "number", "email" and "phone": the field's text, blanks included.
    QString text;
    // "date": "yyyy-MM-dd" once chosen.
    std::optional<QString> date;
    // "check_box": per option, its text while ticked, none while not.
    QList<std::optional<QString>> checks;
    // "file": the picked files' paths, in the order they were picked.
    QStringList files;

    // The empty holder of a field, by its type.
    static JoinUsValue emptyFor(const JoinUsField& field);
    static Kind kindOf(const std::optional<QString>& fieldType);
};
