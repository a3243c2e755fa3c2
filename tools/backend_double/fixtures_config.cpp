/*
 * Answers the configuration route with one large JSON body and the download paths with a small
 * fixed file. The mode is put into the backend's state once at install and read again on each
 * configuration request, so a change made there takes effect at the next request without
 * installing again. The image and installer links in the body are built from the request's own
 * Host header, which leads the client back to this server.
 */
#include <QByteArray>
#include <QString>

#include "fixtures.h"
#include "support/backend_double.h"
#include "util/json.h"

// The platform's configuration. What it answers can be switched, for trying the start routing by
// hand or from a test, with the environment variable QUELLIX_DOUBLE_CONFIG at start, or in process
// through state()["config"]["mode"]:
//   normal       the configuration below;
//   maintenance  the same with "maintenance_mode" true;
//   old-minimum  a minimum program version that no build reaches (the forced update);
//   error        503 with an error body (the client shows the error's message);
//   none         the connection is closed without an answer (a network failure).

namespace {

// Used both for the version the configuration announces and for the installer's file name in the
// download link, so the two cannot drift apart. It should not fall below the minimum version given
// in the body, 1.0.0.
constexpr auto latestVersion = "1.2.0";

// An HTML fragment, without html or body elements, sent as it stands in "terms_and_conditions". It
// carries a web link and the privacy text a mail link, so a client showing both meets two kinds of
// link.
const char* const termsHtml =
    "<h2>Termos de uso</h2>"
    "<p>Ao usar o aplicativo do restaurante você concorda com estes termos. Os pedidos recebidos "
    "pela plataforma devem ser aceitos ou recusados em até 10 minutos.</p>"
    "<p>Leia também a <a href=\"https://example.com/politica\">política de privacidade</a>.</p>";

const char* const privacyHtml =
    "<h2>Política de privacidade</h2>"
    "<p>Guardamos apenas os dados necessários para entregar os pedidos: nome, telefone e "
    "endereço do cliente.</p>"
    "<p>Dúvidas: <a href=\"mailto:privacidade@example.com\">privacidade@example.com</a>.</p>";

// base must come without a final slash, because the paths joined to it begin with one. The value
// types are mixed and clients see them as written: the general minimum version is an integer, the
// Android and iOS ones are floating point, the Windows one is text, and the coordinates are text
// too.
Json configuration(const QString& base) {
    const std::string storage = (base + QStringLiteral("/storage/app/public")).toStdString();
    const std::string downloads = (base + QStringLiteral("/downloads/Quellix-Setup-") +
                                   QLatin1String(latestVersion) + QStringLiteral(".exe"))
                                      .toStdString();
    // The braces decide the JSON shape: a list whose elements are all pairs starting with a text
    // becomes an object, any other list an array. "language" is therefore an array of two objects,
    // and "active_payment_method_list" needs its extra level to stay an array with a single
    // object. The empty gateway list is spelled Json::array() because empty braces would not give
    // an array.
    return {
        {"business_name", "Plataforma de Pedidos"},
        {"logo", "2024-01-10-logo.png"},
        {"address", "Rua das Flores, 100 - Centro, São Paulo - SP"},
        {"phone", "+5511999990000"},
        {"email", "contato@example.com"},
        {"base_urls",
         {{"product_image_url", storage + "/product"},
          {"customer_image_url", storage + "/profile"},
          {"banner_image_url", storage + "/banner"},
          {"category_image_url", storage + "/category"},
          {"review_image_url", storage + "/review"},
          {"notification_image_url", storage + "/notification"},
          {"restaurant_image_url", storage + "/restaurant"},
          {"vendor_image_url", storage + "/vendor"},
          {"restaurant_cover_photo_url", storage + "/restaurant/cover"},
          {"delivery_man_image_url", storage + "/delivery-man"},
          {"chat_image_url", storage + "/conversation"},
          {"campaign_image_url", storage + "/campaign"},
          {"business_logo_url", storage + "/business"},
          {"order_attachment_url", storage + "/order"},
          {"gateway_image_url", storage + "/payment_modules/gateway_image"}}},
        {"currency_symbol", "R$"},
        {"cash_on_delivery", true},
        {"digital_payment_info",
         {{"digital_payment", true}, {"plugin_payment_gateways", Json::array()}}},
        {"digital_payment", true},
        {"terms_and_conditions", termsHtml},
        {"privacy_policy", privacyHtml},
        {"about_us", "<p>Plataforma de pedidos para restaurantes.</p>"},
        {"country", "BR"},
        {"default_location", {{"lat", "-23.550520"}, {"lng", "-46.633308"}}},
        {"app_url", "https://example.com"},
        {"customer_verification", false},
        {"order_delivery_verification", true},
        {"currency_symbol_direction", "left"},
        {"app_minimum_version", 1},
        {"demo", false},
        {"schedule_order", true},
        {"instant_order", true},
        {"order_confirmation_model", "restaurant"},
        {"show_dm_earning", false},
        {"canceled_by_deliveryman", false},
        {"canceled_by_restaurant", true},
        {"timeformat", "24"},
        {"toggle_veg_non_veg", false},
        {"toggle_dm_registration", true},
        {"toggle_restaurant_registration", true},
        {"maintenance_mode", false},
        {"app_url_android_restaurant", "https://example.com/android"},
        {"app_url_ios_restaurant", "https://example.com/ios"},
        {"app_url_windows_restaurant", downloads},
        {"app_minimum_version_windows_restaurant", "1.0.0"},
        {"app_latest_version_windows_restaurant", latestVersion},
        {"app_latest_version_changelog_windows_restaurant",
         "- Impressão mais rápida dos pedidos\n- Correções no fechamento de caixa"},
        {"language",
         {{{"key", "pt-BR"}, {"value", "Português"}}, {{"key", "en"}, {"value", "English"}}}},
        {"schedule_order_slot_duration", 30},
        {"digit_after_decimal_point", 2},
        {"footer_text", "© Plataforma de Pedidos"},
        {"app_minimum_version_android_restaurant", 1.0},
        {"app_minimum_version_ios_restaurant", 1.0},
        {"take_away", true},
        {"additional_charge_name", "Taxa de serviço"},
        {"dm_picture_upload_status", 0},
        {"active_payment_method_list",
         {{{"gateway", "mercadopago"},
           {"gateway_title", "Mercado Pago"},
           {"gateway_image", "2024-02-01-mercadopago.png"}}}},
        {"restaurant_additional_join_us_page_data",
         {{"data",
           {{{"field_type", "text"},
             {"input_data", "cnpj"},
             {"check_data", nullptr},
             {"media_data", nullptr},
             {"placeholder_data", "CNPJ do restaurante"},
             {"is_required", 1}},
            {{"field_type", "file"},
             {"input_data", "alvara"},
             {"check_data", nullptr},
             {"media_data", {{"upload_multiple_files", 0}, {"image", 1}, {"pdf", 1}, {"docs", 0}}},
             {"placeholder_data", "Alvará de funcionamento"},
             {"is_required", 0}}}}}},
        {"disbursement_type", "manual"},
        {"min_amount_to_pay_restaurant", 50.0},
        {"restaurant_review_reply", true},
        {"extra_packaging_charge", false},
    };
}

// The Host header carries the port as well, so the links work on whatever port the server listens.
// Without the header the links fall back to the local machine with no port.
QString baseOf(const RecordedRequest& request) {
    const QByteArray host = request.header("Host");
    return host.isEmpty() ? QStringLiteral("http://127.0.0.1")
                          : QStringLiteral("http://") + QString::fromLatin1(host);
}

}  // namespace

void installConfigFixtures(BackendDouble& backend) {
    const QByteArray fromEnvironment = qgetenv("QUELLIX_DOUBLE_CONFIG");
    // This overwrites a mode already in the state, so a test that switches it in process has to do
    // so after the install. The environment is not read again later.
    backend.state()["config"]["mode"] =
        fromEnvironment.isEmpty() ? std::string("normal") : fromEnvironment.toStdString();

    backend.on("GET", QStringLiteral("/api/v1/config"), [&backend](const RecordedRequest& request) {
        // The fallback covers a "config" object whose "mode" was removed. A mode that none of the
        // tests below knows gets the normal configuration with status 200.
        const std::string mode = backend.state()["config"].value("mode", std::string("normal"));
        if (mode == "none") return ScriptedResponse::dropped();
        if (mode == "error") {
            // The extra braces make "errors" an array holding one object, the same shape that
            // fixture::errorBody builds.
            return ScriptedResponse::json(
                503,
                {{"errors",
                  {{{"code", "unavailable"}, {"message", "Servidor indisponível no momento"}}}}});
        }
        // The body is built anew for each request, so the changes below touch this answer alone
        // and going back to "normal" needs no undoing.
        Json body = configuration(baseOf(request));
        if (mode == "maintenance") body["maintenance_mode"] = true;
        // Only the Windows minimum changes, and 99.0.0 is also above the latest version announced
        // in the same body, 1.2.0.
        if (mode == "old-minimum") body["app_minimum_version_windows_restaurant"] = "99.0.0";
        return ScriptedResponse::json(200, body);
    });

    // The installer named by "app_url_windows_restaurant". The double has no signed installer, so
    // what it serves never passes the signature check: the client must refuse to start it.
    backend.onPrefix("GET", QStringLiteral("/downloads/"), [](const RecordedRequest&) {
        // The answer is the same for any path under the prefix and in every mode, so raising
        // latestVersion needs no new route. The bytes begin with MZ, as Windows programs do, but
        // the rest is plain text.
        return ScriptedResponse::text(200,
                                      QByteArray("MZ unsigned installer of the back-end double"),
                                      "application/octet-stream");
    });
}
