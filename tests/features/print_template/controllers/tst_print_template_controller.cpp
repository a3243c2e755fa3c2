/*
 * Runs the print template controller against a scripted backend and a local store, and checks how
 * three copies of the templates are reconciled: the built-in defaults, the stored map and the
 * server's map. A test scripts the GET and POST replies, starts the controller through the
 * fixture, edits or saves, then compares the models, the store, the recorded requests and the
 * notices. Replies meant for the start must be scripted before start(); those meant for a later
 * save or refresh are scripted after it. The printer is replaced by callbacks that record the text
 * and can hold or fail a send.
 */
#include <QtTest>

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <stdexcept>

#include "features/print_template/controllers/print_template_controller.h"
#include "features/print_template/domain/repositories/print_template_repository.h"
#include "features/print_template/domain/services/print_template_service.h"
#include "features/print_template/helpers/template_mock_text.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintTemplateControllerTest {

namespace {

// Loading and saving use the same path, so requestsTo() returns both kinds and the tests tell them
// apart by method.
const QString templatesPath = QStringLiteral("/api/v1/vendor/print-templates");

// A braced Json list can turn into an object or an array depending on its contents. Building the
// array explicitly keeps the sections a list even when there is only one entry.
Json sectionsOf(std::initializer_list<Json> entries) {
    Json out = Json::array();
    for (const Json& entry : entries) out.push_back(entry);
    return out;
}

// The server's answer: the templates under "data".
Json answer(const Json& data) {
    return Json{{"data", data}};
}

struct Notice {
    QString title;
    QString message;
};

// The controller over the real repository, the client and the double, started as the program
// starts it; a restart builds a new controller over the same store.
struct Fixture {
    Fixture() : repository(api.client(), api.store()), service(repository) {}

    // Can be called again in the same test to act as a program restart: api and its store stay,
    // while the controller is replaced. References taken from the earlier controller must not be
    // used after that.
    PrintTemplateController& start() {
        PrintTemplateController::TestPrinter printer;
        printer.defaultPrinterPaper = [this] { return paper; };
        printer.sendRawText = [this](QString text) -> QCoro::Task<bool> {
            // The text is recorded before the hold and the throw, so a send counts in sent as soon
            // as it begins, even if it never succeeds.
            sent.append(text);
            // Suspends the send until the test finishes the promise, which keeps a test print in
            // progress for as long as the test needs.
            if (holdSends) co_await held.future();
            if (sendThrows) throw std::runtime_error("impressora desligada");
            co_return true;
        };
        // On a restart the new controller is constructed first and the old one is destroyed by the
        // assignment, so onInit() below runs with only the new one left.
        controller = std::make_unique<PrintTemplateController>(
            service, repository,
            [this](const QString& title, const QString& message) {
                notices.append({title, message});
            },
            std::move(printer));
        controller->onInit();
        // onInit() is followed by settling the fixture, so that a test looks at the models after
        // the start's requests rather than in the middle of them.
        api.settle();
        return *controller;
    }
    void serve(const Json& data) {
        api.backend().respond("GET", templatesPath, ScriptedResponse::json(200, answer(data)));
    }
    // A status other than 200 lets a test play a server that answers but does not take the save,
    // as the offline test does with 500.
    void acceptSaves(int status = 200) {
        api.backend().respond("POST", templatesPath, ScriptedResponse::json(status, Json::object()));
    }
    // Looks the model up afresh on each call, so it shows the state after the latest edit or
    // merge. A key that does not exist is a mistake in the test itself; qFatal ends the program
    // and does not return, which is why no fallback value follows.
    const PrintTemplateConfig& model(const QString& key) const {
        for (const PrintTemplateConfig& m : controller->configs()) {
            if (m.key == key) return m;
        }
        qFatal("no model %s", qPrintable(key));
    }
    QStringList sectionKeys(const QString& key) const {
        QStringList out;
        for (const PrintSectionDef& s : model(key).sections) out.append(s.key);
        return out;
    }
    // An empty result means the key was never written, which some tests check on purpose; it is
    // different from a stored map that lacks a model.
    std::optional<Json> storedMap() {
        const std::optional<QString> text = api.store().getString(AppConstants::printTemplateConfigsKey);
        if (!text) return std::nullopt;
        return json::parse(json::toStd(*text));
    }

    // Declared before repository and service because members are initialised in declaration order:
    // the repository takes its client and store from api, and the service takes the repository.
    ApiFixture api;
    PrintTemplateRepository repository;
    PrintTemplateService service;
    std::unique_ptr<PrintTemplateController> controller;
    QList<Notice> notices;
    // An empty value stands for having no default printer; 58mm and 80mm select the width of the
    // test print.
    std::optional<QString> paper = QStringLiteral("58mm");
    QStringList sent;
    bool holdSends = false;
    bool sendThrows = false;
    // Must be started by the test before a send waits on it, and finished to let that send go on.
    // It is only awaited while holdSends is set.
    QPromise<void> held;
};

// Section keys of a built-in model in their default order. The tests take keys from here by
// position instead of spelling them out, so renamed sections do not break them. An unknown model
// gives an empty list, on which first() or at() must not be called.
QStringList defaultKeys(const QString& modelKey) {
    for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults()) {
        if (m.key != modelKey) continue;
        QStringList out;
        for (const PrintSectionDef& s : m.sections) out.append(s.key);
        return out;
    }
    return {};
}

}  // namespace

// Each test function builds its own Fixture, so store, scripted replies and notices never carry
// over from one test to another.
class TestPrintTemplateController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartOfflineKeepsTheDefaultsAndWritesNothing() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Closed before start(), so the load at start gets no answer. The defaults must remain
        // without being written, which leaves the store able to show that nothing was ever saved.
        f.api.backend().close();
        f.start();
        QCOMPARE(f.controller->configs(), PrintTemplateConfig::defaults());
        QVERIFY(!f.api.store().contains(AppConstants::printTemplateConfigsKey));
        QVERIFY(!f.controller->dirty());
    }

    void legacyStoreIsConvertedAndStoredInTheNewForm() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Takes the second default section, so finding it at the front after the conversion proves
        // that the legacy order was applied and not just its values.
        const QString first = defaultKeys(QStringLiteral("comanda_caixa")).at(1);
        const Json legacy{{"partial_receipt",
                           {{"sections", sectionsOf({{{"key", json::toStd(first)},
                                                      {"enabled", false},
                                                      {"sizeLevel", 3}}})}}},
                          {"table_partial", "not an object"}};
        f.api.store().setString(AppConstants::printTemplateConfigsV1Key, json::toText(legacy));
        // An empty object from the server reads as a legacy map that names nothing.
        f.serve(Json::object());
        f.start();
        // One legacy entry, partial_receipt, feeds two models, so both must show the moved
        // section, switched off and at size 3. The table_partial entry is a string instead of an
        // object, and comanda_mesa therefore keeps its default sections.
        for (const char* key : {"comanda_caixa", "comanda_delivery"}) {
            const PrintSectionDef& s = f.model(QString::fromLatin1(key)).sections.first();
            QCOMPARE(s.key, first);
            QCOMPARE(s.enabled, false);
            QCOMPARE(s.sizeLevel, 3);
        }
        QCOMPARE(f.sectionKeys(QStringLiteral("comanda_mesa")),
                 defaultKeys(QStringLiteral("comanda_mesa")));
        // The converted map is written during the start, without any call to save().
        const std::optional<Json> stored = f.storedMap();
        QVERIFY(stored);
        QCOMPARE(stored->at("comanda").at("comanda_delivery").at("sections").at(0).at("enabled"),
                 Json(false));
        // The legacy copy is left as it was, and no longer read once the new one exists.
        QCOMPARE(f.api.store().getString(AppConstants::printTemplateConfigsV1Key),
                 json::toText(legacy));
    }

    void serverCopyIsMergedByModelKey() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The server lists sections 2, an unknown one and 0. The merge puts the known ones first
        // in that order, drops the unknown one and appends the rest in default order, so a default
        // order of 0, 1, 2, 3 becomes 2, 0, 1, 3.
        const QStringList caixa = defaultKeys(QStringLiteral("comanda_caixa"));
        const QStringList conferencia = defaultKeys(QStringLiteral("conferencia_mesa"));
        f.serve(Json{
            {"comanda",
             {{"comanda_caixa",
               {{"sections",
                 sectionsOf({{{"key", json::toStd(caixa.at(2))}, {"sizeLevel", 2}},
                             {{"key", "no_such_section"}, {"enabled", false}},
                             {{"key", json::toStd(caixa.at(0))}, {"enabled", false},
                              {"sizeLevel", nullptr}}})},
                {"autor_nome", 42},
                {"alterado_em", "2025-03-05T12:00:00Z"}}},
              {"conferencia_mesa",
               {{"sections", sectionsOf({{{"key", json::toStd(conferencia.last())}}})},
                {"autor_nome", "Ana"},
                {"alterado_em", "2025-03-05T12:00:00Z"}}},
              {"comanda_inexistente", {{"sections", Json::array()}}},
              {"comanda_mesa", {{"sections", "not a list"}, {"alterado_em", "ontem"}}}}},
            {"conferencia_de", {{"nome", "Ana"}}}});
        f.start();

        QStringList expected{caixa.at(2), caixa.at(0)};
        for (const QString& key : caixa) {
            if (!expected.contains(key)) expected.append(key);
        }
        QCOMPARE(f.sectionKeys(QStringLiteral("comanda_caixa")), expected);
        const PrintTemplateConfig& merged = f.model(QStringLiteral("comanda_caixa"));
        QCOMPARE(merged.sections.at(0).sizeLevel, 2);
        // Fields missing from an entry keep their defaults: section 2 came with a size only and
        // stays enabled. A null size counts as missing too, so section 0 stays at 1.
        QCOMPARE(merged.sections.at(0).enabled, true);
        QCOMPARE(merged.sections.at(1).enabled, false);
        QCOMPARE(merged.sections.at(1).sizeLevel, 1);
        // A number is accepted as the author's name and turned into text.
        QCOMPARE(merged.autorNome, QStringLiteral("42"));
        QVERIFY(merged.alteradoEm);
        // Compared in UTC so the test holds in any time zone; the next check makes sure the value
        // itself is kept in local time.
        QCOMPARE(merged.alteradoEm->toUTC(),
                 QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC));
        QCOMPARE(merged.alteradoEm->timeSpec(), Qt::LocalTime);

        // A conferência model listed among the comandas is merged by its key, without author.
        const PrintTemplateConfig& mesa = f.model(QStringLiteral("conferencia_mesa"));
        QCOMPARE(mesa.sections.first().key, conferencia.last());
        QVERIFY(!mesa.autorNome);
        QVERIFY(!mesa.alteradoEm);
        // Bad values are passed over one by one: sections that are not a list leave the defaults,
        // and a date that cannot be read leaves no date, without stopping the merge.
        const PrintTemplateConfig& comandaMesa = f.model(QStringLiteral("comanda_mesa"));
        QCOMPARE(f.sectionKeys(QStringLiteral("comanda_mesa")),
                 defaultKeys(QStringLiteral("comanda_mesa")));
        QVERIFY(!comandaMesa.alteradoEm);
        QVERIFY(!comandaMesa.autorNome);
    }

    void anEntryOfTheWrongTypeStopsTheMergeAndTheStore() {
        Fixture f;
        QVERIFY(f.api.ready());
        const QStringList caixa = defaultKeys(QStringLiteral("comanda_caixa"));
        // The second entry of comanda_caixa has a text where enabled needs a boolean. Unlike the
        // malformed values in the test above, this one ends the whole merge.
        f.serve(Json{{"comanda",
                      {{"comanda_caixa",
                        {{"sections",
                          sectionsOf({{{"key", json::toStd(caixa.at(0))}, {"enabled", false}},
                                      {{"key", json::toStd(caixa.at(1))}, {"enabled", "sim"}}})}}},
                       {"comanda_delivery",
                        {{"sections", sectionsOf({{{"key", json::toStd(caixa.at(0))},
                                                   {"enabled", false}}})}}}}}});
        f.start();
        // The merge works in place and is not rolled back: the entry ahead of the bad one has
        // already taken effect.
        QCOMPARE(f.model(QStringLiteral("comanda_caixa")).sections.at(0).enabled, false);
        // Nothing after the bad entry was applied, and the local copy was not written.
        QCOMPARE(f.model(QStringLiteral("comanda_delivery")).sections.at(0).enabled, true);
        QVERIFY(!f.storedMap());
    }

    void saveSendsTheWholeMapAndMergesTheServersCopy() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.acceptSaves();
        f.start();
        const QString section = defaultKeys(QStringLiteral("comanda_caixa")).first();
        // Scripted only after start(), so the author Ana can reach the model only through the read
        // that follows the save.
        f.serve(Json{{"comanda",
                      {{"comanda_caixa",
                        {{"sections", sectionsOf({{{"key", json::toStd(section)},
                                                   {"enabled", false}}})},
                         {"autor_nome", "Ana"},
                         {"alterado_em", "2025-03-05T09:00:00-03:00"}}}}}});
        f.controller->toggleSection(QStringLiteral("comanda_caixa"), section);
        QVERIFY(f.controller->dirty());
        // Drops the requests made by the start, so that the first one recorded is the save's own
        // POST.
        f.api.backend().clearRequests();
        awaitTask(f.controller->save());

        const QList<RecordedRequest> posts = f.api.backend().requestsTo(templatesPath);
        // Checked before posts.at(1) is read further down. The first request is the POST and the
        // second the GET that fetches the server's copy.
        QVERIFY(posts.size() >= 2);
        QCOMPARE(posts.first().method, QByteArray("POST"));
        const Json body = posts.first().json();
        QCOMPARE(body.size(), 1u);
        const Json& map = body.at("configs");
        QCOMPARE(map.begin().key(), std::string("comanda"));
        // The map carries all eight models, three comandas and five conferências, although only
        // one was edited.
        QCOMPARE(map.at("comanda").size(), 3u);
        QCOMPARE(map.at("conferencia").size(), 5u);
        for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults()) {
            const char* group = m.group == PrintTemplateGroup::comanda ? "comanda" : "conferencia";
            const Json& entry = map.at(group).at(json::toStd(m.key));
            // Only the sections are sent for a model; author and time of change are not part of
            // the body and come back from the server. Each section has three fields.
            QCOMPARE(entry.size(), 1u);
            QCOMPARE(qsizetype(entry.at("sections").size()), m.sections.size());
            QCOMPARE(entry.at("sections").at(0).size(), 3u);
        }
        QCOMPARE(map.at("comanda").at("comanda_caixa").at("sections").at(0).at("enabled"),
                 Json(false));
        QCOMPARE(posts.at(1).method, QByteArray("GET"));
        QCOMPARE(f.model(QStringLiteral("comanda_caixa")).autorNome, QStringLiteral("Ana"));
        QVERIFY(!f.controller->dirty());
        QCOMPARE(f.api.store().getBool(AppConstants::printTemplatePendenteKey), false);
        QCOMPARE(f.notices.size(), 1);
        QCOMPARE(f.notices.first().title, QStringLiteral("Salvo"));
        QCOMPARE(f.notices.first().message,
                 QStringLiteral("Modelos de impressão atualizados com sucesso."));
    }

    void offlineSaveStaysHereUntilTheNextStartSendsIt() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The server answers 500, and the controller treats that like a missing connection: the
        // save is kept locally, the pending flag is set and the models no longer count as dirty.
        f.acceptSaves(500);
        f.start();
        const QString section = defaultKeys(QStringLiteral("conferencia_caixa")).first();
        f.controller->toggleSection(QStringLiteral("conferencia_caixa"), section);
        awaitTask(f.controller->save());
        QCOMPARE(f.notices.last().title, QStringLiteral("Salvo só neste computador"));
        QCOMPARE(f.notices.last().message,
                 QStringLiteral("Sem conexão com o servidor. Vale aqui e sobe sozinho depois — em "
                                "outros aparelhos, o formato antigo continua até lá."));
        QCOMPARE(f.api.store().getBool(AppConstants::printTemplatePendenteKey), true);
        QVERIFY(!f.controller->dirty());

        // While the flag is set the server's copy is not read.
        f.api.backend().clearRequests();
        // Reading now would bring back the server's older copy over a save that has not been sent
        // yet.
        awaitTask(f.controller->refreshFromServer());
        QCOMPARE(f.api.backend().requestCount(templatesPath), 0);

        // The next start sends the stored map and, once it is taken, clears the flag without
        // reading the server.
        f.acceptSaves(200);
        f.start();
        const QList<RecordedRequest> sent = f.api.backend().requestsTo(templatesPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("POST"));
        QCOMPARE(sent.first()
                     .json()
                     .at("configs")
                     .at("conferencia")
                     .at("conferencia_caixa")
                     .at("sections")
                     .at(0)
                     .at("enabled"),
                 Json(false));
        QCOMPARE(f.api.store().getBool(AppConstants::printTemplatePendenteKey), false);
        QCOMPARE(f.model(QStringLiteral("conferencia_caixa")).sections.first().enabled, false);
    }

    void refreshKeepsModelsWithUnsavedEdits() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.start();
        const QString section = defaultKeys(QStringLiteral("comanda_caixa")).first();
        const QString other = defaultKeys(QStringLiteral("comanda_delivery")).first();
        // Raises the size from 1 to 2 without saving. The server offers 3 for the same section, so
        // the value found after the refresh tells which side won.
        f.controller->cycleSectionSize(QStringLiteral("comanda_caixa"), section);
        f.serve(Json{{"comanda",
                      {{"comanda_caixa",
                        {{"sections", sectionsOf({{{"key", json::toStd(section)},
                                                   {"sizeLevel", 3}}})},
                         {"autor_nome", "Bruno"}}},
                       {"comanda_delivery",
                        {{"sections", sectionsOf({{{"key", json::toStd(other)},
                                                   {"enabled", false}}})},
                         {"autor_nome", "Bruno"}}}}}});
        awaitTask(f.controller->refreshFromServer());
        QCOMPARE(f.model(QStringLiteral("comanda_caixa")).sections.first().sizeLevel, 2);
        QVERIFY(!f.model(QStringLiteral("comanda_caixa")).autorNome);
        QVERIFY(f.controller->dirty());
        QVERIFY(f.controller->hasUnsavedEdits(QStringLiteral("comanda_caixa")));
        QCOMPARE(f.model(QStringLiteral("comanda_delivery")).sections.first().enabled, false);
        QCOMPARE(f.model(QStringLiteral("comanda_delivery")).autorNome, QStringLiteral("Bruno"));
        // The local copy takes the server's models but not the edits nobody saved.
        const std::optional<Json> stored = f.storedMap();
        QVERIFY(stored);
        QCOMPARE(stored->at("comanda").at("comanda_delivery").at("sections").at(0).at("enabled"),
                 Json(false));
        // The edited model is left out of the stored map altogether, while conferencia_caixa is
        // there even though the server did not name it.
        QVERIFY(!stored->at("comanda").contains("comanda_caixa"));
        QVERIFY(stored->at("conferencia").contains("conferencia_caixa"));
    }

    void reorderCountsPositionsBeforeTheLift_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("landsAt");
        // The target is a gap counted while the section is still in the list. Moving 0 to 3 first
        // takes out section 0, which shifts the later ones down by one, so it lands at 2. Moving
        // up shifts nothing ahead of the target, so 3 to 0 lands at 0.
        QTest::newRow("down") << 0 << 3 << 2;
        QTest::newRow("up") << 3 << 0 << 0;
        // Here -1 means that the move is refused: the order stays the same and the controller does
        // not become dirty.
        QTest::newRow("past the end") << 1 << 99 << -1;
    }
    void reorderCountsPositionsBeforeTheLift() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, landsAt);
        Fixture f;
        QVERIFY(f.api.ready());
        f.start();
        const QString key = QStringLiteral("conferencia_delivery");
        const QStringList before = f.sectionKeys(key);
        f.controller->reorderSections(key, from, to);
        const QStringList after = f.sectionKeys(key);
        if (landsAt < 0) {
            QCOMPARE(after, before);
            QVERIFY(!f.controller->dirty());
            return;
        }
        QCOMPARE(after.at(landsAt), before.at(from));
        QCOMPARE(after.size(), before.size());
        QVERIFY(f.controller->dirty());
    }

    void testPrintsRunOneAtATime() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.start();
        f.holdSends = true;
        // QFuture relies on the promise having reported its start, so this comes before the send
        // begins to wait on it.
        f.held.start();
        StartedTask<void> first = startTask(f.controller->testTemplate(QStringLiteral("comanda_mesa")));
        // The key is set before the print first suspends, and it is what marks a test print as in
        // progress.
        QCOMPARE(f.controller->testingKey(), QStringLiteral("comanda_mesa"));
        // A second model while the first prints is dropped, not queued.
        awaitTask(f.controller->testTemplate(QStringLiteral("conferencia_caixa")));
        QCOMPARE(f.sent.size(), 1);
        f.held.finish();
        QVERIFY(first.wait());
        QVERIFY(!f.controller->testingKey());
        // With 58mm paper the text is laid out for 32 columns; with 80mm, further down, for 48.
        // The paper is asked for again at each print, so changing it between two prints is enough.
        QCOMPARE(f.sent.first(),
                 TemplateMockText::_buildMockText(
                     f.model(QStringLiteral("comanda_mesa")), 32));
        f.holdSends = false;
        f.paper = QStringLiteral("80mm");
        awaitTask(f.controller->testTemplate(QStringLiteral("conferencia_caixa")));
        QCOMPARE(f.sent.size(), 2);
        QCOMPARE(f.sent.last(), TemplateMockText::_buildMockText(
                                    f.model(QStringLiteral("conferencia_caixa")), 48));
        // An unknown model does nothing, and says nothing.
        awaitTask(f.controller->testTemplate(QStringLiteral("no_such_model")));
        QCOMPARE(f.sent.size(), 2);
        QVERIFY(f.notices.isEmpty());
    }

    void testPrintWithoutPrinterOrWithAFailingSend() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.start();
        f.paper.reset();
        // Without a printer the call ends with one notice, sends nothing and leaves no testing key
        // behind.
        awaitTask(f.controller->testTemplate(QStringLiteral("comanda_caixa")));
        QVERIFY(f.sent.isEmpty());
        QCOMPARE(f.notices.size(), 1);
        QCOMPARE(f.notices.first().title, QStringLiteral("Impressora"));
        QCOMPARE(f.notices.first().message, QStringLiteral("Nenhuma impressora padrão configurada."));
        QVERIFY(!f.controller->testingKey());

        f.paper = QStringLiteral("58mm");
        f.sendThrows = true;
        // The exception reaches the caller, but the key must be cleared on the way out as well; if
        // it stayed set, later test prints would be dropped as if one were still running.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 awaitTask(f.controller->testTemplate(QStringLiteral("comanda_caixa"))));
        QVERIFY(!f.controller->testingKey());
    }

    void sizeCyclesThroughThreeLevels_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("next");
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 3;
        QTest::newRow("3") << 3 << 1;
        // Sizes outside 1 to 3 also have a defined successor. The rows match the non-negative
        // remainder by 3, plus one: 4 gives 1 + 1 = 2, and -1 gives 2 + 1 = 3. The plain C++
        // remainder of -1 is -1 and would give 0.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("-1") << -1 << 3;
    }
    void sizeCyclesThroughThreeLevels() {
        QFETCH(int, start);
        QFETCH(int, next);
        Fixture f;
        QVERIFY(f.api.ready());
        const QString key = QStringLiteral("comanda_mesa");
        const QString section = defaultKeys(key).first();
        f.serve(Json{{"comanda",
                      {{json::toStd(key),
                        {{"sections", sectionsOf({{{"key", json::toStd(section)},
                                                   {"sizeLevel", start}}})}}}}}});
        f.start();
        // A size from the server is taken as it is, not forced into the range 1 to 3; the first
        // cycle brings it there.
        QCOMPARE(f.model(key).sections.first().sizeLevel, start);
        f.controller->cycleSectionSize(key, section);
        QCOMPARE(f.model(key).sections.first().sizeLevel, next);
        // Three more steps go once round the levels and must end where they began.
        for (int i = 0; i < 3; ++i) f.controller->cycleSectionSize(key, section);
        QCOMPARE(f.model(key).sections.first().sizeLevel, next);
        // An unknown model or section changes nothing.
        f.controller->toggleSection(key, QStringLiteral("no_such_section"));
        f.controller->toggleSection(QStringLiteral("no_such_model"), section);
        QCOMPARE(f.controller->hasUnsavedEdits(QStringLiteral("no_such_model")), false);
    }
};

}  // namespace PrintTemplateControllerTest

QTEST_GUILESS_MAIN(PrintTemplateControllerTest::TestPrintTemplateController)
#include "tst_print_template_controller.moc"
