/*
 * Plays the fiscal report, the pending documents and the voided number ranges, each kept as its
 * own array in the double's JSON state and created on first use. Requests under the report prefix
 * find their row by the order number in the path, while pending documents are found by their own
 * id. A re-issue is where the two meet: it updates the pending documents of the order and then the
 * report row, if there is one. Pending sales are dated back from the start time given at
 * installation; the report's rows have fixed dates.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include "support/backend_double.h"
#include "util/json.h"

namespace FiscalReportFixtures {

// The closing slash matters: cutting base.size() characters off a path has to leave the order
// number first, as in "812/cancelar".
const QString base = QStringLiteral("/api/v1/vendor/fiscal-report/");

// A month of documents: counter and delivery sales (one rejected for a missing NCM), a purchase
// from a supplier and a voided range.
Json initialDocuments() {
    // Only the two sales carry an order_id, the key by which byOrder finds a row.
    return Json::parse(R"([
        {"tipo":"saida","id":1,"order_id":812,"status":"authorized","order_type":"pos",
         "valor":65.0,"order_amount":65.0,"serie":1,"protocolo":"135260000008121",
         "chave_acesso":"35260312345678000199650010000008121000008121",
         "qr_code_url":"https://nfce.fazenda.sp.gov.br/qrcode?p=812","arquivada":0,
         "created_at":"2026-03-14 12:31:08","foi_reemitida":0},
        {"tipo":"saida","id":2,"order_id":813,"status":"failed","order_type":"delivery",
         "valor":42.9,"order_amount":42.9,"error_message":"Rejeição 778: NCM inexistente",
         "arquivada":0,"created_at":"2026-03-14 13:02:44"},
        {"tipo":"entrada","id":3,"supplier_name":"Atacadão Distribuidora","status":"completed",
         "valor":1250.4,"emitter_cnpj":"12.345.678/0001-99","created_at":"2026-03-10 09:00:00"},
        {"tipo":"inutilizacao","id":4,"status":"inutilizada","modelo":"nfce","numero_inicial":10,
         "numero_final":20,"justificativa":"Falha de sequência no sistema"}
    ])");
}

// Indexing the state creates a null entry on first use, which is then seeded. An array that is
// merely empty is not null and is left alone.
Json& documents(BackendDouble& backend) {
    Json& state = backend.state()["fiscal_report"];
    if (state.is_null()) state = initialDocuments();
    return state;
}

ScriptedResponse list(BackendDouble& backend, const RecordedRequest& r) {
    const QUrlQuery query(r.query);
    // Only "saida" and "entrada" narrow the list; with another value or none, rows of every kind
    // pass, "inutilizacao" included.
    const QString tipo = query.queryItemValue(QStringLiteral("tipo"));
    Json rows = Json::array();
    double saida = 0;
    double entrada = 0;
    qint64 qtdSaida = 0;
    qint64 qtdEntrada = 0;
    for (const Json& row : documents(backend)) {
        const std::string kind = row.value("tipo", "saida");
        if (tipo == QLatin1String("saida") && kind != "saida") continue;
        if (tipo == QLatin1String("entrada") && kind != "entrada") continue;
        rows.push_back(row);
        // The totals cover only rows that passed the filter, whatever their status. Unfiltered,
        // the seed gives 65.0 + 42.9 = 107.9 out over 2 rows and 1250.4 in over 1, so saldo is
        // -1142.5; the voided range is listed but not counted.
        if (kind == "saida") saida += row.value("valor", 0.0), ++qtdSaida;
        if (kind == "entrada") entrada += row.value("valor", 0.0), ++qtdEntrada;
    }
    const Json resumo{{"total_saida", saida},
                      {"total_entrada", entrada},
                      {"saldo", saida - entrada},
                      {"qtd_saida", qtdSaida},
                      {"qtd_entrada", qtdEntrada}};
    return ScriptedResponse::json(200, {{"data", rows}, {"resumo", resumo}});
}

Json* byOrder(BackendDouble& backend, const QString& path) {
    // Takes the first segment after the prefix: ".../fiscal-report/812/cancelar" leaves
    // "812/cancelar" and then 812.
    const qint64 order = path.mid(base.size()).section(QLatin1Char('/'), 0, 0).toLongLong();
    for (Json& row : documents(backend))
        if (row.value("order_id", qint64(0)) == order) return &row;
    return nullptr;
}

// Declared ahead because the re-issue below needs it before its definition.
Json& pending(BackendDouble& backend, const QDateTime& started);

// What a re-issue of the order's pending documents did: none of them, moved on, or refused since
// one is already with the authority.
enum class Reissue { none, sent, alreadySent };

// A re-issue asks the authority again: the order's pending documents are sent, their block or
// rejection gone, as the back end moves them on; one already sent waits for the authority.
Reissue sendPendingAgain(BackendDouble& backend, const QDateTime& started, qint64 orderId) {
    // With the seed, order 813 gives sent and, asked again, alreadySent, since the first call left
    // its document as "requested". Order 820 starts as "requested" and gives alreadySent at once;
    // order 812 has no pending document and gives none.
    Reissue outcome = Reissue::none;
    for (Json& document : pending(backend, started)) {
        if (document.value("order_id", qint64(0)) != orderId) continue;
        if (document.value("status", std::string()) == "requested") return Reissue::alreadySent;
        document["status"] = "requested";
        document.erase("error_message");
        outcome = Reissue::sent;
    }
    return outcome;
}

ScriptedResponse command(BackendDouble& backend, const QDateTime& started,
                         const RecordedRequest& r) {
    // May be null even for a re-issue that succeeds: order 798 exists only among the pending
    // documents. That is why the re-issue branch tests row itself, before the general 404 below.
    Json* row = byOrder(backend, r.path);
    if (r.path.endsWith(QLatin1String("/reemitir"))) {
        const qint64 order = r.path.mid(base.size()).section(QLatin1Char('/'), 0, 0).toLongLong();
        const Reissue reissued = sendPendingAgain(backend, started, order);
        // Tested before the report row is touched, so a refused re-issue leaves that row's status
        // alone.
        if (reissued == Reissue::alreadySent)
            return ScriptedResponse::json(422,
                                          {{"message", "Nota já enviada, aguardando a SEFAZ."}});
        // Not found only when neither array knows the order; a match in one of them is enough.
        if (!row && reissued == Reissue::none)
            return ScriptedResponse::json(404, {{"message", "Nota não encontrada."}});
        if (row) (*row)["status"] = "requested";
        return ScriptedResponse::json(200, {{"message", "Reemissão solicitada."}});
    }
    // From here on a report row is required. After the cancelling branch, a path with another
    // ending sets the row to "requested".
    if (!row) return ScriptedResponse::json(404, {{"message", "Nota não encontrada."}});
    if (r.path.endsWith(QLatin1String("/cancelar"))) {
        // Order 812 can be cancelled once: the first call makes it "cancelada", and a second one
        // gets the 422.
        if ((*row)["status"] != "authorized")
            return ScriptedResponse::json(422, {{"message", "Nota não está autorizada."}});
        (*row)["status"] = "cancelada";
        return ScriptedResponse::json(200, {{"message", "Cancelamento homologado."}});
    }
    (*row)["status"] = "requested";
    return ScriptedResponse::json(200, {{"message", "Reemissão solicitada."}});
}

ScriptedResponse read(BackendDouble& backend, const RecordedRequest& r) {
    // Has to come before byOrder, because the segment after the prefix is then the word "entrada"
    // and not an order number. The same XML is returned whichever purchase is asked for.
    if (r.path.startsWith(base + QStringLiteral("entrada/")))
        return ScriptedResponse::json(
            200, {{"data",
                   {{"xml",
                     "<nfeProc><NFe><infNFe><emit>Atacadão</emit></infNFe></NFe>"
                     "</nfeProc>"}}}});
    Json* row = byOrder(backend, r.path);
    if (!row) return ScriptedResponse::json(404, {{"message", "Nota não encontrada."}});
    if (r.path.endsWith(QLatin1String("/status")))
        return ScriptedResponse::json(
            200, {{"data", {{"cancelable", (*row)["status"] == "authorized"}}}});
    // Only authorized and cancelled documents have XML. For the others the answer is still 200,
    // with xml null, so the caller must check the value.
    if ((*row)["status"] != "authorized" && (*row)["status"] != "cancelada")
        return ScriptedResponse::json(200, {{"data", {{"xml", nullptr}}}});
    // The order number stands in as the document number, so order 812 yields nNF 812.
    return ScriptedResponse::json(200,
                                  {{"data",
                                    {{"xml", "<nfeProc versao=\"4.00\"><NFe><infNFe><ide><nNF>" +
                                                 std::to_string((*row).value("order_id", 0)) +
                                                 "</nNF></ide></infNFe></NFe></nfeProc>"}}}});
}

// The sale's time, `days` before the double's start, at the given time of day.
std::string daysBefore(const QDateTime& started, int days, const char* time) {
    // A start on 2026-03-17 with 3 days and "13:02:44" gives "2026-03-14 13:02:44", the layout
    // inPeriod relies on for its first ten characters.
    return (started.date().addDays(-days).toString(QStringLiteral("yyyy-MM-dd ")) +
            QString::fromLatin1(time))
        .toStdString();
}

// Three sales of the last days still waiting for their document: one blocked for a product
// without NCM, one sent and one archived after a rejection. Each keeps the items of its sale for
// its detail.
Json initialPending(const QDateTime& started) {
    // The value of order_amount is a number in two documents and the text "18.5" in the other, so
    // readers must accept both.
    Json list = Json::parse(R"([
        {"id":31,"order_id":813,"status":"blocked_missing_fiscal_data","canal":"delivery",
         "order_amount":42.9,"arquivada":0,"serie":1,
         "error_message":"Produto sem NCM: Pastel de carne",
         "itens":[{"produto_id":1,"nome":"Pastel de carne","quantidade":2,"ncm":null,
                   "cfop":"5102","csosn_cst":"102"},
                  {"produto_id":2,"nome":"Caldo de cana 500 ml","quantidade":1,
                   "ncm":"22029900","cfop":"5102","csosn_cst":""}]},
        {"id":32,"order_id":820,"status":"requested","canal":"mesa","table_number":"7",
         "order_amount":"18.5","arquivada":0,"serie":1,
         "itens":[{"produto_id":3,"nome":"Coxinha","quantidade":3,"ncm":"19022000",
                   "cfop":"5102","csosn_cst":"102"}]},
        {"id":33,"order_id":798,"status":"rejeitada","canal":"balcao","order_amount":9.0,
         "arquivada":1,"serie":2,
         "error_message":"Rejeição 539: Duplicidade de NF-e",
         "itens":[{"produto_id":3,"nome":"Coxinha","quantidade":1,"ncm":"19022000",
                   "cfop":"5102","csosn_cst":"102"}]}
    ])");
    // The dates are assigned by position, so reordering the documents above moves them to other
    // sales.
    list[0]["created_at"] = daysBefore(started, 3, "13:02:44");
    list[1]["created_at"] = daysBefore(started, 2, "09:40:00");
    list[2]["created_at"] = daysBefore(started, 5, "18:15:10");
    return list;
}

Json& pending(BackendDouble& backend, const QDateTime& started) {
    Json& state = backend.state()["fiscal_pending"];
    // The start time matters only on this first use; later calls return the stored array, with its
    // changes, and ignore it.
    if (state.is_null()) state = initialPending(started);
    return state;
}

// Within the period asked for, by the day of the sale ("yyyy-MM-dd" texts compare as dates).
bool inPeriod(const Json& document, const QUrlQuery& query) {
    // Both ends of the period are included, and an empty end is open. A document without
    // created_at has an empty day, which fails any date_from.
    const std::string day = document.value("created_at", std::string()).substr(0, 10);
    const std::string from = query.queryItemValue(QStringLiteral("date_from")).toStdString();
    const std::string to = query.queryItemValue(QStringLiteral("date_to")).toStdString();
    return (from.empty() || day >= from) && (to.empty() || day <= to);
}

// The list's filters as the back end applies them.
bool pendingMatches(const Json& document, const QUrlQuery& query) {
    if (!inPeriod(document, query)) return false;
    // With "1" only archived documents pass, with "0" only the others; any other value, or none,
    // lets both through.
    const QString archived = query.queryItemValue(QStringLiteral("arquivada"));
    const bool isArchived = document.value("arquivada", 0) == 1;
    if (archived == QLatin1String("1") && !isArchived) return false;
    if (archived == QLatin1String("0") && isArchived) return false;
    // The presence of the key switches the filter on, not its content: an empty serie reads as 0,
    // which no seeded document has.
    if (query.hasQueryItem(QStringLiteral("serie")) &&
        query.queryItemValue(QStringLiteral("serie")).toLongLong() != document.value("serie", 0))
        return false;
    if (query.hasQueryItem(QStringLiteral("order_id")) &&
        query.queryItemValue(QStringLiteral("order_id")).toLongLong() !=
            document.value("order_id", 0))
        return false;
    // The query's tipo is compared with the document's canal, so "mesa" finds order 820.
    if (query.hasQueryItem(QStringLiteral("tipo")) &&
        query.queryItemValue(QStringLiteral("tipo")).toStdString() !=
            document.value("canal", std::string()))
        return false;
    if (query.hasQueryItem(QStringLiteral("item"))) {
        // A query component: plus signs for spaces, then the percents.
        QString raw = query.queryItemValue(QStringLiteral("item"), QUrl::FullyEncoded);
        // Plus signs are replaced before the percents are decoded, so "caldo+de" becomes "caldo
        // de" while an encoded plus, "%2B", survives as a real plus. The other way round both
        // would turn into spaces.
        raw.replace(QLatin1Char('+'), QLatin1Char(' '));
        const QString item = QUrl::fromPercentEncoding(raw.toUtf8());
        bool found = false;
        // One matching line is enough, by part of the name and without regard to case: "coxinha"
        // finds documents 32 and 33.
        for (const Json& line : document.value("itens", Json::array()))
            found = found || QString::fromStdString(line.value("nome", std::string()))
                                 .contains(item, Qt::CaseInsensitive);
        if (!found) return false;
    }
    return true;
}

ScriptedResponse pendingList(BackendDouble& backend, const QDateTime& started,
                             const RecordedRequest& r) {
    const QUrlQuery query(r.query);
    Json rows = Json::array();
    for (const Json& document : pending(backend, started)) {
        if (!pendingMatches(document, query)) continue;
        // The items are removed from a copy, after the filter has used them; the stored document
        // keeps them for pendingRead.
        Json row = document;
        row.erase("itens");
        rows.push_back(row);
    }
    return ScriptedResponse::json(200, {{"data", rows}});
}

ScriptedResponse pendingRead(BackendDouble& backend, const QDateTime& started,
                             const RecordedRequest& r) {
    const QString prefix = QStringLiteral("/api/v1/vendor/fiscal-pending-documents/");
    // The rest of the path has to be the bare id. Text that is not a number reads as 0, which
    // matches no seeded document and ends in the 404.
    const qint64 id = r.path.mid(prefix.size()).toLongLong();
    for (const Json& document : pending(backend, started))
        if (document["id"] == id) return ScriptedResponse::json(200, {{"data", document}});
    return ScriptedResponse::json(404, {{"message", "Nota não encontrada."}});
}

}  // namespace FiscalReportFixtures

// The handlers copy started but hold backend by reference, so backend must outlive them.
void installFiscalReportFixtures(BackendDouble& backend, const QDateTime& started) {
    using namespace FiscalReportFixtures;
    backend.on("GET", QStringLiteral("/api/v1/vendor/fiscal-report"),
               [&backend](const RecordedRequest& r) { return list(backend, r); });
    backend.onPrefix("POST", base, [&backend, started](const RecordedRequest& r) {
        return command(backend, started, r);
    });
    backend.onPrefix("GET", base,
                     [&backend](const RecordedRequest& r) { return read(backend, r); });
    backend.on(
        "GET", QStringLiteral("/api/v1/vendor/fiscal-pending-documents"),
        [&backend, started](const RecordedRequest& r) { return pendingList(backend, started, r); });
    backend.onPrefix(
        "GET", QStringLiteral("/api/v1/vendor/fiscal-pending-documents/"),
        [&backend, started](const RecordedRequest& r) { return pendingRead(backend, started, r); });
    backend.onPrefix("POST", QStringLiteral("/api/v1/vendor/fiscal-pending-documents/"),
                     [&backend, started](const RecordedRequest& r) {
                         // The id is the segment before the last: a path ending in "/31/x" gives
                         // 31. The flag is stored as 1 or 0, not as a boolean, because
                         // pendingMatches compares it with 1; a body without it counts as false.
                         const qint64 id = r.path.section(QLatin1Char('/'), -2, -2).toLongLong();
                         for (Json& document : pending(backend, started))
                             if (document["id"] == id)
                                 document["arquivada"] = r.json().value("arquivada", false) ? 1 : 0;
                         return ScriptedResponse::json(200, {{"message", "ok"}});
                     });
    backend.on("GET", QStringLiteral("/api/v1/vendor/fiscal-inutilizacoes"),
               [&backend](const RecordedRequest&) {
                   Json& list = backend.state()["fiscal_inutilizacoes"];
                   // Makes the first read answer with an empty array instead of null.
                   if (list.is_null()) list = Json::array();
                   return ScriptedResponse::json(200, {{"data", list}});
               });
    backend.on("POST", QStringLiteral("/api/v1/vendor/fiscal-inutilizacoes"),
               [&backend](const RecordedRequest& r) {
                   Json& list = backend.state()["fiscal_inutilizacoes"];
                   if (list.is_null()) list = Json::array();
                   Json stored = r.json();
                   // The id is the count before insertion plus one, so an empty list gives 1, then
                   // 2. This stays unique as long as entries are only added, as here; a handler
                   // that removes some would need another way to number them.
                   stored["id"] = qint64(list.size()) + 1;
                   // New ranges go to the front, so the list reads newest first. The id is set
                   // beforehand so that the stored entry and the reply both carry it.
                   list.insert(list.begin(), stored);
                   return ScriptedResponse::json(201, {{"data", stored}});
               });
}
