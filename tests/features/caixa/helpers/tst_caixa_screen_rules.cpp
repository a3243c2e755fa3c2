/*
 * Checks the sums of the closing screen, the validation of the opening float, the page opened
 * after a session starts, and the texts of the history. The closing test feeds a list of movements
 * to CaixaFechamentoResumo::calcular() and reads the totals it derives; the other tests call
 * CaixaTelasTexto functions with plain values. Optional results are flattened with value_or() so
 * that a table row can hold the "no result" case as an ordinary value.
 */
#include <QtTest>

#include "features/caixa/helpers/caixa_fechamento_resumo.h"
#include "features/caixa/helpers/caixa_telas_texto.h"
#include "support/test_metatypes.h"

namespace CaixaScreenRulesTest {

namespace {

// Sets no id or date, as the closing sums are expected to work from kind, method, amount and
// description alone.
CaixaTransacaoModel mov(const QString& tipo, std::optional<QString> metodo,
                        std::optional<double> valor, const QString& descricao = QString()) {
    CaixaTransacaoModel m;
    m.tipo = tipo;
    m.metodoPagamento = std::move(metodo);
    m.valor = valor;
    m.descricao = descricao;
    return m;
}

}  // namespace

// The rules of the opening, closing and history screens that are not layout.
class TestCaixaScreenRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingSummary() {
        const QList<CaixaTransacaoModel> all{
            mov("venda", "dinheiro", 50), mov("venda", "pix", 30), mov("suprimento", "dinheiro", 20),
            mov("sangria", "dinheiro", 10, "Pagamento do gás"),
            mov("sangria", "dinheiro", 5, "TrOcO dE vEnDa PdV 1711900000000")};
        const CaixaFechamentoResumo r = CaixaFechamentoResumo::calcular(all, 100);
        QCOMPARE(r.vendasEm("dinheiro"), 50.0);
        QCOMPARE(r.vendasEm("pix"), 30.0);
        QCOMPARE(r.vendasEm("debito"), 0.0);
        QCOMPARE(r.totalVendas, 80.0);
        QCOMPARE(r.suprimentos, 20.0);
        QCOMPARE(r.sangrias, 10.0);
        QCOMPARE(r.troco, 5.0);
        QCOMPARE(r.totalSaidas(), 15.0);
        // The operating result covers all methods and leaves out the opening float: 80 + 20 - 15 =
        // 85. The expected cash starts from the float and skips the pix sale: 100 + 50 + 20 - 15 =
        // 155.
        QCOMPARE(r.resultadoOperacional(), 85.0);
        QCOMPARE(r.saldoEsperadoDinheiro(), 155.0);

        // A voucher sale counts in the total only; a kind in other case, or a sale without a
        // method or amount, counts nowhere.
        QList<CaixaTransacaoModel> more = all;
        more << mov("venda", "vale_alimentacao", 12) << mov("Venda", "dinheiro", 99)
             << mov("venda", std::nullopt, 7) << mov("venda", "dinheiro", std::nullopt);
        const CaixaFechamentoResumo s = CaixaFechamentoResumo::calcular(more, 100);
        // Only the voucher's 12 is added, 80 + 12 = 92, and the expected cash stays at 155 because
        // a voucher puts no money in the drawer.
        QCOMPARE(s.totalVendas, 92.0);
        QCOMPARE(s.saldoEsperadoDinheiro(), 155.0);
        // A missing opening float counts as zero.
        QCOMPARE(CaixaFechamentoResumo::calcular({}, std::nullopt).saldoEsperadoDinheiro(), 0.0);
    }

    void floatLimits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erro");
        const QString vazio = QStringLiteral("Informe o valor inicial (pode ser 0,00)");
        const QString alto =
            QStringLiteral("Valor muito alto — confira o campo (limpe e digite de novo)");
        // An empty field is refused but a typed zero is accepted, so opening without cash has to
        // be a deliberate entry. The upper limit of 100.000,00 is itself allowed.
        QTest::newRow("empty") << "" << vazio;
        QTest::newRow("blank") << "   " << vazio;
        QTest::newRow("zero is a float") << "0,00" << "";
        QTest::newRow("the limit itself") << "100.000,00" << "";
        QTest::newRow("one cent above") << "100.000,01" << alto;
        QTest::newRow("far above") << "2.000.000,00" << alto;
    }
    void floatLimits() {
        QFETCH(QString, text);
        QFETCH(QString, erro);
        QCOMPARE(CaixaTelasTexto::validarFundoInicial(text).value_or(QString()), erro);
    }

    void openedSessionLeadsToTheCaixaSlot_data() {
        QTest::addColumn<QStringList>("slots");
        QTest::addColumn<int>("page");
        // The page isn't simply the slot's position: positions 0 and 1 give pages 0 and 1, but
        // position 2 gives page 3. If the key appears twice, the first one counts.
        QTest::newRow("third slot") << QStringList{"home", "tables", "caixa"} << 3;
        QTest::newRow("first slot") << QStringList{"caixa", "tables", "orders"} << 0;
        QTest::newRow("first of two") << QStringList{"home", "caixa", "caixa"} << 1;
        QTest::newRow("no slot") << QStringList{"home", "tables", "orders"} << -1;
    }
    void openedSessionLeadsToTheCaixaSlot() {
        QFETCH(QStringList, slots);
        QFETCH(int, page);
        // Here -1 stands for "no page"; it can't clash with a real one, since pages start at 0.
        QCOMPARE(CaixaTelasTexto::paginaDoCaixa(slots).value_or(-1), page);
    }

    void historyTexts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        // The kind column chooses the formatter, so one table serves both. Unreadable dates come
        // back trimmed, and unknown method keys come back as they are.
        QTest::newRow("space between date and time") << "date" << "2024-03-31 10:05:00"
                                                     << "31/03/2024 10:05";
        QTest::newRow("a plain word") << "date" << " ontem " << "ontem";
        QTest::newRow("blank") << "date" << "  " << "—";
        QTest::newRow("vale_refeicao") << "method" << "vale_refeicao" << "Vale Refeição";
        QTest::newRow("unknown key") << "method" << "cheque" << "cheque";
    }
    void historyTexts() {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QCOMPARE(kind == "date" ? CaixaTelasTexto::formatarDataHoraHistorico(input)
                                : CaixaTelasTexto::nomeMetodo(input),
                 shown);
        // A missing method shows a plain hyphen, whereas a missing date shows a long dash, the
        // same as a blank one.
        QCOMPARE(CaixaTelasTexto::nomeMetodo(std::nullopt), QStringLiteral("-"));
        QCOMPARE(CaixaTelasTexto::formatarDataHoraHistorico(std::nullopt), QStringLiteral("—"));
    }
};

}  // namespace CaixaScreenRulesTest

// Runs without a GUI, as the rules under test only compute values and texts.
QTEST_GUILESS_MAIN(CaixaScreenRulesTest::TestCaixaScreenRules)
#include "tst_caixa_screen_rules.moc"
