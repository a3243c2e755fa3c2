/*
 * Plays the three steps of a password recovery: asking for a code, checking it, and setting a new
 * password. The steps share the backend's state, where "recovery_requested" holds the e-mails that
 * asked and "recovery_code" the code they must send. Checking the code leaves no mark, so the
 * reset tests it again itself and also works without the middle step. The owner's account must be
 * in the state by the time a code is asked for.
 */
#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "util/json.h"

// The owner's recovery by e-mail. The double sends no mail: the code of every recovery is the
// state's "recovery_code" ("1234"), and a reset sets the owner's password for the next sign-in.
void installForgotPasswordFixtures(BackendDouble& backend) {
    Json& state = backend.state();
    // Set only when missing, so a code or a pending request already in the state is kept.
    if (!state.contains("recovery_code")) state["recovery_code"] = "1234";
    if (!state.contains("recovery_requested")) state["recovery_requested"] = Json::object();

    backend.on("POST", "/api/v1/auth/vendor/forgot-password",
               [&backend](const RecordedRequest& request) {
                   const std::string email = fixture::textField(request.json(), "email");
                   if (email.empty())
                       return ScriptedResponse::json(
                           422, fixture::errorBody("email", "O campo email é obrigatório."));
                   Json& s = backend.state();
                   // The comparison is exact, so a different letter case gets the 404 too.
                   if (email != s["accounts"]["owner"]["email"].get<std::string>())
                       return ScriptedResponse::json(
                           404, fixture::errorBody("email", "E-mail não encontrado."));
                   // The e-mail is the key, so asking twice leaves one pending request.
                   s["recovery_requested"][email] = true;
                   return ScriptedResponse::json(
                       200, {{"message", "Enviamos um código para o seu e-mail."}});
               });

    // Needs both a pending request for this e-mail and the right code: "1234" from an address that
    // never asked is refused. It changes nothing, so one code can pass the check and then the
    // reset. Both later handlers keep a copy of this lambda, which refers to the backend, so the
    // backend must outlive them.
    const auto codeMatches = [&backend](const Json& body) {
        Json& s = backend.state();
        const std::string email = fixture::textField(body, "email");
        return s["recovery_requested"].contains(email) &&
               fixture::textField(body, "reset_token") == s["recovery_code"].get<std::string>();
    };

    backend.on("POST", "/api/v1/auth/vendor/verify-token",
               [codeMatches](const RecordedRequest& request) {
                   if (!codeMatches(request.json()))
                       return ScriptedResponse::json(
                           400, fixture::errorBody("reset_token", "Código inválido."));
                   return ScriptedResponse::json(200, {{"message", "Código verificado."}});
               });

    backend.on("POST", "/api/v1/auth/vendor/reset-password",
               [&backend, codeMatches](const RecordedRequest& request) {
                   const Json body = request.json();
                   // The code is tested before the password, so a body wrong in both gets the 400,
                   // not the 422.
                   if (!codeMatches(body))
                       return ScriptedResponse::json(
                           400, fixture::errorBody("reset_token", "Código inválido."));
                   const std::string password = fixture::textField(body, "password");
                   if (password.size() < 6)
                       return ScriptedResponse::json(
                           422, fixture::errorBody("password",
                                                   "A senha deve ter pelo menos 6 caracteres."));
                   if (password != fixture::textField(body, "confirm_password"))
                       return ScriptedResponse::json(
                           422, fixture::errorBody("confirm_password", "As senhas não conferem."));
                   Json& s = backend.state();
                   // Reached only after the code, length and confirmation tests, so a refused
                   // reset leaves the old password in force.
                   s["accounts"]["owner"]["password"] = password;
                   // Ends the recovery: a second reset with the same code gets a 400 until the
                   // e-mail asks again.
                   s["recovery_requested"].erase(fixture::textField(body, "email"));
                   return ScriptedResponse::json(200, {{"message", "Senha alterada com sucesso."}});
               });
}
