/*
 * Serves the signed-in owner's profile and the commands that change it: the profile edit, the
 * password, the theme colour and the account removal. The installer seeds three keys in the state,
 * and the handlers read and write those, so a change shows in the next profile GET. The edit,
 * removal and colour commands also leave a record of what they received, kept apart from the
 * profile itself. After a removal the profile GET answers 401.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// The starting profile, with one restaurant inside it. The text is parsed at run time, so a syntax
// slip in it throws when the installer runs, not when the code is built. In the schedules a day
// may have several openings or none: day 1 has 11:00 to 15:00 and 18:00 to 23:00, while days 2 to
// 4 have no entry. The restaurant has no `active` or `catalog_online_active` here, because the GET
// adds them.
Json initialProfile() {
    return Json::parse(R"({
        "id": 1,
        "f_name": "Maria",
        "l_name": "Souza",
        "phone": "+5511988887777",
        "email": "maria@example.com",
        "created_at": "2023-03-01 09:00:00",
        "updated_at": "2024-05-10 18:30:00",
        "bank_name": "Banco do Exemplo",
        "branch": "0001",
        "holder_name": "Maria Souza",
        "account_no": "12345-6",
        "image": "maria.png",
        "order_count": 1250,
        "todays_order_count": 18,
        "this_week_order_count": 96,
        "this_month_order_count": 410,
        "member_since_days": 436,
        "cash_in_hands": 120.5,
        "balance": 2350.75,
        "total_earning": 58240.9,
        "todays_earning": 812.4,
        "this_week_earning": 4210,
        "this_month_earning": 17950.35,
        "translations": [
            {"id": 11, "locale": "pt-BR", "key": "name", "value": "Cantina da Maria"},
            {"id": 12, "locale": "pt-BR", "key": "address", "value": "Rua das Flores, 120 - Centro, São Paulo"},
            {"id": 13, "locale": "pt-BR", "key": "meta_title", "value": "Cantina da Maria"},
            {"id": 14, "locale": "pt-BR", "key": "meta_description", "value": "Massas e pizzas artesanais"},
            {"id": 15, "locale": "en", "key": "name", "value": "Maria's Canteen"},
            {"id": 16, "locale": "en", "key": "address", "value": "120 Flores Street - Downtown, São Paulo"},
            {"id": 17, "locale": "en", "key": "meta_title", "value": "Maria's Canteen"},
            {"id": 18, "locale": "en", "key": "meta_description", "value": "Handmade pasta and pizza"}
        ],
        "withdraw_able_balance": 2200,
        "Payable_Balance": 150.75,
        "pending_withdraw": 0,
        "total_withdrawn": 41000,
        "dynamic_balance": 2200,
        "dynamic_balance_type": "withdrawable",
        "adjust_able": false,
        "over_flow_warning": false,
        "over_flow_block_warning": false,
        "show_pay_now_button": false,
        "theme_color": "#3AA843",
        "restaurants": [{
            "id": 10,
            "name": "Cantina da Maria",
            "phone": "+551133334444",
            "email": "contato@cantinadamaria.example",
            "address": "Rua das Flores, 120 - Centro, São Paulo",
            "logo": "cantina-logo.png",
            "cover_photo": "cantina-capa.png",
            "latitude": "-23.550520",
            "longitude": "-46.633308",
            "minimum_order": 25,
            "schedule_order": true,
            "instant_order": true,
            "currency": "BRL",
            "created_at": "2023-03-01 09:05:00",
            "updated_at": "2024-05-10 18:30:00",
            "free_delivery": false,
            "delivery": true,
            "take_away": true,
            "cutlery": false,
            "order_subscription_active": false,
            "tax": 0,
            "reviews_section": true,
            "food_section": true,
            "available_time_starts": "10:00",
            "available_time_ends": "23:00",
            "avg_rating": 4.7,
            "rating_count": 312,
            "gst_status": false,
            "gst_code": "",
            "self_delivery_system": 1,
            "pos_system": true,
            "minimum_shipping_charge": 5,
            "maximum_shipping_charge": 15,
            "per_km_shipping_charge": 1.5,
            "veg": 1,
            "non_veg": 1,
            "discount": {
                "id": 3,
                "start_date": "2024-01-01",
                "end_date": "2030-12-31",
                "start_time": "11:00:00",
                "end_time": "15:00:00",
                "min_purchase": 50,
                "max_discount": 20,
                "discount": 10,
                "discount_type": "percent",
                "restaurant_id": 10,
                "created_at": "2024-01-01 08:00:00",
                "updated_at": "2024-01-01 08:00:00"
            },
            "schedules": [
                {"id": 1, "restaurant_id": 10, "day": 0, "opening_time": "11:00:00", "closing_time": "23:00:00"},
                {"id": 2, "restaurant_id": 10, "day": 1, "opening_time": "11:00:00", "closing_time": "15:00:00"},
                {"id": 3, "restaurant_id": 10, "day": 1, "opening_time": "18:00:00", "closing_time": "23:00:00"},
                {"id": 4, "restaurant_id": 10, "day": 5, "opening_time": "11:00:00", "closing_time": "23:59:59"},
                {"id": 5, "restaurant_id": 10, "day": 6, "opening_time": "11:00:00", "closing_time": "23:59:59"}
            ],
            "delivery_time": "30-45 min",
            "cuisine": [{
                "id": 2, "name": "Italiana", "image": "italiana.png", "status": 1, "slug": "italiana",
                "created_at": "2023-01-01 00:00:00", "updated_at": "2023-01-01 00:00:00",
                "pivot": {"restaurant_id": 10, "cuisine_id": 2}
            }],
            "translations": [
                {"id": 1, "locale": "pt-BR", "key": "name", "value": "Cantina da Maria"},
                {"id": 2, "locale": "pt-BR", "key": "address", "value": "Rua das Flores, 120 - Centro, São Paulo"}
            ],
            "meta_title": "Cantina da Maria",
            "meta_description": "Massas e pizzas artesanais",
            "meta_key_word": "massas, pizza",
            "announcement": 0,
            "announcement_message": null,
            "extra_packaging_status": 0,
            "extra_packaging_amount": 2,
            "is_extra_packaging_active": false,
            "halal_tag_status": false,
            "characteristics": ["Wi-Fi", "Aceita cartão"],
            "require_login_to_order": false,
            "block_orders_outside_hours": true,
            "new_order_notification_enabled": true,
            "new_order_sound_enabled": true,
            "new_order_sound_continuous": false
        }]
    })");
}

// What the fixture received, newest last, so a person or a test can see what the program sent.
Json unauthenticated() {
    // The body of the 401 reply. `errors` is an array of code and message pairs, the same shape
    // the refusals below use.
    return {{"errors", Json::array({{{"code", "auth-001"}, {"message", "Unauthenticated."}}})}};
}

}  // namespace

void installProfileFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    // Each key is seeded only when absent, so a state filled beforehand keeps its own profile.
    if (!state.contains("profile")) state["profile"] = initialProfile();
    // Must exist as a boolean, because the profile GET reads it with `get<bool>()`, which throws
    // on null.
    if (!state.contains("profile_removed")) state["profile_removed"] = false;
    // Made now: a key added to the state later moves the others, and the handlers hold them.
    if (!state.contains("profile_received")) state["profile_received"] = Json::object();

    backend.on("GET", "/api/v1/vendor/profile", [&backend](const RecordedRequest&) {
        Json& s = backend.state();
        // Checked before anything else, so a removed account gets no profile data.
        if (s["profile_removed"].get<bool>()) return ScriptedResponse::json(401, unauthenticated());
        // A copy: the two switches set below belong to the reply and are not written back into the
        // stored profile.
        Json profile = s["profile"];
        // The store switches the account's other commands flip.
        Json& restaurant = profile["restaurants"][0];
        // Both switches are kept at the top level of the state, not in the profile. Until
        // something stores a value there, they read as on.
        restaurant["active"] = s.value("restaurant_active", true);
        restaurant["catalog_online_active"] = s.value("catalog_online", true);
        return ScriptedResponse::json(200, profile);
    });

    backend.on("POST", "/api/v1/vendor/update-profile", [&backend](const RecordedRequest& request) {
        // The owner's password change comes as JSON; the profile edit as a form.
        if (const Json body = request.json(); body.is_object()) {
            // The order of the tests matters: the iterator may be read only after it is known not
            // to be the end, and `get<std::string>()` throws on a value that is not a string. With
            // "abcde" the size is 5 and the change is refused; "abcdef" passes.
            const auto password = body.find("password");
            if (password == body.end() || !password->is_string() ||
                password->get<std::string>().size() < 6) {
                return ScriptedResponse::json(
                    422, {{"errors", Json::array({{{"code", "password"},
                                                   {"message",
                                                    "A senha deve ter pelo menos 6 "
                                                    "caracteres."}}})}});
            }
            // Goes to the owner's entry under `accounts`, not to the profile, so the profile GET
            // does not show it.
            backend.state()["accounts"]["owner"]["password"] = *password;
            return ScriptedResponse::json(200, {{"message", "Senha atualizada"}});
        }
        Json& profile = backend.state()["profile"];
        // Collects what the form carried, first for the record and then as the source of the
        // profile's new values.
        Json received = Json::object();
        for (const char* field : {"_method", "f_name", "l_name", "phone"}) {
            const QString value = request.formField(QString::fromLatin1(field));
            received[field] = value.toStdString();
        }
        // Only whether a token came is recorded; its value is not kept.
        received["has_token"] = !request.formField(QStringLiteral("token")).isEmpty();
        const QList<RecordedPart> images = request.partsNamed(QStringLiteral("image"));
        // A part named image that is not a file is ignored. For a file the name and size are
        // recorded, and the bytes are dropped.
        if (!images.isEmpty() && images.first().isFile) {
            received["image"] = {{"file_name", images.first().fileName.toStdString()},
                                 {"size", images.first().bytes.size()}};
        }
        // Recorded before the name is checked, so an edit refused below can still be inspected.
        fixture::rememberReceived(backend, "profile_received", "update-profile", received);
        // Returns before the profile is touched, so a refused edit changes nothing in it.
        if (request.formField(QStringLiteral("f_name")).isEmpty()) {
            return ScriptedResponse::json(
                403, {{"errors", Json::array({{{"code", "f_name"},
                                               {"message", "O campo nome é obrigatório."}}})}});
        }
        // The three texts are written as received. Only the first name is required, so an empty
        // last name or phone replaces the former one.
        profile["f_name"] = received["f_name"];
        profile["l_name"] = received["l_name"];
        profile["phone"] = received["phone"];
        // Without an uploaded file the profile keeps its present image.
        if (received.contains("image")) profile["image"] = received["image"]["file_name"];
        return ScriptedResponse::json(200, {{"message", "Perfil atualizado"}});
    });

    backend.on("POST", "/api/v1/vendor/remove-account", [&backend](const RecordedRequest& request) {
        fixture::rememberReceived(backend, "profile_received", "remove-account", request.json());
        // The stored profile itself stays; this flag alone makes the GET answer 401. No handler
        // here sets it back to false.
        backend.state()["profile_removed"] = true;
        return ScriptedResponse::json(200, {{"message", "Conta removida"}});
    });

    backend.on(
        "POST", "/api/v1/vendor/update-theme-color", [&backend](const RecordedRequest& request) {
            const Json body = request.json();
            // A second copy, so the masking below changes the record and not the body the colour
            // is read from.
            Json received = body;
            if (received.is_object() && received.contains("token")) {
                // The placeholder shows that a token was sent without keeping its value. A body
                // without one gets no placeholder.
                received["token"] = "<recebido>";
            }
            // Comes before the check of the colour, so refused requests are recorded too.
            fixture::rememberReceived(backend, "profile_received", "update-theme-color", received);
            // `find` is used only on an object; for other bodies the end iterator stands in, and
            // the test below stops before reading through it.
            const auto color = body.is_object() ? body.find("theme_color") : body.end();
            if (!body.is_object() || color == body.end() || !color->is_string()) {
                return ScriptedResponse::json(
                    403,
                    {{"errors",
                      Json::array({{{"code", "theme_color"}, {"message", "Cor inválida."}}})}});
            }
            // Stored in the profile, so both the profile GET and the colour GET below return the
            // new value. The check above asks only for a string, not for a colour format.
            backend.state()["profile"]["theme_color"] = *color;
            return ScriptedResponse::json(200, {{"message", "Cor atualizada"}});
        });

    backend.on("GET", "/api/v1/vendor/my-theme-color", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200,
                                      {{"theme_color", backend.state()["profile"]["theme_color"]}});
    });
}
