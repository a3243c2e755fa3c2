#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

// A closed table writes one service-fee record per waiter and one commission per employee; the
// double keeps each under state["table_closing"] with the id it gave.
void installTablePaymentFixtures(BackendDouble& backend) {
    for (const char* kind : {"service-fees", "commissions"}) {
        const QString path = QStringLiteral("/api/v1/vendor/") + QString::fromLatin1(kind);
        backend.on("POST", path, [&backend, kind](const RecordedRequest& request) {
            Json record = request.json();
            if (!record.is_object()) return fixture::refused(422, "body", "Registro inválido");
            Json& kept = backend.state()["table_closing"][kind];
            record["id"] = fixture::nextIdIn(kept);
            fixture::rememberReceived(backend, "table_closing", kind, record);
            return ScriptedResponse::json(201,
                                          Json{{"message", "Registro salvo"}, {"data", record}});
        });
    }
}
