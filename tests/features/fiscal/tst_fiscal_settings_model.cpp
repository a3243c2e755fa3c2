/*
 * Checks how the fiscal settings record is read from JSON, filled with defaults and written back.
 * Reading has two outcomes for unfit input: some values fall back to a default, others throw and
 * fail the whole record, and two table-driven cases draw the line between them. Further cases fix
 * the clock to test generated identifiers, pin the order of the written keys and send a filled
 * record through text and back. There is no shared fixture; the clock is the one global state
 * touched, and it is reset after use.
 */
#include <QtTest>

#include "features/fiscal/models/fiscal_settings_model.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalSettingsModelTest {

namespace {

// Takes a QString because the table columns hold one; the conversion gives the parser UTF-8.
Json parsed(const QString& text) {
    return Json::parse(text.toStdString());
}

// Lists the keys in the order the object iterates them. The expected lists are not alphabetical,
// so the order test depends on Json keeping keys as they were inserted.
QStringList keysOf(const Json& object) {
    QStringList out;
    for (const auto& [key, value] : object.items()) out.append(QString::fromStdString(key));
    return out;
}

}  // namespace

class TestFiscalSettingsModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins the defaults one by one and then against a default-constructed record. A default
    // changed in the reader but not in the type, or the reverse, fails the last comparison.
    void anEmptyObjectIsTheDefaultRecord() {
        const FiscalSettingsModel m = FiscalSettingsModel::fromJson(Json::object());
        QVERIFY(!m.enabled);
        QVERIFY(!m.hasActiveCertificate());
        QCOMPARE(m.qrCodeVersion, QStringLiteral("3.0"));
        QCOMPARE(m.regimeTributario, FiscalRegimeTributario::simplesNacional);
        // Absent issuer texts are empty optionals, whereas the CSC pair and the address on the
        // next line are plain strings that are merely empty.
        QVERIFY(!m.cpfCnpj && !m.uf && !m.inscricaoEstadual && !m.certificateValidUntil);
        QVERIFY(m.idCsc.isEmpty() && m.csc.isEmpty() && m.enderecoCidade.isEmpty());
        QCOMPARE(m.serieNfce + m.ultimoNumeroNfce + m.serieNfe + m.ultimoNumeroNfe, 0);
        QVERIFY(m.cpfCnpjAutorizados.isEmpty());
        QCOMPARE(m.pos, FiscalPosSettings{});
        QVERIFY(m.pos.institutions.isEmpty() && !m.pos.enabled);
        QCOMPARE(m.defaultConfig.csosnIcms, QStringLiteral("500"));
        QCOMPARE(m.defaultConfig.cstPisCofins, QStringLiteral("99"));
        QCOMPARE(m.defaultConfig.aliquotaIcmsEfetiva, 0.0);
        QCOMPARE(m.defaultConfig.reducaoBaseCalculoEfetiva, 0.0);
        QCOMPARE(m, FiscalSettingsModel{});
    }

    // Values of a type the record does not take fail the whole read, not only their field.
    void valuesOfAnotherTypeFailTheRead_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("enabled as 1") << R"({"enabled":1})";
        QTest::newRow("enabled as \"1\"") << R"({"enabled":"1"})";
        QTest::newRow("homologation as text true") << R"({"ambienteHomologacao":"true"})";
        // A series must be written as an integer; 1.0 is a fraction to the parser and is refused
        // even though its value is whole.
        QTest::newRow("series as fraction 1.0") << R"({"serieNfce":1.0})";
        QTest::newRow("number as text") << R"({"ultimoNumeroNfe":"12"})";
        QTest::newRow("idCsc as number") << R"({"idCsc":1})";
        QTest::newRow("regime as number") << R"({"regimeTributario":2})";
        QTest::newRow("authorised id as number")
            << R"({"cpfCnpjAutorizados":[{"id":5,"document":"123"}]})";
        // A list entry of the wrong shape is not skipped: it fails the record, as does an object
        // in place of the list.
        QTest::newRow("authorised entry not an object") << R"({"cpfCnpjAutorizados":["123"]})";
        QTest::newRow("authorised list as object") << R"({"cpfCnpjAutorizados":{}})";
        QTest::newRow("pos flag as 1") << R"({"pos":{"requireCardBrand":1}})";
        QTest::newRow("institution name as number") << R"({"pos":{"institutions":[{"name":3}]}})";
        // The rate has to be a number. Text is refused here, while a whole number such as 12 is
        // accepted in the next table.
        QTest::newRow("rate as text") << R"({"defaultConfig":{"aliquotaIcmsEfetiva":"12"}})";
        QTest::newRow("csosn as number") << R"({"defaultConfig":{"csosnIcms":500}})";
        QTest::newRow("not an object") << R"([])";
    }
    void valuesOfAnotherTypeFailTheRead() {
        QFETCH(QString, body);
        // The whole read is wrapped, since the exception can come from any nested part, such as
        // pos or defaultConfig.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, FiscalSettingsModel::fromJson(parsed(body)));
    }

    // The counterpart of the table above: input that is odd but must not throw. The second column
    // names the field to look at, and the third gives its value as text.
    void lenientValuesReadAsTheirDefaultOrAsGiven_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null flag is false") << R"({"enabled":null})"
                                            << "enabled"
                                            << "false";
        // An integer is widened to a fraction, and formatting it again gives "12" and not "12.0".
        QTest::newRow("integer rate is a fraction")
            << R"({"defaultConfig":{"aliquotaIcmsEfetiva":12}})"
            << "aliquota"
            << "12";
        // The reader checks the type, not the range, so -3 comes through as it is.
        QTest::newRow("negative series unchanged") << R"({"serieNfe":-3})"
                                                   << "serieNfe"
                                                   << "-3";
        // Regime values are matched case-sensitively. An unknown one gives simples_nacional
        // without any error, whereas a number in the same place throws.
        QTest::newRow("regime in capitals") << R"({"regimeTributario":"REGIME_NORMAL"})"
                                            << "regime"
                                            << "simples_nacional";
        QTest::newRow("regime normal") << R"({"regimeTributario":"regime_normal"})"
                                       << "regime"
                                       << "regime_normal";
        QTest::newRow("regime excess") << R"({"regimeTributario":"simples_nacional_excesso"})"
                                       << "regime"
                                       << "simples_nacional_excesso";
        QTest::newRow("regime null") << R"({"regimeTributario":null})"
                                     << "regime"
                                     << "simples_nacional";
        // A section of the wrong shape is treated as absent and the rest is still read: idCsc
        // keeps its 7.
        QTest::newRow("pos as array") << R"({"pos":[1],"idCsc":"7"})"
                                      << "idCsc"
                                      << "7";
        // The bad section leaves its default 500, while the series beside it is read as 4; the
        // joined text 500/4 checks both at once.
        QTest::newRow("defaultConfig as text") << R"({"defaultConfig":"x","serieNfce":4})"
                                               << "csosn+serie"
                                               << "500/4";
        QTest::newRow("null qr version") << R"({"qrCodeVersion":null})"
                                         << "qr"
                                         << "3.0";
        QTest::newRow("null csosn") << R"({"defaultConfig":{"csosnIcms":null}})"
                                    << "csosn+serie"
                                    << "500/0";
    }
    void lenientValuesReadAsTheirDefaultOrAsGiven() {
        QFETCH(QString, body);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const FiscalSettingsModel m = FiscalSettingsModel::fromJson(parsed(body));
        // Stays empty when the field name matches none of the branches, so a misspelt name in the
        // table fails the comparison unless an empty text was expected.
        QString actual;
        if (field == QLatin1String("enabled")) actual = m.enabled ? "true" : "false";
        if (field == QLatin1String("aliquota"))
            actual = QString::number(m.defaultConfig.aliquotaIcmsEfetiva);
        if (field == QLatin1String("serieNfe")) actual = QString::number(m.serieNfe);
        if (field == QLatin1String("regime")) actual = FiscalRegime::jsonValue(m.regimeTributario);
        if (field == QLatin1String("idCsc")) actual = m.idCsc;
        if (field == QLatin1String("qr")) actual = m.qrCodeVersion;
        if (field == QLatin1String("csosn+serie"))
            actual = m.defaultConfig.csosnIcms + '/' + QString::number(m.serieNfce);
        QCOMPARE(actual, expected);
        // The idCsc row is the one whose pos was an array, so this also checks that the section
        // fell back to its defaults.
        if (field == QLatin1String("idCsc")) QCOMPARE(m.pos, FiscalPosSettings{});
    }

    // An entry sent without an id is given one made from the clock, so that it can later be told
    // apart from its neighbours.
    void anEntryWithoutIdentifierGetsATimeBasedOne() {
        // Later than any moment another case of this program sets, so no identifier given
        // before can be counted on from.
        const QDateTime moment(QDate(2100, 1, 2), QTime(3, 4, 5));
        // The clock is fixed before the read because the identifiers are made during it. It is
        // reset before the first check, since a failed check returns at once and would leave the
        // fixed time for later cases.
        Clock::set(moment);
        const FiscalSettingsModel m = FiscalSettingsModel::fromJson(parsed(
            R"({"cpfCnpjAutorizados":[{"document":"12345678901"},{"document":"2"}],
                "pos":{"institutions":[{"name":"Cielo"}]}})"));
        Clock::reset();
        QCOMPARE(m.cpfCnpjAutorizados.size(), 2);
        const QString id = m.cpfCnpjAutorizados[0].id;
        bool digits = false;
        // A date in 2100 is about 4.1e15 microseconds, far beyond 32 bits, so the text is read as
        // a 64-bit number. The flag tells a real 0 from text that is not a number.
        const qint64 micros = id.toLongLong(&digits);
        QVERIFY(digits);
        // Microseconds since the epoch of the clock's moment (each entry one more than the last).
        const qint64 at = moment.toMSecsSinceEpoch() * 1000;
        // The window is one millisecond wide: the clock gives milliseconds, and the three digits
        // below them leave room for counting up between entries.
        QVERIFY2(micros >= at && micros < at + 1000, qPrintable(id));
        // Two entries read in one go never share an identifier: removing one must not take both.
        QVERIFY(m.cpfCnpjAutorizados[1].id != id);
        // The institution sits in another list, yet its identifier must differ from the first
        // authorised entry's as well.
        QVERIFY(m.pos.institutions[0].id != id);
        QCOMPARE(m.cpfCnpjAutorizados[0].document, QStringLiteral("12345678901"));
    }

    // Uses a default record, so the keys have to be written even when nothing was filled in. The
    // order is compared at the top level and inside both nested objects.
    void writesTheTwentyEightKeysInTheirOrder() {
        const Json out = FiscalSettingsModel{}.toJson();
        const QStringList expected{"enabled",
                                   "certificateSubject",
                                   "certificateValidUntil",
                                   "qrCodeVersion",
                                   "idCsc",
                                   "csc",
                                   "cpfCnpj",
                                   "uf",
                                   "inscricaoEstadual",
                                   "enderecoCep",
                                   "enderecoLogradouro",
                                   "enderecoNumero",
                                   "enderecoComplemento",
                                   "enderecoBairro",
                                   "enderecoCidade",
                                   "serieNfce",
                                   "ultimoNumeroNfce",
                                   "serieNfe",
                                   "ultimoNumeroNfe",
                                   "regimeTributario",
                                   "ambienteHomologacao",
                                   "imprimirComprovanteNaoFiscalAposDanfe",
                                   "emitirNfeAutomaticoPessoaJuridica",
                                   "motivoCancelamento",
                                   "informacoesAdicionais",
                                   "cpfCnpjAutorizados",
                                   "pos",
                                   "defaultConfig"};
        QCOMPARE(keysOf(out), expected);
        QCOMPARE(keysOf(out["pos"]),
                 (QStringList{"enabled", "requireFinancialInstitution", "requireCardBrand",
                              "requireAuthorizationNumber", "institutions"}));
        QCOMPARE(keysOf(out["defaultConfig"]),
                 (QStringList{"csosnIcms", "reducaoBaseCalculoEfetiva", "aliquotaIcmsEfetiva",
                              "cstPisCofins"}));
        // Absent texts travel as null, the percentages as fractions, the regime as its value.
        QVERIFY(out["certificateSubject"].is_null() && out["cpfCnpj"].is_null());
        QVERIFY(out["uf"].is_null() && out["inscricaoEstadual"].is_null());
        QVERIFY(out["defaultConfig"]["aliquotaIcmsEfetiva"].is_number_float());
        // Compares the serialised text because it shows what a type check cannot: a rate of zero
        // is written 0.0, and the four keys follow each other in this order.
        QCOMPARE(json::serialize(out["defaultConfig"]),
                 std::string(R"({"csosnIcms":"500","reducaoBaseCalculoEfetiva":0.0,)"
                             R"("aliquotaIcmsEfetiva":0.0,"cstPisCofins":"99"})"));
        QCOMPARE(out["regimeTributario"], "simples_nacional");
        QVERIFY(out["serieNfce"].is_number_integer());
    }

    // Sets values that differ from the defaults, so a field lost in writing or reading shows up as
    // a difference and is not hidden by its default.
    void aRecordWrittenAndReadBackIsTheSame() {
        FiscalSettingsModel m;
        m.enabled = true;
        m.certificateSubject = QStringLiteral("CN=RESTAURANTE LTDA:12345678000199");
        m.qrCodeVersion = QStringLiteral("2.0");
        m.idCsc = QStringLiteral("000001");
        m.csc = QStringLiteral("segredo");
        m.cpfCnpj = QStringLiteral("12.345.678/0001-99");
        m.uf = QStringLiteral("SP");
        m.enderecoCidade = QStringLiteral("São Paulo");
        m.serieNfce = 2;
        // A negative number must survive the trip unchanged; neither direction may raise it to
        // zero.
        m.ultimoNumeroNfe = -1;
        m.regimeTributario = FiscalRegimeTributario::simplesNacionalExcesso;
        m.ambienteHomologacao = true;
        // This entry brings its own id. If the reader replaced it with one from the clock, the
        // comparison of the records would fail.
        m.cpfCnpjAutorizados = {{QStringLiteral("1700000000000001"), QStringLiteral("123")}};
        m.pos.enabled = true;
        m.pos.requireCardBrand = true;
        m.pos.institutions = {{QStringLiteral("9"), QStringLiteral("Stone")}};
        m.defaultConfig.aliquotaIcmsEfetiva = 12.5;
        m.defaultConfig.cstPisCofins = QStringLiteral("01");
        const Json written = m.toJson();
        // Goes through text and not straight from object to object, so number forms count as well:
        // a rate written without its decimals would come back as an integer.
        const FiscalSettingsModel back =
            FiscalSettingsModel::fromJson(Json::parse(json::serialize(written)));
        QCOMPARE(back, m);
        // Writing the record again must give the same JSON, which also covers keys that the
        // equality of the model might not look at.
        QCOMPARE(back.toJson(), written);
        // Absent certificate and issuer texts travel as null and come back absent.
        QVERIFY(written["certificateValidUntil"].is_null());
        QVERIFY(!back.certificateValidUntil && !back.inscricaoEstadual);
    }

    // Fixes both the order of FiscalRegime::all() and the label of each regime, so a regime added,
    // dropped or moved fails here.
    void regimesKeepTheirOrderAndLabels() {
        QStringList labels;
        for (FiscalRegimeTributario r : FiscalRegime::all()) labels.append(FiscalRegime::label(r));
        QCOMPARE(labels, (QStringList{"Simples Nacional", "Simples Nacional - excesso de sublimite",
                                      "Regime Normal"}));
    }
};

}  // namespace FiscalSettingsModelTest

// The guiless form creates just a core application, which is enough because this test draws
// nothing and opens no window.
QTEST_GUILESS_MAIN(FiscalSettingsModelTest::TestFiscalSettingsModel)
#include "tst_fiscal_settings_model.moc"
