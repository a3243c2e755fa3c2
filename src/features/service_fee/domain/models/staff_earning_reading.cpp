/*
 * Holds the field readers that the staff-earning models build on. Amounts and dates are read
 * leniently, giving 0 or none for content that cannot be read, while required integers throw. The
 * functions keep no state and can be called in any order.
 */
#include "features/service_fee/domain/models/staff_earning_reading.h"

#include "util/json.h"
#include "util/json_reader.h"
#include "util/money_rounding.h"

double StaffEarningReading::lenientNumber(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    // These kinds are sorted out before the text conversion, so a boolean counts as 0 and never as
    // 1.
    if (!v || v->is_null() || v->is_object() || v->is_array() || v->is_boolean()) return 0;
    if (v->is_number()) return v->get<double>();
    // What remains is text: "12.50" gives 12.5, and "abc" gives 0.
    return readDecimalNumber(json::scalarText(*v)).value_or(0);
}

std::optional<QDateTime> StaffEarningReading::dateTime(const JsonReader& r, std::string_view key) {
    const std::optional<QString> text = r.text(key);
    if (!text) return std::nullopt;
    QString iso = text->trimmed();
    // Position 10 is the character right after "yyyy-MM-dd". The size check comes first because a
    // bare date has only positions 0 to 9.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(iso, Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

qint64 StaffEarningReading::requiredInteger(const JsonReader& r, std::string_view key) {
    return r.requireInteger(key);
}

StaffEarningReading::EmployeeNames StaffEarningReading::employeeNames(const JsonReader& r) {
    const std::optional<Json> employee = r.object("employee");
    if (!employee) return {};
    const JsonReader e(*employee);
    EmployeeNames names;
    // Trimming removes the joining blank when one half is missing: only "Ana" gives "Ana", not
    // "Ana ". With both halves missing the name is set but empty, unlike the unset name returned
    // when there is no employee object.
    names.name = (e.text("f_name").value_or(QString()) + QLatin1Char(' ') +
                  e.text("l_name").value_or(QString()))
                     .trimmed();
    if (const std::optional<Json> role = e.object("role"))
        names.role = JsonReader(*role).text("name");
    return names;
}
