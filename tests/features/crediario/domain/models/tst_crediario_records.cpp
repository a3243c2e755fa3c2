/*
 * Feeds short JSON texts to the fromJson readers of the house-account records and compares the
 * resulting fields, derived marks and toJson output. Table-driven slots pair a _data function,
 * which lists the rows, with a test of the same name that fetches them by column name. The cases
 * separate three outcomes for odd input: a default value, an absent optional, or a JsonReadError
 * that rejects the whole record. No back end or shared state is involved, so the tests don't
 * depend on each other's order.
 */
#include <QtTest>

#include "features/crediario/domain/models/crediario_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CrediarioRecordsTest {

namespace {

Json parsed(const QByteArray& text) {
    return Json::parse(text.toStdString());
}

// Returns the keys in the object's own iteration order, so comparing with a list checks the order
// of writing as well as the set of keys.
QStringList keysOf(const Json& object) {
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

}  // namespace

// The house-account records as the back end sends them: strict types, lenient landmarks, and
// what is written back.
class TestCrediarioRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOverLimitMarkFollowsDebtAndLimit_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("deve");
        QTest::addColumn<bool>("acima");
        // Without a limit no debt is over it: 9999 owed is a debt, yet the over-limit mark stays
        // off. The next two rows expect the same for null and for 0, so a limit of 0 means no
        // limit rather than no credit.
        QTest::newRow("no limit key") << QByteArray(R"({"total_divida": 9999})") << true << false;
        QTest::newRow("limit null")
            << QByteArray(R"({"total_divida": 9999, "limite_credito": null})") << true << false;
        QTest::newRow("limit 0") << QByteArray(R"({"total_divida": 9999, "limite_credito": 0})")
                                 << true << false;
        // The comparison is strict: owing 100 against a limit of 100 is still within it, and
        // 100.01 is the first cent that is over.
        QTest::newRow("debt equals limit")
            << QByteArray(R"({"total_divida": 100, "limite_credito": 100.0})") << true << false;
        QTest::newRow("one cent more")
            << QByteArray(R"({"total_divida": 100.01, "limite_credito": 100})") << true << true;
        // A balance of -5 is not a debt, so both marks stay off even though a limit is set.
        QTest::newRow("negative debt")
            << QByteArray(R"({"total_divida": -5, "limite_credito": 10})") << false << false;
        QTest::newRow("no debt") << QByteArray(R"({})") << false << false;
    }
    void theOverLimitMarkFollowsDebtAndLimit() {
        QFETCH(QByteArray, json);
        QFETCH(bool, deve);
        QFETCH(bool, acima);
        const CrediarioCliente c = CrediarioCliente::fromJson(parsed(json));
        QCOMPARE(c.deve(), deve);
        QCOMPARE(c.acimaDoLimite(), acima);
    }

    // Typed strictly: an integer field takes only a JSON integer, a text field only a string.
    void aFieldOfAnotherTypeFailsTheRecord_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("id as text") << QByteArray(R"({"id": "7"})");
        // 7.0 equals 7 in value, but JSON parsing keeps it as a floating-point number, and the
        // integer reader goes by the stored type.
        QTest::newRow("id as fraction") << QByteArray(R"({"id": 7.0})");
        QTest::newRow("nome as number") << QByteArray(R"({"nome": 12})");
        QTest::newRow("debt as text") << QByteArray(R"({"total_divida": "10.00"})");
        // A bad field in a nested address rejects the whole customer; the address is not dropped
        // on its own.
        QTest::newRow("address apelido as number")
            << QByteArray(R"({"enderecos": [{"apelido": 3}]})");
    }
    void aFieldOfAnotherTypeFailsTheRecord() {
        QFETCH(QByteArray, json);
        // The macro needs exactly this exception type; another exception, or none, fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, CrediarioCliente::fromJson(parsed(json)));
    }

    void landmarksForgiveWhatTheyCannotRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("pontos");
        QTest::newRow("array") << QByteArray(R"({"pontos_referencia": ["Padaria", "Praça"]})")
                               << true << QStringList{"Padaria", "Praça"};
        // Here the field is a JSON string whose content is itself a JSON array, hence the double
        // escaping. The reader has to parse that content a second time to reach the two names.
        QTest::newRow("text holding an array")
            << QByteArray("{\"pontos_referencia\": \"[\\\"Igreja\\\",\\\"Posto\\\"]\"}") << true
            << QStringList{"Igreja", "Posto"};
        // Text that is not JSON still counts as a present field, but with an empty list. A number
        // or a null leaves the optional empty instead, so the two results must not be merged.
        QTest::newRow("plain text")
            << QByteArray(R"({"pontos_referencia": "perto da escola"})") << true << QStringList{};
        QTest::newRow("number") << QByteArray(R"({"pontos_referencia": 4})") << false
                                << QStringList{};
        QTest::newRow("null") << QByteArray(R"({"pontos_referencia": null})") << false
                              << QStringList{};
    }
    void landmarksForgiveWhatTheyCannotRead() {
        QFETCH(QByteArray, json);
        QFETCH(bool, present);
        QFETCH(QStringList, pontos);
        const CrediarioCliente c = CrediarioCliente::fromJson(parsed(json));
        QCOMPARE(c.pontosReferencia.has_value(), present);
        // The guard keeps the test from dereferencing an empty optional in the rows where the
        // field is absent.
        if (present) QCOMPARE(*c.pontosReferencia, pontos);
    }

    void onlyTrueOrTheIntegerOneMarksTheDefaultAddress_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("padrao");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        // The quotes are part of the value, so this row tests the string "1", which does not mark
        // the address, unlike the bare integer 1.
        QTest::newRow("text 1") << QByteArray(R"("1")") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        // Only the integer form counts: 1.0 has the same value but is a floating-point number in
        // JSON.
        QTest::newRow("1.0") << QByteArray("1.0") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void onlyTrueOrTheIntegerOneMarksTheDefaultAddress() {
        QFETCH(QByteArray, value);
        QFETCH(bool, padrao);
        // The value is pasted into the object as raw JSON, so each row controls the exact type the
        // reader sees.
        const Json json = parsed(QByteArray("{\"is_padrao\": ") + value + "}");
        QCOMPARE(CrediarioEndereco::fromJson(json).isPadrao, padrao);
    }

    void anAddressWithoutItsTextsHasItsDefaults() {
        // The landmarks of an address are a plain list, not an optional: text that does not parse
        // gives an empty list, and the record still reads.
        const CrediarioEndereco e =
            CrediarioEndereco::fromJson(parsed(R"({"pontos_referencia": "não é json"})"));
        QCOMPARE(e.apelido, QStringLiteral("Casa"));
        QCOMPARE(e.endereco, QString());
        QVERIFY(e.pontosReferencia.isEmpty());
        QVERIFY(!e.id);
        // An address that has no id leaves the key out instead of writing null. Once an id is set,
        // as in the copy below, the key appears and comes first.
        QCOMPARE(keysOf(e.toJson()),
                 QStringList({"apelido", "endereco", "pontos_referencia", "is_padrao"}));
        CrediarioEndereco stored = e;
        stored.id = 4;
        QCOMPARE(keysOf(stored.toJson()).first(), QStringLiteral("id"));
    }

    void addressesComeOnlyFromAnArrayOfObjects_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count");
        QTest::newRow("missing") << QByteArray(R"({})") << 0;
        QTest::newRow("null") << QByteArray(R"({"enderecos": null})") << 0;
        QTest::newRow("object") << QByteArray(R"({"enderecos": {"id": 1}})") << 0;
        // Elements that are not objects are skipped, so the customer still reads, with no
        // addresses. This is more lenient than the sale items and the page data further down,
        // where such an element throws.
        QTest::newRow("array of texts") << QByteArray(R"({"enderecos": ["Rua A"]})") << 0;
        QTest::newRow("two") << QByteArray(R"({"enderecos": [{"id": 1}, {"id": 2}]})") << 2;
    }
    void addressesComeOnlyFromAnArrayOfObjects() {
        QFETCH(QByteArray, json);
        QFETCH(int, count);
        QCOMPARE(CrediarioCliente::fromJson(parsed(json)).enderecos.size(), count);
    }

    void theCustomerWritesItsNineValuesInOrder() {
        // The input includes an address on purpose: enderecos is read but must not show up among
        // the written keys.
        const CrediarioCliente c = CrediarioCliente::fromJson(parsed(
            R"({"id": 3, "nome": "Ana", "total_divida": 12, "pontos_referencia": ["Bar"],
                "enderecos": [{"id": 1}]})"));
        const Json out = c.toJson();
        QCOMPARE(keysOf(out),
                 QStringList({"id", "nome", "email", "telefone", "image", "total_divida",
                              "limite_credito", "endereco", "pontos_referencia"}));
        // Unlike the id of an address, a missing customer field is still written, as null, so the
        // set of keys stays fixed.
        QVERIFY(out["email"].is_null());
        QCOMPARE(out["total_divida"], Json(12.0));
        QCOMPARE(out["pontos_referencia"], Json::array({"Bar"}));
    }

    void aSaleItemSendsNeitherItsIdNorItsSubtotal() {
        // The input carries both an id and a subtotal, so their absence from the output shows that
        // toJson drops them rather than that they were never there.
        const CrediarioVendaItem item = CrediarioVendaItem::fromJson(parsed(
            R"({"id": 9, "product_id": 5, "nome_item": "Pastel", "preco_unit": 6,
                "quantidade": 2, "subtotal": 12})"));
        QCOMPARE(item.subtotal, std::optional<double>(12));
        QCOMPARE(item.toJson(), parsed(R"({"product_id": 5, "nome_item": "Pastel",
                                            "preco_unit": 6.0, "quantidade": 2})"));
        // Quantities are whole units: 1.5 is rejected, not rounded or cut to 1.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CrediarioVendaItem::fromJson(parsed(R"({"quantidade": 1.5})")));
    }

    void aMovementReadsItsSaleWithInterestAndItems() {
        // The figures fit together: 100 at 2.5 percent gives 2.5 interest and a valor of 102.5,
        // while the item subtotal stays at the original 100.
        const CrediarioTransacao t = CrediarioTransacao::fromJson(parsed(
            R"({"id": 1, "cliente_id": 2, "tipo": "venda", "valor": 102.5, "valor_original": 100,
                "juros_percentual": 2.5, "juros_valor": 2.5, "status": "vencida",
                "data_vencimento": "2027-03-05", "itens": [{"nome_item": "X", "subtotal": 100}]})"));
        QVERIFY(!t.isPagamento());
        QCOMPARE(t.valorOriginal, std::optional<double>(100));
        QCOMPARE(t.itens->size(), 1);
        // The items are read into the movement but are not among the keys it writes back, while
        // descricao and created_at are written although the input lacks them.
        QCOMPARE(
            keysOf(t.toJson()),
            QStringList({"id", "cliente_id", "tipo", "valor", "valor_original", "juros_percentual",
                         "juros_valor", "descricao", "data_vencimento", "status", "created_at"}));
        QVERIFY(CrediarioTransacao::fromJson(parsed(R"({"tipo": "pagamento"})")).isPagamento());
        // An item that is not an object rejects the movement, so no sale is read with part of its
        // items missing.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CrediarioTransacao::fromJson(parsed(R"({"itens": [1]})")));
    }

    void aProductNeedsAnIntegerIdAndDefaultsTheRest() {
        // The id is the one key this input has, so every other value checked below is a default.
        // The default stock type, unlimited, is also why a product without a stock figure is not
        // reported as out of stock.
        const CrediarioProduto p = CrediarioProduto::fromJson(parsed(R"({"id": 8})"));
        QCOMPARE(p.stockType, QStringLiteral("unlimited"));
        QCOMPARE(p.preco, 0.0);
        QCOMPARE(p.nome, QString());
        QVERIFY(!p.semEstoque());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, CrediarioProduto::fromJson(parsed(R"({})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CrediarioProduto::fromJson(parsed(R"({"id": "8"})")));
    }

    void onlyALimitedProductBelowOneUnitIsOutOfStock_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("sem");
        QTest::newRow("limited 0")
            << QByteArray(R"({"id":1,"stock_type":"limited","estoque":0})") << true;
        // For a limited product a missing stock figure counts as none left, the same as 0.
        QTest::newRow("limited none") << QByteArray(R"({"id":1,"stock_type":"limited"})") << true;
        QTest::newRow("limited 1")
            << QByteArray(R"({"id":1,"stock_type":"limited","estoque":1})") << false;
        // The stock figure is ignored for unlimited products, so 0 does not put them out of stock.
        QTest::newRow("unlimited 0")
            << QByteArray(R"({"id":1,"stock_type":"unlimited","estoque":0})") << false;
    }
    void onlyALimitedProductBelowOneUnitIsOutOfStock() {
        QFETCH(QByteArray, json);
        QFETCH(bool, sem);
        QCOMPARE(CrediarioProduto::fromJson(parsed(json)).semEstoque(), sem);
    }

    void pagesHoldNoListForANullData() {
        const CrediarioPaginado page =
            CrediarioPaginado::fromJson(parsed(R"({"total_size": 35, "limit": 20, "data": null})"));
        QCOMPARE(page.totalSize, std::optional<qint64>(35));
        // A null or missing list leaves the optional empty, which callers can tell apart from a
        // page whose list is present but has no entries.
        QVERIFY(!page.data);
        QVERIFY(!CrediarioTransacaoPaginado::fromJson(parsed(R"({})")).data);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CrediarioPaginado::fromJson(parsed(R"({"offset": "1"})")));
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, CrediarioTransacaoPaginado::fromJson(parsed(R"({"total_size": 2.5})")));
        // One unreadable entry rejects the page, so a caller never gets a list shorter than the
        // one that was sent.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CrediarioPaginado::fromJson(parsed(R"({"data": [3]})")));
    }
};

}  // namespace CrediarioRecordsTest

// Runs the slots under a QCoreApplication, without a GUI. The moc include must follow the class,
// since the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CrediarioRecordsTest::TestCrediarioRecords)
#include "tst_crediario_records.moc"
