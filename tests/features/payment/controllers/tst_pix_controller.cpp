/*
 * Checks how the PIX settings are read from the local store and the server, and how a save is
 * sent, stored or undone. The store keys carry the restaurant id, which the controller asks for
 * through a callback on _profileId, so a case changes restaurant by setting that member before the
 * next load. Stored values and scripted answers have to be in place before loading or saving. A
 * load is followed by settling the requests, while a save is awaited and gives either nothing or
 * the error text.
 */
#include <QtTest>

#include <memory>

#include "features/payment/controllers/pix_controller.h"
#include "features/payment/domain/repositories/pix_config_repository.h"
#include "support/api_fixture.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace PixControllerTest {

namespace {

const QString configPath = QStringLiteral("/api/v1/vendor/pix-config");

// Name and city are fixed; the case picks the key and its kind, the kind as the text the server
// uses.
Json serverConfig(const char* chave, const char* tipo) {
    return Json{{"pix_chave", chave},
                {"pix_tipo", tipo},
                {"pix_nome", "Bar do Zé"},
                {"pix_cidade", "Recife"}};
}

}  // namespace

// The PIX settings per restaurant: stored copy, server copy and the save with its rollback.
class TestPixController final : public QObject {
    Q_OBJECT

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<PixConfigRepository> _repository;
    std::unique_ptr<PixController> _pix;
    // The callback reads this at the time of the call, so a change reaches the existing controller
    // without building it again. Empty means that no profile is known.
    std::optional<qint64> _profileId;

    BackendDouble& backend() { return _api->backend(); }
    PreferencesStore& store() { return _api->store(); }

    // Kept apart from init so that a case can build a second controller, as a new start of the
    // program would.
    void make() {
        _pix = std::make_unique<PixController>(*_repository, [this] { return _profileId; });
    }
    // Loads and waits for the server read to be answered.
    void loadAndSettle() {
        _pix->loadForCurrentRestaurant();
        QVERIFY(_api->settle());
    }

private Q_SLOTS:
    void init() {
        _api = std::make_unique<ApiFixture>();
        QVERIFY(_api->ready());
        _repository = std::make_unique<PixConfigRepository>(_api->client(), store());
        // The cases write their stored values under "restaurant_12_", which has to match this id.
        _profileId = 12;
        make();
    }
    // Settling comes first, because a load returns before its server read is answered and that
    // answer still needs the controller.
    void cleanup() {
        QVERIFY(_api->settle());
        _pix.reset();
        _repository.reset();
        _api.reset();
    }

    void firstStartWithNothing() {
        _profileId.reset();
        // An empty key counts as no settings at all: the defaults stay and no restaurant is noted
        // as the last one.
        backend().respond("GET", configPath, ScriptedResponse::json(200, Json{{"pix_chave", ""}}));
        loadAndSettle();
        QCOMPARE(_pix->chavePix(), QString());
        QCOMPARE(_pix->tipoChave(), PixKeyType::evp);
        QCOMPARE(_pix->cidadeRecebedor(), QStringLiteral("Brasil"));
        QVERIFY(!_pix->configurado());
        QVERIFY(!store().contains(QStringLiteral("pix_last_restaurant_id")));

        backend().respond("GET", configPath,
                          ScriptedResponse::json(200, serverConfig("a@b.com", "email")));
        _api->restartClient();  // past the client's settings cache
        // The repository was built from the client before the restart, so it is made anew, and the
        // controller after it.
        _repository = std::make_unique<PixConfigRepository>(_api->client(), store());
        make();
        loadAndSettle();
        QVERIFY(_pix->configurado());
        // The read is stored under restaurant 0, the one in use.
        QCOMPARE(store().getString(QStringLiteral("restaurant_0_pix_chave")),
                 std::optional<QString>(QStringLiteral("a@b.com")));
        // The 0 used when no profile is known is also noted as the last restaurant.
        QCOMPARE(store().getInt(QStringLiteral("pix_last_restaurant_id")),
                 std::optional<qint64>(0));
    }

    // A number outside the known kinds goes to the nearest end of the range: 7 is past the last
    // and gives evp, -1 is before the first and gives cpf. A number inside, such as 3, is taken as
    // it is.
    void storedKindIsClamped_data() {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<PixKeyType>("kind");
        QTest::newRow("7 reads as evp") << qint64(7) << PixKeyType::evp;
        QTest::newRow("-1 reads as cpf") << qint64(-1) << PixKeyType::cpf;
        QTest::newRow("3 is telefone") << qint64(3) << PixKeyType::telefone;
    }
    void storedKindIsClamped() {
        QFETCH(qint64, stored);
        QFETCH(PixKeyType, kind);
        store().setInt(QStringLiteral("restaurant_12_pix_tipo"), stored);
        // The server read fails here, so the kind can only come from the store.
        backend().respond("GET", configPath, ScriptedResponse::json(500, Json::object()));
        loadAndSettle();
        QCOMPARE(_pix->tipoChave(), kind);
    }

    void serverReadsOverStoredOnes_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<PixKeyType>("kind");
        QTest::newRow("server key wins") << QByteArray(R"({"pix_chave":"123","pix_tipo":"cpf"})")
                                         << QStringLiteral("123") << PixKeyType::cpf;
        // Kinds are matched by exact case. "EMAIL" is not recognised and falls back to evp, while
        // the key itself is still taken.
        QTest::newRow("upper-case kind is a random key")
            << QByteArray(R"({"pix_chave":"x@y.z","pix_tipo":"EMAIL"})") << QStringLiteral("x@y.z")
            << PixKeyType::evp;
        // The answer is taken as a whole or not at all: with the key empty, its "cpf" is ignored
        // too and the stored telefone stays.
        QTest::newRow("empty key keeps the local one")
            << QByteArray(R"({"pix_chave":"","pix_tipo":"cpf"})") << QStringLiteral("local-key")
            << PixKeyType::telefone;
        QTest::newRow("null key keeps the local one")
            << QByteArray(R"({"pix_chave":null})") << QStringLiteral("local-key")
            << PixKeyType::telefone;
        QTest::newRow("a list keeps the local one")
            << QByteArray(R"([1])") << QStringLiteral("local-key") << PixKeyType::telefone;
    }
    void serverReadsOverStoredOnes() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, chave);
        QFETCH(PixKeyType, kind);
        store().setString(QStringLiteral("restaurant_12_pix_chave"), QStringLiteral("local-key"));
        // Stores telefone, a kind that none of the answers name, so the result shows which side it
        // came from.
        store().setInt(QStringLiteral("restaurant_12_pix_tipo"), 3);
        backend().respond("GET", configPath,
                          ScriptedResponse::text(200, answer, "application/json"));
        loadAndSettle();
        QCOMPARE(_pix->chavePix(), chave);
        QCOMPARE(_pix->tipoChave(), kind);
        // The store has to agree with the screen: a key from the server is written over the local
        // one, and an unusable answer leaves the local one there.
        QCOMPARE(store().getString(QStringLiteral("restaurant_12_pix_chave")),
                 std::optional<QString>(chave));
    }

    void restaurantChangeSwitchesValues() {
        store().setString(QStringLiteral("restaurant_12_pix_chave"), QStringLiteral("doze"));
        store().setString(QStringLiteral("restaurant_13_pix_chave"), QStringLiteral("treze"));
        // With the server refusing, both loads show stored values alone, so the second key can
        // only come from the other restaurant's entries.
        backend().respond("GET", configPath, ScriptedResponse::json(500, Json::object()));
        loadAndSettle();
        QCOMPARE(_pix->chavePix(), QStringLiteral("doze"));
        _profileId = 13;
        loadAndSettle();
        QCOMPARE(_pix->chavePix(), QStringLiteral("treze"));
    }

    void saveTrimsAndStores() {
        backend().respond("POST", configPath, ScriptedResponse::json(201, Json::object()));
        // The arguments are key, city, name and kind. Each text is trimmed, and a city of blanks
        // becomes "Brasil" in the request as well as in the store.
        StartedTask<std::optional<QString>> save(
            _pix->salvar(QStringLiteral("  chave  "), QStringLiteral("   "), QStringLiteral(" Zé "),
                         PixKeyType::email));
        QVERIFY(save.wait());
        // An empty result means that the save went through; 201 is accepted.
        QCOMPARE(save.result(), std::nullopt);
        QCOMPARE(backend().requestsTo(configPath).first().json(), (Json{{"pix_chave", "chave"},
                                                                        {"pix_tipo", "email"},
                                                                        {"pix_nome", "Zé"},
                                                                        {"pix_cidade", "Brasil"}}));
        QVERIFY(_pix->configurado());
        QCOMPARE(store().getString(QStringLiteral("restaurant_12_pix_cidade")),
                 std::optional<QString>(QStringLiteral("Brasil")));
        // The kind goes to the server as the text "email" but into the store as the number 2.
        QCOMPARE(store().getInt(QStringLiteral("restaurant_12_pix_tipo")),
                 std::optional<qint64>(2));
        QCOMPARE(store().getInt(QStringLiteral("pix_last_restaurant_id")),
                 std::optional<qint64>(12));
    }

    void refusedSaveRollsBack_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("server message")
            << 422 << QByteArray(R"({"errors":[{"code":"pix","message":"Chave inválida"}]})")
            << QStringLiteral("Chave inválida");
        // The client gives the reason phrase as the text of an answer without a message.
        QTest::newRow("no message")
            << 500 << QByteArray("") << QStringLiteral("Internal Server Error");
    }
    void refusedSaveRollsBack() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Only the key is stored beforehand, so the rollback has to deal with a value to put back
        // and with others that were not there.
        store().setString(QStringLiteral("restaurant_12_pix_chave"), QStringLiteral("antiga"));
        backend().respond("GET", configPath, ScriptedResponse::json(500, Json::object()));
        // Loads the old key into the controller, as this is the state a refused save returns to.
        loadAndSettle();
        backend().respond("POST", configPath,
                          ScriptedResponse::text(status, body, "application/json"));
        QStringList seen;
        // Declared after the list it writes to, so it is destroyed first and no signal can reach a
        // list that is gone.
        QObject watcher;  // disconnects with the case
        connect(_pix.get(), &PixController::changed, &watcher,
                [&] { seen.append(_pix->chavePix()); });
        StartedTask<std::optional<QString>> save(_pix->salvar(
            QStringLiteral("nova"), QStringLiteral("Recife"), QString(), PixKeyType::cpf));
        QVERIFY(save.wait());
        QCOMPARE(save.result(), std::optional<QString>(message));
        QCOMPARE(_pix->chavePix(), QStringLiteral("antiga"));
        // No kind was stored, so it returns to the default evp instead of keeping the cpf of the
        // refused save.
        QCOMPARE(_pix->tipoChave(), PixKeyType::evp);
        QCOMPARE(store().getString(QStringLiteral("restaurant_12_pix_chave")),
                 std::optional<QString>(QStringLiteral("antiga")));
        // A value that was absent before the save is absent again after it, not left behind as
        // "Recife" or as an empty entry.
        QVERIFY(!store().contains(QStringLiteral("restaurant_12_pix_cidade")));
        // The screens were shown the new key while the request ran, then the old one again.
        QVERIFY(EventLoop::waitUntil([&] { return !seen.isEmpty() && seen.last() == "antiga"; }));
        QVERIFY(seen.contains(QStringLiteral("nova")));
    }

    void unreachableServerOnSave() {
        // Nothing answers any more, so there is no status or body to take a message from and the
        // save gives the client's fixed network text.
        backend().close();
        StartedTask<std::optional<QString>> save(
            _pix->salvar(QStringLiteral("nova"), QString(), QString(), PixKeyType::cpf));
        QVERIFY(save.wait());
        QCOMPARE(save.result(), std::optional<QString>(Response::networkFailureText));
        // Nothing was stored or loaded before, so the rollback ends at an empty key.
        QCOMPARE(_pix->chavePix(), QString());
    }
};

}  // namespace PixControllerTest

QTEST_GUILESS_MAIN(PixControllerTest::TestPixController)
#include "tst_pix_controller.moc"
