/*
 * Turns the filled registration form into the text fields of the request. registrationBody() trims
 * the typed texts, turns the numbers into text and gathers them in a RestaurantBodyModel, whose
 * toJson() names the fields. The translations and the cuisine ids are lists, so each is packed as
 * JSON text into a single field.
 */
#include "features/auth/domain/models/restaurant_body_model.h"

#include "util/json.h"
#include "util/money_rounding.h"

namespace {

// A position past the end reads as empty, so a list of texts may be shorter than the list of
// languages.
QString trimmedAt(const QStringList& texts, qsizetype i) {
    return i < texts.size() ? texts[i].trimmed() : QString();
}

// The language's own text, or the first language's when its own is empty.
QString withFallback(const QStringList& texts, qsizetype i) {
    // With the names "Casa" and "  ", position 1 trims to empty and takes "Casa"; when the first
    // is blank too, the value stays empty.
    const QString own = trimmedAt(texts, i);
    return own.isEmpty() ? trimmedAt(texts, 0) : own;
}

Json translationEntry(const QString& locale, const char* key, const QString& value) {
    return Json{{"id", nullptr},
                {"locale", json::toStd(locale)},
                {"key", key},
                {"value", json::toStd(value)}};
}

}  // namespace

FormFields RestaurantBodyModel::toJson() const {
    // The ids go in as JSON strings, not numbers: 3 and 7 become ["3","7"].
    Json cuisines = Json::array();
    for (const QString& id : cuisineId) cuisines.push_back(json::toStd(id));
    FormFields out;
    out.insert({QStringLiteral("translations"), translation});
    out.insert({QStringLiteral("vat"), vat});
    out.insert({QStringLiteral("min_delivery_time"), minDeliveryTime});
    out.insert({QStringLiteral("max_delivery_time"), maxDeliveryTime});
    out.insert({QStringLiteral("lat"), lat});
    out.insert({QStringLiteral("lng"), lng});
    out.insert({QStringLiteral("fName"), fName});
    out.insert({QStringLiteral("lName"), lName});
    out.insert({QStringLiteral("phone"), phone});
    out.insert({QStringLiteral("email"), email});
    out.insert({QStringLiteral("password"), password});
    out.insert({QStringLiteral("zone_id"), zoneId});
    out.insert({QStringLiteral("cuisine_ids"), json::toText(cuisines)});
    out.insert({QStringLiteral("delivery_time_type"), deliveryTimeType});
    return out;
}

QString registrationTranslations(const QList<Language>& languages, const QStringList& names,
                                 const QStringList& addresses) {
    Json list = Json::array();
    for (qsizetype i = 0; i < languages.size(); ++i) {
        // A language without a key still gets its two entries, with an empty locale.
        const QString locale = languages[i].key.value_or(QString());
        list.push_back(translationEntry(locale, "name", withFallback(names, i)));
        list.push_back(translationEntry(locale, "address", withFallback(addresses, i)));
    }
    return json::toText(list);
}

FormFields registrationBody(const RegistrationInput& input) {
    RestaurantBodyModel body;
    body.translation = registrationTranslations(input.languages, input.names, input.addresses);
    body.vat = input.vat.trimmed();
    body.minDeliveryTime = input.minTime;
    body.maxDeliveryTime = input.maxTime;
    body.lat = shortestDecimalText(input.latitude);
    body.lng = shortestDecimalText(input.longitude);
    body.fName = input.firstName.trimmed();
    body.lName = input.lastName.trimmed();
    // The dial code stands directly before the number: "+55" and " 119 " give "+55119". Without a
    // code the trimmed number goes alone.
    body.phone = input.dialCode.value_or(QString()) + input.phone.trimmed();
    body.email = input.email.trimmed();
    body.password = input.password.trimmed();
    body.zoneId = QString::number(input.zoneId);
    for (const qint64 id : input.cuisineIds) body.cuisineId.append(QString::number(id));
    body.deliveryTimeType = input.timeUnit;
    FormFields out = body.toJson();
    out.insert({QStringLiteral("additional_data"), input.additionalData});
    return out;
}
