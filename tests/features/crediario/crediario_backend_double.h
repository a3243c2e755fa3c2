/*
 * Answers the house-account routes from one shared State, so that a command changes what later
 * reads return. install() registers the routes and hands that State back, and seed() can fill it
 * with made-up records. A command handler takes the request apart, finds its record, changes it in
 * place and answers with JSON. Sales and payments both append a movement through addTransacao()
 * and then adjust the customer's total_divida themselves. Pointers and references into the arrays
 * hold only until the array they point into is next changed.
 */
#pragma once

#include <QString>
#include <QUrlQuery>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "support/backend_double.h"
#include "util/json.h"
#include "util/json_reader.h"

// The back end's house accounts as the double serves them, with their state in memory: the
// customers with their addresses, the movements of every account, the products offered, and
// every command body received. The credit tests and the standalone double both install it.
class CrediarioBackendDouble final {
public:
    // The three counters are read only through a post-increment, so this class does not hand out
    // an id twice, even after a delete.
    struct State {
        // Each customer carries its addresses in its own "enderecos" array, so they go when the
        // customer is deleted. The movements are kept apart and stay.
        Json clientes = Json::array();
        Json transacoes = Json::array();
        Json produtos = Json::array();
        qint64 nextClienteId = 1;
        // One counter serves the addresses of all customers, because the enderecos/ route names no
        // customer and finds its record by this id alone.
        qint64 nextEnderecoId = 1;
        qint64 nextTransacaoId = 1;
        // Sales and payments are refused with 500 while set: a back end that fails.
        bool refuseCommands = false;
        // Fills the products at the first product search, so that a catalogue made on first use
        // is not made while the double starts.
        std::function<void(State&)> produtosOnFirstUse;
    };

    // Each route holds a share of the State, so it lives as long as the routes or the caller need
    // it. A caller may change it between requests, and the next answer shows the change.
    static std::shared_ptr<State> install(BackendDouble& backend) {
        auto state = std::make_shared<State>();
        const QString base = QStringLiteral("/api/v1/vendor/crediario/");
        backend.on("GET", base + "clientes",
                   [state](const RecordedRequest& r) { return listaClientes(*state, r); });
        backend.on("POST", base + "clientes", [state](const RecordedRequest& r) {
            Json c{{"id", state->nextClienteId++}, {"total_divida", 0.0}, {"limite_credito", 0.0}};
            fillCliente(c, r);
            // Without this array, a GET for the new customer's addresses would answer with null
            // data instead of an empty list.
            c["enderecos"] = Json::array();
            state->clientes.push_back(c);
            return ScriptedResponse::json(201, c);
        });
        // The handler tells the methods apart itself, hence the "*". The closing slash keeps the
        // plain list route out of this prefix.
        backend.onPrefix("*", base + "clientes/", [state, base](const RecordedRequest& r) {
            return cliente(*state, r, base);
        });
        backend.onPrefix("POST", base + "enderecos/", [state, base](const RecordedRequest& r) {
            return endereco(*state, r, base);
        });
        backend.on("GET", base + "transacoes", [state](const RecordedRequest& r) {
            // A missing or unreadable id becomes 0, which no customer gets because counting starts
            // at 1, so the page is empty.
            const qint64 id = QUrlQuery(r.query).queryItemValue("cliente_id").toLongLong();
            Json page = Json::array();
            // Movements are appended as they happen, so going backwards puts the newest first.
            // After 20 matches nothing more is added, and total_size counts this page, not the
            // whole history.
            for (auto it = state->transacoes.rbegin(); it != state->transacoes.rend(); ++it)
                if ((*it)["cliente_id"] == id && page.size() < 20) page.push_back(*it);
            return ScriptedResponse::json(200, Json{{"total_size", page.size()}, {"data", page}});
        });
        backend.on("POST", base + "venda",
                   [state](const RecordedRequest& r) { return venda(*state, r.json()); });
        backend.on("POST", base + "pagamento",
                   [state](const RecordedRequest& r) { return pagamento(*state, r.json()); });
        backend.on("POST", base + "limite", [state](const RecordedRequest& r) {
            Json* c = byId(state->clientes, r.json().value("cliente_id", Json()));
            if (!c) return ScriptedResponse::json(404, Json{{"message", "Cliente não encontrado"}});
            (*c)["limite_credito"] = r.json().value("limite_credito", Json(0.0));
            return ScriptedResponse::json(200, Json{{"message", "Limite atualizado"}});
        });
        backend.on("GET", base + "produtos", [state](const RecordedRequest& r) {
            // The function is cleared once it has returned, so it runs for the first search only
            // and is not destroyed while it is still running.
            if (state->produtosOnFirstUse) {
                state->produtosOnFirstUse(*state);
                state->produtosOnFirstUse = nullptr;
            }
            // An empty search text is contained in every name and gives the first 50 products.
            const QString search = QUrlQuery(r.query).queryItemValue("search").toLower();
            Json page = Json::array();
            for (const Json& p : state->produtos) {
                if (page.size() == 50) break;
                if (text(p, "nome").toLower().contains(search)) page.push_back(p);
            }
            return ScriptedResponse::json(200, Json{{"data", page}});
        });
        return state;
    }

    // A restaurant's regulars: names, phones, debts (some paid off, one in credit), limits (some
    // passed), addresses with landmarks, and a few months of sales and payments.
    static void seed(State& state, int count) {
        static const char* first[] = {
            "Ana",      "Bruno",  "Carla",  "Diego", "Elaine", "Fábio",    "Gabriela", "Heitor",
            "Isabela",  "João",   "Karina", "Lucas", "Marina", "Nelson",   "Olívia",   "Paulo",
            "Quitéria", "Rafael", "Sônia",  "Tiago", "Úrsula", "Vinícius", "Wanda",    "Yara"};
        static const char* last[] = {"Silva", "Souza",   "Oliveira", "Santos",  "Pereira",
                                     "Lima",  "Costa",   "Ribeiro",  "Almeida", "Carvalho",
                                     "Gomes", "Martins", "Araújo",   "Barbosa"};
        static const char* ruas[] = {"Rua das Flores",  "Av. Brasil",         "Rua XV de Novembro",
                                     "Rua do Comércio", "Av. Getúlio Vargas", "Rua São João"};
        for (int i = 0; i < count; ++i) {
            const qint64 id = state.nextClienteId++;
            // Adding i / 24 shifts the last names on each round through the first names: index 0
            // pairs first name 0 with last name 0, index 24 pairs it with last name 11.
            const std::string nome = std::string(first[i % 24]) + " " + last[(i / 24 + i) % 14];
            // Index 1 owes 17.9 * 2 = 35.8, index 9 owes nothing and index 5 has 12.5 in credit.
            const double divida =
                i % 9 == 0 ? 0.0 : (i % 37 == 5 ? -12.5 : cents(17.9 * (i % 23 + 1)));
            // Index 10 gets a limit of 100 against a debt of 196.9 and so is over it, while index
            // 4 gets 0, no limit.
            const double limite = i % 4 == 0 ? 0.0 : 100.0 * (i % 5 + 1);
            const std::string rua = std::string(ruas[i % 6]) + ", " + std::to_string(100 + i);
            Json enderecos = Json::array();
            // Index 3 has no address, index 1 has one and index 5 has two. Index 15 has none
            // either, because the test for 5 stands inside this one.
            if (i % 3 != 0) {
                enderecos.push_back(Json{{"id", state.nextEnderecoId++},
                                         {"apelido", "Casa"},
                                         {"endereco", rua + " - Centro"},
                                         {"pontos_referencia", Json::array({"Perto da padaria"})},
                                         {"is_padrao", 1}});
                // This address has its landmarks as JSON text and its default mark as a boolean,
                // where the first has an array and the number 1. Whoever reads seeded records has
                // to accept both forms.
                if (i % 5 == 0)
                    enderecos.push_back(Json{{"id", state.nextEnderecoId++},
                                             {"apelido", "Trabalho"},
                                             {"endereco", "Av. Paulista, 1000 - Bela Vista"},
                                             {"pontos_referencia", "[\"Portaria B\"]"},
                                             {"is_padrao", false}});
            }
            char phone[32];
            // The text is 15 characters long while i stays below 9000, well within the buffer.
            std::snprintf(phone, sizeof phone, "(11) 9%04d-%04d", 8000 + i % 2000, 1000 + i);
            state.clientes.push_back(
                Json{{"id", id},
                     {"nome", nome},
                     {"email",
                      i % 2 ? Json(nullptr) : Json("cliente" + std::to_string(id) + "@email.com")},
                     {"telefone", phone},
                     {"image", nullptr},
                     {"total_divida", divida},
                     {"limite_credito", limite},
                     {"endereco", enderecos.empty() ? Json(nullptr) : Json(rua)},
                     {"pontos_referencia", "[\"Perto da padaria\"]"},
                     {"enderecos", enderecos}});
            // The two movements add up to the debt: index 1 gets a sale of 55.8 and a payment of
            // 20, which leaves 35.8. Customers with no debt or with a credit get no history.
            if (divida > 0) {
                addTransacao(state, id, "venda", cents(divida + 20), "Almoço da semana", "vencida",
                             0);
                addTransacao(state, id, "pagamento", 20, "Pagamento parcial", "paga", 0);
            }
        }
    }

    // Stores the amount with interest in "valor" and the amount before it in "valor_original":
    // 80.5 at 2.5 percent gives 82.51, of which 2.01 is interest. The customer's total_divida is
    // left to the caller. The returned reference is good only until the next movement is added.
    static Json& addTransacao(State& state, qint64 clienteId, const char* tipo, double valor,
                              const char* descricao, const char* status, double juros) {
        Json t{{"id", state.nextTransacaoId++},
               {"cliente_id", clienteId},
               {"tipo", tipo},
               {"valor", cents(valor * (1 + juros / 100))},
               {"valor_original", valor},
               {"juros_percentual", juros},
               {"juros_valor", cents(valor * juros / 100)},
               {"descricao", descricao},
               {"data_vencimento", nullptr},
               {"status", status},
               {"created_at", "2026-12-01 12:30:00"},
               {"itens", Json::array()}};
        state.transacoes.push_back(t);
        return state.transacoes.back();
    }

    // Rounds to two decimals, halves away from zero, so that repeated sums do not gather binary
    // fractions: 82.5125 becomes 82.51.
    static double cents(double x) { return std::round(x * 100) / 100; }

    // The first page of the customers for a request's search text, as the list route answers it.
    static ScriptedResponse listaClientes(State& state, const RecordedRequest& r) {
        const QUrlQuery query(r.query);
        const QString search = query.queryItemValue("search", QUrl::FullyDecoded).toLower();
        // A missing or unreadable number reads as 0 and is raised to 1, so a request without a
        // limit gets pages of one customer.
        const int limit = qMax(1, query.queryItemValue("limit").toInt());
        const int offset = qMax(1, query.queryItemValue("offset").toInt());
        // All matches are collected before the page is cut, so that total_size counts every match.
        Json matches = Json::array();
        for (const Json& c : state.clientes)
            if (text(c, "nome").toLower().contains(search) || text(c, "telefone").contains(search))
                matches.push_back(c);
        Json page = Json::array();
        // The offset is a page number that starts at 1: limit 20 with offset 2 begins at index 20.
        // A page past the end is empty and still answers 200.
        for (size_t i = size_t(limit) * (offset - 1);
             i < matches.size() && page.size() < size_t(limit); ++i)
            page.push_back(matches[i]);
        return ScriptedResponse::json(200, Json{{"total_size", matches.size()},
                                                {"limit", limit},
                                                {"offset", offset},
                                                {"data", page}});
    }

private:
    // Ids are compared as JSON values, so 4 does not match "4". A body without "cliente_id" passes
    // null, which matches no numbered record; the callers turn the null pointer into a 404.
    static Json* byId(Json& list, const Json& id) {
        for (Json& entry : list)
            if (entry["id"] == id) return &entry;
        return nullptr;
    }

    // A missing key or a value that is not text, such as the null phone of a customer stored
    // without one, reads as an empty string.
    static QString text(const Json& record, const char* key) {
        const auto it = record.find(key);
        return it != record.end() && it->is_string()
                   ? QString::fromStdString(it->get<std::string>())
                   : QString();
    }

    // Creating and updating share this, so an update replaces all five fields: one that the form
    // leaves out becomes null, or an empty string for the name.
    static void fillCliente(Json& c, const RecordedRequest& r) {
        c["nome"] = r.formField("nome").toStdString();
        for (const char* key : {"telefone", "email", "endereco"}) {
            const QString value = r.formField(QLatin1String(key));
            c[key] = value.isEmpty() ? Json(nullptr) : Json(value.toStdString());
        }
        // The landmarks arrive as JSON text inside a form field. Text that cannot be parsed is
        // stored as null.
        const std::optional<Json> pontos =
            json::parse(r.formField("pontos_referencia").toStdString());
        c["pontos_referencia"] = pontos ? *pontos : Json(nullptr);
    }

    static ScriptedResponse cliente(State& state, const RecordedRequest& r, const QString& base) {
        // The 9 is the length of "clientes/": what follows it, such as "4/enderecos", splits into
        // the id and an optional action.
        const QStringList parts = r.path.mid(base.size() + 9).split('/');
        Json* c = byId(state.clientes, Json(parts.value(0).toLongLong()));
        // The customer is looked up before the method is checked, so an unknown id gives 404 even
        // for a method that would otherwise get 405.
        if (!c) return ScriptedResponse::json(404, Json{{"message", "Cliente não encontrado"}});
        const QString rest = parts.value(1);
        if (r.method == "GET" && rest == QLatin1String("enderecos"))
            return ScriptedResponse::json(200, Json{{"data", (*c)["enderecos"]}});
        if (r.method != "POST") return ScriptedResponse::json(405, Json::object());
        if (rest == QLatin1String("delete")) {
            // The id is copied because c points into the list that is replaced a few lines below;
            // c must not be used after that.
            const Json id = (*c)["id"];
            Json kept = Json::array();
            for (const Json& other : state.clientes)
                if (other["id"] != id) kept.push_back(other);
            state.clientes = kept;
            return ScriptedResponse::json(200, Json{{"message", "Cliente removido"}});
        }
        if (rest == QLatin1String("enderecos")) {
            Json e{{"id", state.nextEnderecoId++}};
            fillEndereco(e, r);
            // Takes the mark off the other addresses before the new one joins them. Reading a bool
            // works here because fillEndereco() has just stored one; on a seeded 1 the same call
            // would throw.
            if (e["is_padrao"].get<bool>())
                for (Json& other : (*c)["enderecos"]) other["is_padrao"] = false;
            (*c)["enderecos"].push_back(e);
            return ScriptedResponse::json(201, e);
        }
        // Any other POST, such as clientes/4, is an update. The debt, the limit and the nested
        // addresses stay as they are.
        fillCliente(*c, r);
        return ScriptedResponse::json(200, *c);
    }

    static void fillEndereco(Json& e, const RecordedRequest& r) {
        e["apelido"] = r.formField("apelido").toStdString();
        e["endereco"] = r.formField("endereco").toStdString();
        // Only the text "1" marks the default; a missing field counts as no.
        e["is_padrao"] = r.formField("is_padrao") == QLatin1String("1");
        const std::optional<Json> pontos =
            json::parse(r.formField("pontos_referencia").toStdString());
        // Anything but a JSON array becomes an empty list, unlike the customer's own landmarks,
        // which keep whatever JSON was sent.
        e["pontos_referencia"] = pontos && pontos->is_array() ? *pontos : Json::array();
    }

    static ScriptedResponse endereco(State& state, const RecordedRequest& r, const QString& base) {
        // The 10 is the length of "enderecos/".
        const QStringList parts = r.path.mid(base.size() + 10).split('/');
        const Json id(parts.value(0).toLongLong());
        // The path gives no customer, so every customer's addresses are searched for the id.
        for (Json& c : state.clientes) {
            Json& list = c["enderecos"];
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)["id"] != id) continue;
                const QString rest = parts.value(1);
                if (rest == QLatin1String("delete")) {
                    // Erasing makes the iterator invalid, so the function has to return without
                    // another step of the loop.
                    list.erase(it);
                    return ScriptedResponse::json(200, Json{{"message", "Endereço removido"}});
                }
                // Marks this address and unmarks its neighbours in one pass, which also turns a
                // seeded 1 into a plain boolean.
                if (rest == QLatin1String("padrao") ||
                    r.formField("is_padrao") == QLatin1String("1"))
                    for (Json& other : list) other["is_padrao"] = other["id"] == id;
                // Returns before fillEndereco(), which would overwrite the name and the address
                // with blanks when the form does not hold them.
                if (rest == QLatin1String("padrao"))
                    return ScriptedResponse::json(200,
                                                  Json{{"message", "Endereço padrão definido"}});
                fillEndereco(*it, r);
                return ScriptedResponse::json(200, *it);
            }
        }
        return ScriptedResponse::json(404, Json{{"message", "Endereço não encontrado"}});
    }

    static ScriptedResponse venda(State& state, const Json& body) {
        // Checked before anything is stored, so a refused sale leaves the debt and the movements
        // untouched.
        if (state.refuseCommands) return ScriptedResponse::json(500, Json{{"message", "Falha"}});
        Json* c = byId(state.clientes, body.value("cliente_id", Json()));
        if (!c) return ScriptedResponse::json(404, Json{{"message", "Cliente não encontrado"}});
        double base = body.value("valor", 0.0);
        Json itens = Json::array();
        if (body.contains("itens")) {
            // With items the sent value no longer counts and the sale is the sum of the lines: 2
            // at 6.0 make 12.
            base = 0;
            // Each item is copied, since the body is const and the stored line gains a subtotal.
            for (Json item : body["itens"]) {
                item["subtotal"] =
                    cents(item.value("preco_unit", 0.0) * item.value("quantidade", 1));
                base += item["subtotal"].get<double>();
                itens.push_back(item);
            }
        }
        const double juros = body.value("juros_percentual", 0.0);
        // The temporary string behind c_str() lives until the call ends, and by then its text is
        // in the record. The customer pointer stays good because only the movements grow.
        Json& t = addTransacao(state, (*c)["id"].get<qint64>(), "venda", base,
                               body.value("descricao", "").c_str(), "aberta", juros);
        t["itens"] = itens;
        // Null when the sale has no due date. The debt then grows by the amount with interest: 12
        // at 2.5 percent is 12.3, which takes 35.8 to 48.1.
        t["data_vencimento"] = body.value("data_vencimento", Json());
        (*c)["total_divida"] = cents((*c)["total_divida"].get<double>() + t["valor"].get<double>());
        return ScriptedResponse::json(201, t);
    }

    static ScriptedResponse pagamento(State& state, const Json& body) {
        if (state.refuseCommands) return ScriptedResponse::json(500, Json{{"message", "Falha"}});
        Json* c = byId(state.clientes, body.value("cliente_id", Json()));
        if (!c) return ScriptedResponse::json(404, Json{{"message", "Cliente não encontrado"}});
        // The amount is not capped at the debt: paying 50 against 35.8 leaves -14.2, a credit for
        // the customer.
        const double valor = body.value("valor", 0.0);
        Json& t = addTransacao(state, (*c)["id"].get<qint64>(), "pagamento", valor,
                               body.value("descricao", "").c_str(), "paga", 0);
        (*c)["total_divida"] = cents((*c)["total_divida"].get<double>() - valor);
        return ScriptedResponse::json(201, t);
    }
};
