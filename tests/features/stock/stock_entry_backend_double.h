/*
 * Simulates goods coming into stock, either as one typed entry or from an uploaded invoice in two
 * steps. Parsing turns the XML into a preview kept in `imports` under a new id; confirming names
 * that id in the path and removes it. Both ways end in `receive`, which raises levels in the state
 * shared with `StockBackendDouble`, so the stock list shows the result. These handlers do not run
 * that state's `onFirstUse`, so levels and suppliers must already be in place for an entry to find
 * them.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <string>

#include "features/stock/stock_backend_double.h"
#include "support/backend_double.h"
#include "util/json.h"

// The back end's stock entry as the double serves it: a single entry typed in by hand, and the
// purchase invoice read from its NF-e XML into a pending import, confirmed later by its id. The
// stock's foods take what enters; every body received is kept.
class StockEntryBackendDouble final {
public:
    struct State {
        // The pending imports by id, each the preview the parse answered.
        Json imports = Json::object();
        qint64 nextImportId = 501;
        // The single entries' and the confirmations' bodies, in arrival order.
        Json entries = Json::array();
        // Refused bodies are kept as well, here and in `entries`, since the handlers record before
        // they check.
        Json confirmations = Json::array();
        // The status a stored entry or confirmation answers with (the back end uses both).
        int createdStatus = 200;
    };

    static std::shared_ptr<State> install(BackendDouble& backend,
                                          std::shared_ptr<StockBackendDouble::State> stock) {
        auto state = std::make_shared<State>();
        const QString base = QStringLiteral("/api/v1/vendor/stock/");
        backend.on("POST", base + "manual-entry", [state, stock](const RecordedRequest& r) {
            const Json body = r.json();
            state->entries.push_back(body);
            if (!body.is_object() || !body.contains("product_id"))
                return refused(422, "product_id", "O produto é obrigatório.");
            // A missing quantity counts as 0 and an unknown product changes no level; both still
            // answer as stored.
            receive(*stock, body.value("product_id", qint64(0)), body.value("quantity", qint64(0)));
            return ScriptedResponse::json(state->createdStatus,
                                          Json{{"message", "Entrada registrada"}});
        });
        backend.on("POST", base + "fiscal-import/parse", [state, stock](const RecordedRequest& r) {
            // Only the first part named "xml" is read, and it has to be a file, not a plain form
            // field.
            const QList<RecordedPart> files = r.partsNamed(QStringLiteral("xml"));
            if (files.isEmpty() || !files.first().isFile)
                return refused(422, "xml", "O arquivo XML é obrigatório.");
            Json preview = previewOf(files.first().bytes, *stock);
            // Catches malformed XML too, because `previewOf` drops all items on a reader error. A
            // refused file uses up no id.
            if (preview["items"].empty())
                return refused(422, "xml", "XML inválido: nenhum item de NF-e encontrado.");
            // Replaces the 0 from `previewOf` before the preview is stored, so the kept copy and
            // the answer carry the same id.
            preview["import_id"] = state->nextImportId++;
            state->imports[std::to_string(preview["import_id"].get<qint64>())] = preview;
            return ScriptedResponse::json(200, preview);
        });
        backend.onPrefix("POST", base + "fiscal-import/", [state, stock](const RecordedRequest& r) {
            // The last but one part of the path: "fiscal-import/501/confirm" gives "501".
            const QString id = r.path.section(u'/', -2, -2);
            const Json body = r.json();
            state->confirmations.push_back(body);
            if (!r.path.endsWith(QStringLiteral("/confirm")) ||
                !state->imports.contains(json::toStd(id)))
                return refused(404, "import", "Importação não encontrada.");
            // The quantities come from the confirmation's body, not from the kept preview, so
            // lines changed or left out there count as sent.
            for (const Json& item : body.value("items", Json::array()))
                receive(*stock, item.value("product_id", qint64(0)),
                        item.value("quantity", qint64(0)));
            // A second confirmation of the same id gets a 404 and cannot enter the goods twice.
            state->imports.erase(json::toStd(id));
            return ScriptedResponse::json(state->createdStatus,
                                          Json{{"message", "Importação confirmada"}});
        });
        return state;
    }

    // A purchase invoice of `lines` lines as a supplier sends it; a line's quantity is whole on
    // even lines and fractional on odd ones.
    static QByteArray invoiceXml(int lines, const QString& cnpj = QStringLiteral("12345678000199"),
                                 const QString& issuer = QStringLiteral("Distribuidora Central")) {
        // `cnpj` and `issuer` go in unescaped, so they must not contain & or <. With 0 lines the
        // XML is well formed but has no item, which the parse refuses.
        QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe><infNFe><emit>"
            "<CNPJ>" +
            cnpj.toUtf8() + "</CNPJ><xNome>" + issuer.toUtf8() + "</xNome></emit>";
        for (int i = 1; i <= lines; ++i) {
            const QByteArray n = QByteArray::number(i);
            xml += "<det nItem=\"" + n + "\"><prod><cProd>" + QByteArray::number(7890 + i) +
                   "</cProd><cEAN>789100000" + n + "</cEAN><xProd>Produto da nota " + n +
                   "</xProd><NCM>19059090</NCM><CFOP>5102</CFOP><uCom>" + (i % 2 ? "KG" : "UN") +
                   "</uCom><qCom>" + (i % 2 ? "2.5000" : "4.0000") + "</qCom><vUnCom>" +
                   QByteArray::number(3.2 + i, 'f', 4) + "</vUnCom><vProd>" +
                   QByteArray::number((i % 2 ? 2.5 : 4.0) * (3.2 + i), 'f', 2) +
                   "</vProd></prod></det>";
        }
        return xml + "</infNFe></NFe></nfeProc>";
    }

private:
    static ScriptedResponse refused(int status, const char* code, const char* message) {
        return ScriptedResponse::json(
            status, Json{{"errors", Json::array({Json{{"code", code}, {"message", message}}})}});
    }

    static void receive(StockBackendDouble::State& stock, qint64 productId, qint64 quantity) {
        // Matches by id alone and leaves a null level as it is. A level of 5 with 4 received
        // becomes 9; the callers read quantities as whole numbers, so 2.5 arrives as 2.
        for (Json& item : stock.items)
            if (item.value("item_id", qint64(0)) == productId &&
                item["available_stock"].is_number())
                item["available_stock"] = item["available_stock"].get<qint64>() + quantity;
    }

    // Compares the documents character for character, so a punctuated one does not match bare
    // digits. Null means no supplier matched.
    static Json supplierFor(const StockBackendDouble::State& stock, const std::string& cnpj) {
        for (const Json& s : stock.suppliers)
            if (s.value("document", std::string()) == cnpj)
                return Json{{"id", s["id"]}, {"name", s["name"]}};
        return nullptr;
    }

    // Takes a point as the decimal mark whatever the locale, and gives 0 for text that is no
    // number.
    static double numberOf(const QString& text) { return text.trimmed().toDouble(); }

    // What the back end reads of an NF-e: the issuer and each "det" line.
    static Json previewOf(const QByteArray& xml, const StockBackendDouble::State& stock) {
        QXmlStreamReader reader(xml);
        Json emitter = Json{{"cnpj", ""}, {"name", ""}};
        Json items = Json::array();
        Json line;
        // An NF-e also gives CNPJ and xNome for other parties, so they count only inside "emit".
        bool inEmit = false;
        while (!reader.atEnd() && !reader.hasError()) {
            if (!reader.readNext()) break;
            const QString tag = reader.name().toString();
            if (reader.isEndElement()) {
                if (tag == QLatin1String("emit")) inEmit = false;
                // Added at the closing tag, once the children are read; the next "det" starts a
                // fresh object, so no value carries over.
                if (tag == QLatin1String("det")) items.push_back(line);
                continue;
            }
            if (!reader.isStartElement()) continue;
            if (tag == QLatin1String("emit")) inEmit = true;
            if (tag == QLatin1String("det"))
                line = Json{{"numero_item",
                             reader.attributes().value(QLatin1String("nItem")).toLongLong()}};
            const std::pair<const char*, const char*> texts[] = {
                {"cProd", "codigo"}, {"cEAN", "ean"},  {"xProd", "descricao"},
                {"NCM", "ncm"},      {"CFOP", "cfop"}, {"uCom", "unidade"}};
            const std::pair<const char*, const char*> numbers[] = {
                {"qCom", "quantidade"}, {"vUnCom", "valor_unitario"}, {"vProd", "valor_total"}};
            if (inEmit && tag == QLatin1String("CNPJ"))
                emitter["cnpj"] = json::toStd(reader.readElementText());
            else if (inEmit && tag == QLatin1String("xNome"))
                emitter["name"] = json::toStd(reader.readElementText());
            // `line` is null until the first "det", so these tags are ignored before it.
            // `readElementText` moves the reader to the closing tag, so a tag may be in only one
            // of the two tables: a second read would find no text.
            for (const auto& [xmlTag, key] : texts)
                if (tag == QLatin1String(xmlTag) && line.is_object())
                    line[key] = json::toStd(reader.readElementText());
            for (const auto& [xmlTag, key] : numbers)
                if (tag == QLatin1String(xmlTag) && line.is_object())
                    line[key] = numberOf(reader.readElementText());
        }
        // Lines read before the error go too, so a broken file is refused whole instead of
        // imported in part.
        if (reader.hasError()) items = Json::array();
        return Json{{"import_id", 0},
                    {"emitter", emitter},
                    {"supplier", supplierFor(stock, emitter["cnpj"].get<std::string>())},
                    {"items", items}};
    }
};
