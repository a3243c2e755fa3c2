/*
 * Tests the restaurant registration from its single rules up to the request on the wire: password
 * rules, image size limit, checking and collecting the configurable join-us fields, the body built
 * from the form, and the multipart upload with what follows its answer. Small helpers turn compact
 * JSON into fields and values, so a data row can describe a whole section. The pickers are fakes
 * that hand out files of a chosen size from a temporary directory. As each test gets a fresh
 * fixture and controller but the directory is shared, files last for the whole run.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/models/join_us_collection.h"
#include "features/auth/domain/models/password_rules.h"
#include "features/auth/domain/models/restaurant_body_model.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "interface/server_config.h"
#include "support/fake_document_picker.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace RestaurantRegistrationTest {

namespace {

// Used both to script the answer and to look up the recorded request.
const QString registerPath = QStringLiteral("/api/v1/auth/vendor/register");

// Takes expected messages from the same table as the program, so a reworded text does not break a
// test. It needs the texts installed by initTestCase(), which QtTest runs before the _data
// functions that call this.
QString translated(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// Keeps the order of the JSON array; a field's position is the index by which values are matched
// to it.
QList<JoinUsField> fieldsOf(const char* text) {
    QList<JoinUsField> out;
    for (const Json& entry : Json::parse(text)) out.append(JoinUsField::fromJson(entry));
    return out;
}

// A field's value written as JSON: a text for typed fields and dates (null: no date), a list of
// texts or nulls for check boxes, a list of paths for files.
QList<JoinUsValue> valuesOf(const QList<JoinUsField>& fields, const char* text) {
    const Json given = Json::parse(text);
    QList<JoinUsValue> out;
    // Fields and values are paired by position, so the text must hold an entry for each field,
    // even if that entry is null.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The field decides the kind of value, not the JSON: emptyFor() sets the kind and, for
        // check boxes, the number of slots.
        JoinUsValue value = JoinUsValue::emptyFor(fields[i]);
        const Json& v = given.at(static_cast<size_t>(i));
        switch (value.kind) {
        case JoinUsValue::Kind::text: value.text = json::toQString(v); break;
        case JoinUsValue::Kind::date:
            // A null leaves the date unset, which is how a row expresses "no date chosen".
            if (v.is_string()) value.date = json::toQString(v);
            break;
        case JoinUsValue::Kind::checkBox:
            // Goes through the slots of the field, so the JSON list needs one entry per option. In
            // [null,"b","c"] the first option stays unticked and the others hold their texts.
            for (qsizetype o = 0; o < value.checks.size(); ++o)
                if (v.at(static_cast<size_t>(o)).is_string())
                    value.checks[o] = json::toQString(v.at(static_cast<size_t>(o)));
            break;
        case JoinUsValue::Kind::file:
            for (const Json& path : v) value.files.append(json::toQString(path));
            break;
        // A field of an unknown type holds nothing, whatever the row gives for it.
        case JoinUsValue::Kind::none: break;
        }
        out.append(value);
    }
    return out;
}

// Sets the size with resize() instead of writing content, as only the byte count matters here.
// Opening for writing empties an existing file, so a name such as "logo.png" can be used again
// with another size. A failure ends the program, because a missing or short file would make later
// size checks misleading.
QString fileOfSize(const QTemporaryDir& dir, const QString& name, qint64 bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The key is plain ASCII, but the name is read as UTF-8: as Latin-1 the two bytes of "ê" in
// "Português" would become two characters.
Language language(const char* key, const char* name) {
    Language l;
    l.key = QString::fromLatin1(key);
    l.value = QString::fromUtf8(name);
    return l;
}

}  // namespace

// The fixture, the picker and its lease are made anew for each test; _dir alone stays for the
// whole run.
class TestRestaurantRegistration : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Owned here and only lent to Get, so it must outlive _documentLease.
    std::unique_ptr<FakeDocumentPicker> _documents;
    // Optional because the lease starts in init() and has to be ended at a set point in cleanup(),
    // before the picker is destroyed.
    std::optional<Get::Lease> _documentLease;
    QTemporaryDir _dir;
    AuthController* _auth = nullptr;

    AuthController& auth() { return *_auth; }
    // The custom snackbar messages of the current test in the order shown; a comparison with a
    // list thus also checks that no others appeared.
    QStringList snackbars() const {
        QStringList out;
        for (const auto& s : _wiring->snackbars().custom) out.append(s.message);
        return out;
    }
    // Waits for a task started from a test. It ends the program if the task hangs, since a QVERIFY
    // in here would leave only this helper and let the test go on.
    static void run(QCoro::Task<> task) {
        StartedTask<void> started(std::move(task));
        if (!started.wait()) qFatal("the task did not end");
    }
    // Puts a new splash controller with the given join-us data in place and lets ServerConfig
    // resolve to it. A null pointer means a configuration without such data. joinUsHolders() calls
    // it twice to swap the configuration in the middle of a test.
    void configure(const char* joinUsData) {
        auto& splash = Get::putNew<SplashController>(nullptr);
        ConfigModel config;
        if (joinUsData)
            config.restaurantAdditionalJoinUsPageData =
                RestaurantAdditionalJoinUsPageData::fromJson(Json::parse(joinUsData));
        splash.setConfigModel(config);
        Get::alias<ServerConfig, SplashController>();
    }

private Q_SLOTS:
    // Runs once, ahead of all data functions, so translated() finds its texts there.
    void initTestCase() {
        ProgramAssets::installTexts();
        QVERIFY(_dir.isValid());
    }
    // The fake picker is lent before the controller is looked up, so the controller can meet no
    // other DocumentPicker at any point of its life.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _documents = std::make_unique<FakeDocumentPicker>();
        _documentLease.emplace(Get::lend<DocumentPicker>(*_documents));
        registerAuth();
        _auth = &Get::find<AuthController>();
    }
    // Outstanding work is settled while the controller and the fakes still exist. Then the lease
    // ends before its picker is destroyed, and the fixture goes last.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _auth = nullptr;
        _documentLease.reset();
        _documents.reset();
        _wiring.reset();
    }

    // The second column lists the rules a password meets; a rule not listed must be reported as
    // not met.
    void passwordRules_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("met");  // e8, n, U, l, s for the five rules

        QTest::newRow("eight lower-case letters") << "abcdefgh" << "e8 l";
        // Four characters, so the length rule fails, and the blank at the end is what counts as
        // the special character.
        QTest::newRow("upper, lower, digit, blank") << "Aa1 " << "n U l s";
        // The plus sign satisfies the number rule although it is no digit, and it does not count
        // as special.
        QTest::newRow("plus sign alone is a number") << "+" << "n";
        // The letter is outside a to z: it counts neither as lower case nor as a special
        // character.
        QTest::newRow("c with cedilla meets nothing") << "ç" << "";
        QTest::newRow("question mark is not special") << "?" << "";
        QTest::newRow("seven characters are too few") << "abcdefg" << "l";
        QTest::newRow("every rule") << "Senha#2024" << "e8 n U l s";
    }
    void passwordRules() {
        QFETCH(QString, password);
        QFETCH(QString, met);
        const QStringList wanted = met.split(' ', Qt::SkipEmptyParts);
        PasswordRules expected;
        expected.hasEightCharacters = wanted.contains("e8");
        expected.hasNumber = wanted.contains("n");
        expected.hasUpperCase = wanted.contains("U");
        expected.hasLowerCase = wanted.contains("l");
        expected.hasSpecialCharacter = wanted.contains("s");
        // Checks a password that meets several rules first. The flags must be worked out anew for
        // the second one; if they only added up, the row for "?" would still show the earlier
        // ones.
        auth().validPassCheck(QStringLiteral("Xx9!xxxx"));
        auth().validPassCheck(password);
        QCOMPARE(auth().passwordRules(), expected);
    }

    // The limit itself is allowed: 2,000,000 bytes are kept, one more is refused. The -1 is no
    // size but marks a picker closed without a choice.
    void imageSizeLimit_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("exactly 2,000,000 bytes") << qint64(2'000'000) << true;
        QTest::newRow("2,000,001 bytes") << qint64(2'000'001) << false;
        QTest::newRow("cancelled") << qint64(-1) << false;
    }
    void imageSizeLimit() {
        QFETCH(qint64, bytes);
        QFETCH(bool, kept);
        // A small logo is put in place first, so a refused or cancelled pick is seen to drop the
        // earlier logo rather than leave it.
        _wiring->imagePicker().nextFile = fileOfSize(_dir, "earlier.png", 10);
        run(auth().pickImageForRegistration(true));
        QVERIFY(auth().logoFile());

        // With no file set the fake picker answers as cancelled; only the rows with a real size
        // set one again.
        _wiring->imagePicker().nextFile.reset();
        if (bytes >= 0) _wiring->imagePicker().nextFile = fileOfSize(_dir, "logo.png", bytes);
        run(auth().pickImageForRegistration(true));

        QCOMPARE(auth().logoFile().has_value(), kept);
        // The argument true selects the logo, so the cover must stay empty.
        QVERIFY(!auth().coverFile());
        // Only a file that is too large is reported; cancelling is silent.
        QCOMPARE(snackbars(), bytes > 2'000'000 ? QStringList{translated("please_upload_lower_size_file")}
                                                : QStringList());
    }

    // Each row gives fields, their values and what collect() makes of them: either the message of
    // the field that stopped it, or the JSON data and the documents. A failing row's "{}" is only
    // a filler, as the data is not compared then.
    void joinUsCheckAndCollection_data() {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("message");  // empty: the submission goes on
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("fieldNames");

        const QByteArray text =
            R"([{"field_type":"text","input_data":"cnpj","placeholder_data":"CNPJ","is_required":1}])";
        // Only an empty text counts as missing. Two blanks pass the required check and are sent
        // untrimmed.
        QTest::newRow("required text of blanks passes as typed")
            << text << QByteArray(R"(["  "])") << "" << R"({"cnpj":"  "})" << QStringList() << QStringList();
        // The message starts with the field's placeholder, here "CNPJ".
        QTest::newRow("required text left empty")
            << text << QByteArray(R"([""])") << "CNPJ " + translated("can_not_be_empty") << "{}"
            << QStringList() << QStringList();
        // The %1 takes the is_required flag. Each row fills it in on a copy, because
        // QByteArray::replace() changes the array it is called on.
        const QByteArray checks =
            R"([{"field_type":"check_box","input_data":"tipo_de_cozinha","check_data":["a","b","c"],"is_required":%1}])";
        // The message uses the field's input_data with underscores turned into blanks:
        // "tipo_de_cozinha" reads "tipo de cozinha".
        QTest::newRow("required check boxes, none ticked")
            << QByteArray(checks).replace("%1", "1") << QByteArray(R"([[null,null,null]])")
            << translated("please_set_data_in") + " tipo de cozinha " + translated("field") << "{}"
            << QStringList() << QStringList();
        // The key is sent with an empty list, unlike an optional date left empty, whose key is
        // missing altogether.
        QTest::newRow("optional check boxes, none ticked, send an empty list")
            << QByteArray(checks).replace("%1", "0") << QByteArray(R"([[null,null,null]])") << ""
            << R"({"tipo_de_cozinha":[]})" << QStringList() << QStringList();
        QTest::newRow("ticked options in option order")
            << QByteArray(checks).replace("%1", "1") << QByteArray(R"([[null,"b","c"]])") << ""
            << R"({"tipo_de_cozinha":["b","c"]})" << QStringList() << QStringList();
        QTest::newRow("optional date left empty sends nothing")
            << QByteArray(R"([{"field_type":"date","input_data":"abertura","is_required":0}])")
            << QByteArray("[null]") << "" << "{}" << QStringList() << QStringList();
        // Without a placeholder nothing stands before the blank, so the message begins with it.
        QTest::newRow("required date without a placeholder")
            << QByteArray(R"([{"field_type":"date","input_data":"abertura","is_required":1}])")
            << QByteArray("[null]") << " " + translated("can_not_be_empty") << "{}"
            << QStringList() << QStringList();
        const QByteArray files =
            R"([{"field_type":"file","input_data":"alvara_sanitario","is_required":1},
                {"field_type":"file","input_data":"contrato","is_required":1}])";
        // Documents and field names are two lists of equal length read in parallel. The first
        // field's two files repeat its name, and a.pdf is listed again for the second field, so a
        // shared file must not be merged. Files leave no trace in the JSON data.
        QTest::newRow("two files of one field and one file shared by two fields")
            << files << QByteArray(R"([["/d/a.pdf","/d/b.pdf"],["/d/a.pdf"]])") << "" << "{}"
            << QStringList{"/d/a.pdf", "/d/b.pdf", "/d/a.pdf"}
            << QStringList{"alvara_sanitario", "alvara_sanitario", "contrato"};
        // Both required fields are empty, but the message names the first one only.
        QTest::newRow("the first failing field stops the walk")
            << files << QByteArray(R"([[],[]])") << translated("please_add") + " alvara sanitario"
            << "{}" << QStringList() << QStringList();
        // The "signature" field is required and empty, yet it does not stop the walk, as its type
        // is unknown. The "number" field is handled like a text and sent as "12" in quotes.
        QTest::newRow("unknown types hold and send nothing")
            << QByteArray(R"([{"field_type":"signature","input_data":"x","is_required":1},
                              {"field_type":"number","input_data":"mesas","is_required":0}])")
            << QByteArray(R"([null,"12"])") << "" << R"({"mesas":"12"})" << QStringList()
            << QStringList();
    }
    void joinUsCheckAndCollection() {
        QFETCH(QByteArray, fields);
        QFETCH(QByteArray, values);
        QFETCH(QString, message);
        QFETCH(QString, data);
        QFETCH(QStringList, documents);
        QFETCH(QStringList, fieldNames);
        // The values are built from the parsed fields, so both lists have the same order and
        // length.
        const QList<JoinUsField> parsed = fieldsOf(fields.constData());
        const JoinUsCollection collected =
            JoinUsCollection::collect(parsed, valuesOf(parsed, values.constData()));
        QCOMPARE(collected.stopped, !message.isEmpty());
        QCOMPARE(collected.message, message);
        // The documents and names below are compared even when the walk stopped; the data is not,
        // as it has no agreed content then.
        if (!collected.stopped) QCOMPARE(collected.additionalData, data);
        QCOMPARE(collected.documents, documents);
        QCOMPARE(collected.documentFieldNames, fieldNames);
    }

    // The holders follow the configuration and the commands of the section.
    void joinUsHolders() {
        // The positions are the indexes used below: 0 for the check boxes "dias", 1 for the file
        // "alvara", 2 for the file "fotos", 3 for the date "abertura".
        configure(R"({"data":[
            {"field_type":"check_box","input_data":"dias","check_data":["seg","ter"],"is_required":0},
            {"field_type":"file","input_data":"alvara","media_data":{"pdf":1},"is_required":0},
            {"field_type":"file","input_data":"fotos","is_required":0},
            {"field_type":"date","input_data":"abertura","is_required":0}]})");
        // Builds the fields and their empty values from the configuration, so configure() has to
        // come first.
        auth().setJoinUsPageData();
        QCOMPARE(auth().joinUsFields()->size(), 4);

        // The same call ticks and unticks: with the option already set, repeating it clears the
        // slot again.
        auth().setAdditionalCheckData(0, 1, QStringLiteral("ter"));
        QCOMPARE(auth().joinUsValues()->at(0).checks.at(1), std::optional<QString>("ter"));
        auth().setAdditionalCheckData(0, 1, QStringLiteral("ter"));
        QVERIFY(!auth().joinUsValues()->at(0).checks.at(1));

        // Three picks: one accepted, one byte over the limit, and one cancelled. Unlike the logo,
        // a refused document leaves the file chosen before in place.
        _documents->nextFile = fileOfSize(_dir, "alvara.pdf", 100);
        run(auth().pickFile(1, auth().joinUsFields()->at(1).mediaData));
        _documents->nextFile = fileOfSize(_dir, "grande.pdf", 2'000'001);
        run(auth().pickFile(1, auth().joinUsFields()->at(1).mediaData));
        _documents->nextFile.reset();
        run(auth().pickFile(2, auth().joinUsFields()->at(2).mediaData));
        // The extensions come from media_data: {"pdf":1} asks for "pdf", while a field without
        // media_data asks with an empty list. The cancelled pick is recorded as well.
        QCOMPARE(_documents->asked, (QList<QStringList>{{"pdf"}, {"pdf"}, {}}));
        QCOMPARE(auth().joinUsValues()->at(1).files, QStringList{_dir.filePath("alvara.pdf")});
        QCOMPARE(snackbars(), QStringList{translated("please_upload_lower_size_file")});
        QCOMPARE(maxFilesOf(auth().joinUsFields()->at(1).mediaData), 1);

        // The first number is the field, the second the file within it.
        auth().removeAdditionalFile(1, 0);
        QVERIFY(auth().joinUsValues()->at(1).files.isEmpty());
        auth().setAdditionalDate(3, QStringLiteral("2027-01-31"));
        // The unticked check boxes give an empty list, the date goes out as it was set, and the
        // two file fields do not appear.
        QCOMPARE(auth().collectJoinUsData().additionalData,
                 QStringLiteral(R"({"dias":[],"abertura":"2027-01-31"})"));

        // A new opening starts the holders over; without join-us data there are none.
        configure(nullptr);
        auth().setJoinUsPageData();
        QVERIFY(auth().joinUsFields()->isEmpty());
        // No fields still give a valid empty object, not an empty text.
        QCOMPARE(auth().collectJoinUsData().additionalData, QStringLiteral("{}"));
    }

    // With false as second argument the step is stored but not announced; by default it is
    // announced.
    void theStepChangesQuietlyWhenAsked() {
        QSignalSpy changed(&auth(), &AuthController::changed);
        auth().storeStatusChange(0.8, false);
        // Notifications arrive through the event loop, so it is run once here; otherwise the count
        // of 0 would hold even if one were waiting.
        QCoreApplication::processEvents();
        QCOMPARE(auth().storeStatus(), 0.8);
        QCOMPARE(changed.count(), 0);
        auth().storeStatusChange(0.4);
        QTRY_COMPARE(changed.count(), 1);
    }

    // registrationBody() needs no controller: it turns the plain input into form fields. The input
    // carries blanks around several texts to show where they are trimmed.
    void theBodyFromTheForm() {
        RegistrationInput input;
        input.languages = {language("pt-BR", "Português"), language("en", "English")};
        // Names and addresses belong to the languages by position. The second name is blank, so
        // the English entry must fall back to the first one, trimmed to "Cantina da Maria".
        input.names = {QStringLiteral("  Cantina da Maria "), QStringLiteral("  ")};
        input.addresses = {QStringLiteral("Rua A, 1"), QStringLiteral("A Street, 1")};
        input.vat = QStringLiteral(" 10 ");
        input.minTime = QStringLiteral("20");
        input.maxTime = QStringLiteral("40");
        input.timeUnit = QStringLiteral("minute");
        input.latitude = -23.0;
        input.longitude = -46.633308;
        input.zoneId = 2;
        input.firstName = QStringLiteral(" Maria ");
        input.lastName = QStringLiteral("Souza");
        input.dialCode = QStringLiteral("+55");
        input.phone = QStringLiteral(" 11987654321 ");
        input.email = QStringLiteral("maria@cantina.com.br");
        input.password = QStringLiteral(" segredo1 ");

        FormFields body = registrationBody(input);
        // Compares the keys in order, so a missing, additional or moved field shows up.
        QStringList keys;
        for (const auto& [key, value] : body) keys.append(key);
        QCOMPARE(keys, (QStringList{"translations", "vat", "min_delivery_time", "max_delivery_time",
                                    "lat", "lng", "fName", "lName", "phone", "email", "password",
                                    "zone_id", "cuisine_ids", "delivery_time_type",
                                    "additional_data"}));
        // Two entries per language, name before address, with a null id. The value is JSON text
        // inside one form field, so the order of its members is compared as well.
        QCOMPARE(body.at("translations"),
                 QStringLiteral(
                     R"([{"id":null,"locale":"pt-BR","key":"name","value":"Cantina da Maria"},)"
                     R"({"id":null,"locale":"pt-BR","key":"address","value":"Rua A, 1"},)"
                     R"({"id":null,"locale":"en","key":"name","value":"Cantina da Maria"},)"
                     R"({"id":null,"locale":"en","key":"address","value":"A Street, 1"}])"));
        // A whole number keeps one decimal, "-23.0" and not "-23", while -46.633308 keeps all its
        // digits.
        QCOMPARE(body.at("lat"), QStringLiteral("-23.0"));
        QCOMPARE(body.at("lng"), QStringLiteral("-46.633308"));
        // The dial code goes directly before the trimmed number: "+55" and "11987654321".
        QCOMPARE(body.at("phone"), QStringLiteral("+5511987654321"));
        // The password loses its outer blanks too.
        QCOMPARE(body.at("password"), QStringLiteral("segredo1"));
        QCOMPARE(body.at("cuisine_ids"), QStringLiteral("[]"));
        QCOMPARE(body.at("additional_data"), QStringLiteral("{}"));

        // Without languages no translations are made, even though names and addresses are still
        // filled in.
        input.languages.clear();
        // The ids are numbers in the input but are sent as texts: 3 and 7 become ["3","7"].
        input.cuisineIds = {3, 7};
        // Without a dial code the number is sent alone.
        input.dialCode.reset();
        body = registrationBody(input);
        QCOMPARE(body.at("translations"), QStringLiteral("[]"));
        QCOMPARE(body.at("cuisine_ids"), QStringLiteral(R"(["3","7"])"));
        QCOMPARE(body.at("phone"), QStringLiteral("11987654321"));
    }

    // The request as the back end receives it, part by part, and what its answer leads to.
    void theMultipartRequest_data() {
        // Both success codes lead to the sign-in screen; a refusal leaves the user where they are.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("toSignIn");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("created") << 201 << true;
        QTest::newRow("refused") << 422 << false;
    }
    void theMultipartRequest() {
        QFETCH(int, status);
        QFETCH(bool, toSignIn);
        // The refusal carries an errors list, the successes a plain message, so each status meets
        // a body of its own shape.
        _wiring->backend().respond("POST", registerPath,
                                   status == 422
                                       ? ScriptedResponse::json(422, {{"errors", Json::array({{{"code", "email"}, {"message", "E-mail já cadastrado."}}})}})
                                       : ScriptedResponse::json(status, {{"message", "ok"}}));
        // The flag selects the target: true for the logo, false for the cover. Different sizes,
        // 1200 and 3400 bytes, keep the two apart in the dump.
        _wiring->imagePicker().nextFile = fileOfSize(_dir, "logo.png", 1200);
        run(auth().pickImageForRegistration(true));
        _wiring->imagePicker().nextFile = fileOfSize(_dir, "capa.jpg", 3400);
        run(auth().pickImageForRegistration(false));
        const QString alvara = fileOfSize(_dir, "alvara.pdf", 500);
        const QString contrato = fileOfSize(_dir, "contrato.doc", 700);
        FormFields body;
        // The order of insertion matters, as the parts are expected in the same order on the wire.
        body.insert({"vat", "10"});
        body.insert({"email", "maria@cantina.com.br"});
        body.insert({"additional_data", R"({"cnpj":"12.345.678/0001-90"})"});

        // Files and field names are paired by position: alvara.pdf and contrato.doc go under
        // "alvara", then alvara.pdf once more under "contrato". The task is started without
        // waiting, so that isLoading() can be checked while the request is still under way.
        StartedTask<void> sending(auth().registerRestaurant(
            body, {alvara, contrato, alvara}, {"alvara", "alvara", "contrato"}));
        QVERIFY(auth().isLoading());
        QVERIFY(sending.wait());
        QVERIFY(!auth().isLoading());

        const RecordedRequest request = _wiring->backend().requestsTo(registerPath).first();
        // Each part becomes one line of text, files with name, file name, type and size, so the
        // whole request can be compared at once and printed for reading.
        QStringList dump;
        for (const RecordedPart& part : request.parts)
            dump.append(part.isFile ? QStringLiteral("%1 file %2 %3 %4 bytes")
                                          .arg(part.name, part.fileName, part.contentType)
                                          .arg(part.bytes.size())
                                    : part.name + " = " + QString::fromUtf8(part.bytes));
        qInfo().noquote() << "registration request:\n" + dump.join('\n');
        // The client writes the images, then the documents, then the fields, each in its order.
        QCOMPARE(dump, (QStringList{
                           dump.at(0),
                           dump.at(1),
                           "additional_documents[alvara][] file alvara.pdf application/octet-stream 500 bytes",
                           "additional_documents[alvara][] file contrato.doc application/octet-stream 700 bytes",
                           "additional_documents[contrato][] file alvara.pdf application/octet-stream 500 bytes",
                           "vat = 10",
                           "email = maria@cantina.com.br",
                           R"(additional_data = {"cnpj":"12.345.678/0001-90"})"}));
        // The comparison above takes the two image lines as they are. Here their beginnings and
        // the logo's size are checked, leaving the content type in between open.
        QVERIFY(dump.at(0).startsWith("logo file logo.png "));
        QVERIFY(dump.at(0).endsWith(" 1200 bytes"));
        QVERIFY(dump.at(1).startsWith("cover_photo file capa.jpg "));
        // Success replaces the whole navigation stack with a single call; a refusal must make no
        // navigation call at all.
        QStringList routes;
        for (const auto& call : _wiring->navigator().calls) routes.append(call.method + " " + call.route);
        QCOMPARE(routes, toSignIn ? QStringList{"offAllNamed /sign-in"} : QStringList());
        // The chosen logo is still held after the request, whether it was accepted or refused.
        QVERIFY(auth().logoFile());
    }
};

}  // namespace RestaurantRegistrationTest

// No GUI is needed, since pickers, snackbars and navigation are all test doubles. The .moc include
// must follow in this same file because the Q_OBJECT class is declared here.
QTEST_GUILESS_MAIN(RestaurantRegistrationTest::TestRestaurantRegistration)
#include "tst_restaurant_registration.moc"
