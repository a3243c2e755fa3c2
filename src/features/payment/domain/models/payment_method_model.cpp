/*
 * Converts a payment method to and from JSON, supplies the built-in set and derives what the
 * screens show and the API receives. The derived values depend on method_key, compared exactly and
 * with case, so a key outside the built-in six gets each method's fallback. The icon, colour and
 * shortcut are worked out on each call and are not part of the JSON.
 */
#include "features/payment/domain/models/payment_method_model.h"

#include "theme/material_icons.h"
#include "util/json.h"
#include "util/json_reader.h"

PaymentMethodModel PaymentMethodModel::fromJson(const Json& json) {
    const JsonReader reader(json);
    PaymentMethodModel m;
    m.id = reader.integer("id");
    m.method_key = reader.requireText("method_key");
    m.method_name = reader.requireText("method_name");
    // Only the boolean true or the number 1 switch a method on; the text "1" does not.
    m.enabled = reader.trueOrOne("enabled");
    // A missing order counts as 0, the same place that cash has in the built-in set.
    m.sort_order = reader.integer("sort_order").value_or(0);
    return m;
}

Json PaymentMethodModel::toJson() const {
    Json json = Json::object();
    // A method without an id, such as one from defaults(), is written without the key rather than
    // with null.
    if (id) json["id"] = *id;
    json["method_key"] = method_key.toStdString();
    json["method_name"] = method_name.toStdString();
    json["enabled"] = enabled;
    json["sort_order"] = sort_order;
    return json;
}

// The entries carry no id, and their sort orders run from 0 to 5 in the order of the list.
QList<PaymentMethodModel> PaymentMethodModel::defaults() {
    const auto make = [](const char* key, const QString& name, bool on, qint64 order) {
        PaymentMethodModel m;
        m.method_key = QString::fromLatin1(key);
        m.method_name = name;
        m.enabled = on;
        m.sort_order = order;
        return m;
    };
    return {make("dinheiro", QStringLiteral("Dinheiro"), true, 0),
            make("pix", QStringLiteral("PIX"), false, 1),
            make("credito", QStringLiteral("Cartão Crédito"), false, 2),
            make("debito", QStringLiteral("Cartão Débito"), false, 3),
            make("vale", QStringLiteral("Vale Alimentação"), false, 4),
            make("crediario", QStringLiteral("Crediário"), false, 5)};
}

// The comparisons come first because the first-letter rule would give debit "D", which belongs to
// cash. The empty key is caught before the last line, where left(1) would yield an empty text. An
// unlisted key such as "boleto" gives "B".
QString PaymentMethodModel::shortcut() const {
    if (method_key == QStringLiteral("dinheiro")) return QStringLiteral("D");
    if (method_key == QStringLiteral("pix")) return QStringLiteral("P");
    if (method_key == QStringLiteral("credito")) return QStringLiteral("C");
    if (method_key == QStringLiteral("debito")) return QStringLiteral("DB");
    if (method_key == QStringLiteral("vale")) return QStringLiteral("VA");
    if (method_key == QStringLiteral("crediario")) return QStringLiteral("N");
    if (method_key.isEmpty()) return QStringLiteral("?");
    return method_key.left(1).toUpper();
}

// Credit and debit share one icon, so the shortcut and the colour are what tell them apart.
QString PaymentMethodModel::icon() const {
    if (method_key == QStringLiteral("dinheiro")) return MaterialIcons::payments;
    if (method_key == QStringLiteral("pix")) return MaterialIcons::pix;
    if (method_key == QStringLiteral("credito")) return MaterialIcons::creditCard;
    if (method_key == QStringLiteral("debito")) return MaterialIcons::creditCard;
    if (method_key == QStringLiteral("vale")) return MaterialIcons::restaurantMenu;
    if (method_key == QStringLiteral("crediario")) return MaterialIcons::wallet;
    return MaterialIcons::payment;
}

// The values are written as 0xAARRGGBB. This QColor constructor ignores the alpha byte and makes
// the colour opaque.
QColor PaymentMethodModel::color() const {
    if (method_key == QStringLiteral("dinheiro")) return QColor(0xFF43A047);
    if (method_key == QStringLiteral("pix")) return QColor(0xFF00897B);
    if (method_key == QStringLiteral("credito")) return QColor(0xFF1E88E5);
    if (method_key == QStringLiteral("debito")) return QColor(0xFF8E24AA);
    if (method_key == QStringLiteral("vale")) return QColor(0xFFF57C00);
    if (method_key == QStringLiteral("crediario")) return QColor(0xFFE53935);
    return QColor(0xFF607D8B);
}

// The letters come from the key and the text from the name, so a renamed method keeps its
// shortcut: key "pix" with the name "Pix loja" gives "P – Pix loja".
QString PaymentMethodModel::displayLabel() const {
    return shortcut() + QStringLiteral(" – ") + method_name;
}

QString PaymentMethodModel::apiMethod() const {
    return method_key == QStringLiteral("dinheiro") ? QStringLiteral("cash_on_delivery")
                                                    : QStringLiteral("digital_payment");
}

// Looks at the key alone and takes no account of enabled.
bool PaymentMethodModel::isMandatory() const {
    return method_key == QStringLiteral("dinheiro");
}

bool PaymentMethodModel::isPix() const {
    return method_key == QStringLiteral("pix");
}
