/*
 * Plays the print queue of the back end: jobs that devices poll, claim and report on, requests to
 * print on this device, pairing codes and the print report. Everything lives under "print_queue"
 * in the double's state, so a test can add jobs there or read back the commands received. A job
 * goes from pending to claimed to done or failed, and each route that handles jobs first stamps
 * the new ones with a time. The report joins a fixed history with the jobs now in the queue.
 */
#include <QDate>
#include <QDateTime>

#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

namespace {

// Each prefix serves twice, to register the route and to find the id that follows it in the path,
// so the closing slash has to stay.
const QString jobsPrefix = QStringLiteral("/api/v1/vendor/print-jobs/");
const QString targetsPrefix = QStringLiteral("/api/v1/vendor/print-targets/");

// No job waits at the start: a program run against the double prints only what a test or a
// person puts in the queue. One account asks to print here; the report shows yesterday's jobs
// and three of today's, one of a kind the gateway screen has no name for.
Json todaysReport() {
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // Every row gets the same device and a null error message, the failed one included. Date and
    // time are joined with a "T", the form dateNewJobs also writes, so the report can filter both
    // alike.
    const auto row = [&today](int id, const char* time, const char* type, const char* status,
                              const char* creator) {
        return Json{{"id", id},
                    {"created_at", today + "T" + time},
                    {"job_type", type},
                    {"status", status},
                    {"creator_name", creator},
                    {"device_name", "Caixa"},
                    {"error_message", nullptr}};
    };
    return Json::array({row(43, "09:05:00", "order", "done", "Maria"),
                        row(44, "11:32:00", "caixa_fechamento", "failed", "João"),
                        row(45, "12:47:00", "etiqueta", "claimed", "Maria")});
}

// Built once, when the fixtures are installed: the dates are fixed at that moment and do not move
// if the program runs past midnight.
Json initialQueue() {
    const std::string yesterday =
        QDate::currentDate().addDays(-1).toString(Qt::ISODate).toStdString();
    // The lists are made with Json::array, so that an empty one is still an array and not null,
    // and one with a single entry is not read as something else.
    Json queue = Json{
        {"jobs", Json::array()},
        {"pending_targets", Json::array({Json{{"id", 7},
                                              {"requester_name", "Lanchonete do Bairro"},
                                              {"target_device_uuid", ""},
                                              {"target_device_name", nullptr},
                                              {"status", "pending"}}})},
        {"connected_targets", Json::array()},
        {"report",
         Json::array({Json{{"id", 41},
                           {"created_at", yesterday + "T12:10:00"},
                           {"job_type", "order"},
                           {"status", "done"},
                           {"creator_name", "Maria"},
                           {"device_name", "Caixa"},
                           {"error_message", nullptr}},
                      Json{{"id", 42},
                           {"created_at", yesterday + "T12:40:00"},
                           {"job_type", "table_order"},
                           {"status", "failed"},
                           {"creator_name", "Maria"},
                           {"device_name", "Caixa"},
                           {"error_message", "Falha ao imprimir (ver log do dispositivo)."}}})},
        {"bodies", Json::array()},
        {"next_code", 482913},
    };
    // Today's rows go after yesterday's, which keeps the history oldest first. The order matters
    // to the report's limit, which keeps the first rows that match.
    for (const Json& row : todaysReport()) queue["report"].push_back(row);
    return queue;
}

// Gives the live entry, not a copy, so changes through it stay. A pointer to an element of one of
// its lists is good only until that list grows or is replaced.
Json& queue(BackendDouble& backend) {
    return backend.state()["print_queue"];
}

// A job put in the queue carries the moment it came, on the double's clock from its start; one
// put in from outside (a test's) takes it when the double first sees it.
void dateNewJobs(BackendDouble& backend, const QDateTime& started) {
    // Worked out once, and only if some job needs it, so jobs first seen in the same pass share
    // one time. With a start at 10:00:00 and 90000 ms elapsed, they get 10:01:30.
    std::string now;
    for (Json& job : queue(backend)["jobs"]) {
        // A time already there is kept, which also makes it harmless to call this on every
        // request.
        if (job.contains("created_at")) continue;
        if (now.empty())
            now = started.addMSecs(backend.elapsedMs())
                      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                      .toStdString();
        job["created_at"] = now;
    }
}

// A job as the report lists it: the device it printed on is the one that claimed it.
Json reportRow(const Json& job) {
    // A job that nobody has claimed has no "claimed_by", and its row then carries a null device
    // name.
    const Json device = job.value("claimed_by", Json());
    return Json{{"id", job.value("id", Json())},
                {"created_at", job.value("created_at", Json())},
                {"job_type", job.value("job_type", Json("order"))},
                {"status", job.value("status", Json("pending"))},
                {"creator_name", job.value("creator_name", Json(""))},
                {"device_name", device.is_string() ? device : Json()},
                {"error_message", job.value("error_message", Json())}};
}

// Every command's body, in the order they came.
void keepBody(BackendDouble& backend, const RecordedRequest& request) {
    queue(backend)["bodies"].push_back(
        Json{{"path", request.path.toStdString()}, {"body", request.json()}});
}

ScriptedResponse listAnswer(const Json& list) {
    return ScriptedResponse::json(200, Json{{"data", list}});
}

// A job is granted to the first device that claims it; later claims are told no, but for the
// holder's own claim asked again, which is granted again.
ScriptedResponse jobCommand(BackendDouble& backend, const RecordedRequest& request) {
    // Kept before anything is checked, so that refused commands are on record too.
    keepBody(backend, request);
    const qint64 id = fixture::pathIdAfter(request.path, jobsPrefix);
    Json* job = fixture::entryWithId(queue(backend)["jobs"], id);
    if (!job) return fixture::refused(404, "print_job", "Job não encontrado.");
    const Json body = request.json();
    if (request.path.endsWith(QLatin1String("/claim"))) {
        const Json device = fixture::textField(body, "device_uuid");
        // Has to come before the test for "pending", which would turn the holder away. If A claims
        // a job, A asking again gets true and B gets false.
        if ((*job)["status"] == "claimed" && job->value("claimed_by", Json()) == device)
            return ScriptedResponse::json(200, {{"claimed", true}});
        // A refused claim is a normal answer with status 200, so the device has to read "claimed".
        // Finished jobs end up here as well: one that is done or failed cannot be claimed again.
        if ((*job)["status"] != "pending") return ScriptedResponse::json(200, {{"claimed", false}});
        (*job)["status"] = "claimed";
        (*job)["claimed_by"] = fixture::textField(body, "device_uuid");
        return ScriptedResponse::json(200, {{"claimed", true}});
    }
    if (request.path.endsWith(QLatin1String("/result"))) {
        // A result that does not say "success" counts as failed. "claimed_by" is left in place, so
        // the report can still name the device afterwards.
        const bool success = body.is_object() && body.value("success", false) == true;
        (*job)["status"] = success ? "done" : "failed";
        (*job)["error_code"] = body.value("error_code", Json());
        (*job)["error_message"] = body.value("error_message", Json());
        return ScriptedResponse::json(200, {{"message", "ok"}});
    }
    return fixture::refused(404, "print_job", "Operação desconhecida.");
}

// The jobs a device is offered: those no device holds, and those it claimed itself and never
// reported. A device that lost its claim's answer, or was closed between the claim and the print,
// would otherwise never see the job again, and no other device may take it.
Json waitingFor(BackendDouble& backend, const std::string& device) {
    Json waiting = Json::array();
    for (const Json& job : queue(backend)["jobs"]) {
        const std::string status = job.value("status", std::string("pending"));
        // Without a device name only pending jobs are offered, never a claimed one, even if its
        // holder is recorded as an empty text. After A claims a job, A's next poll still lists it
        // and B's does not; once a result is in, neither sees it.
        const bool ownClaim = status == "claimed" && !device.empty() &&
                              job.value("claimed_by", Json()) == Json(device);
        if (status == "pending" || ownClaim) waiting.push_back(job);
    }
    return waiting;
}

ScriptedResponse targetCommand(BackendDouble& backend, const RecordedRequest& request) {
    keepBody(backend, request);
    const qint64 id = fixture::pathIdAfter(request.path, targetsPrefix);
    Json& pending = queue(backend)["pending_targets"];
    Json& connected = queue(backend)["connected_targets"];
    Json* asked = fixture::entryWithId(pending, id);
    Json* linked = fixture::entryWithId(connected, id);
    // A target is known if it is in either list; which of the two it is in decides below what may
    // be done with it.
    if (!asked && !linked) return fixture::refused(404, "print_target", "Vínculo não encontrado.");
    // Builds a new list and assigns it over the old one, so pointers to the old entries, such as
    // asked and linked, must not be used after a call.
    const auto without = [id](Json& list) {
        Json kept = Json::array();
        for (const Json& entry : list)
            if (entry.value("id", -1) != id) kept.push_back(entry);
        list = kept;
    };
    // Only a request still waiting can be accepted. Accepting a target that is already connected
    // falls through to the 422 at the end.
    if (request.path.endsWith(QLatin1String("/accept")) && asked) {
        // Copied before without(pending) runs, because asked points into the list which that call
        // replaces.
        Json link = *asked;
        link["status"] = "accepted";
        without(pending);
        connected.push_back(link);
        return ScriptedResponse::json(200, {{"message", "Vínculo aceito"}});
    }
    // Clears both lists, so the same command turns down a waiting request and ends a link accepted
    // earlier.
    if (request.path.endsWith(QLatin1String("/reject"))) {
        without(pending);
        without(connected);
        return ScriptedResponse::json(200, {{"message", "Vínculo removido"}});
    }
    return fixture::refused(422, "print_target", "Operação inválida.");
}

}  // namespace

void installPrintQueueFixtures(BackendDouble& backend, const QDateTime& started) {
    Json& state = backend.state();
    // A queue that is already in the state is left as it is, so one put there before the install
    // is not overwritten by the defaults.
    if (!state.contains("print_queue")) state["print_queue"] = initialQueue();

    // The handlers hold the double by reference, so it has to outlive them; started is copied into
    // those that date jobs.
    backend.on("GET", QStringLiteral("/api/v1/vendor/print-jobs/pending"),
               [&backend, started](const RecordedRequest& request) {
                   dateNewJobs(backend, started);
                   const Json waiting = waitingFor(
                       backend, fixture::queryParameter(request, "device_uuid").toStdString());
                   return listAnswer(waiting);
               });
    backend.onPrefix("POST", jobsPrefix, [&backend, started](const RecordedRequest& request) {
        dateNewJobs(backend, started);
        return jobCommand(backend, request);
    });
    backend.on("GET", QStringLiteral("/api/v1/vendor/print-targets/pending-for-device"),
               [&backend](const RecordedRequest&) {
                   return listAnswer(queue(backend)["pending_targets"]);
               });
    backend.on("GET", QStringLiteral("/api/v1/vendor/print-targets/connected-to-device"),
               [&backend](const RecordedRequest&) {
                   return listAnswer(queue(backend)["connected_targets"]);
               });
    backend.onPrefix("POST", targetsPrefix, [&backend](const RecordedRequest& request) {
        return targetCommand(backend, request);
    });
    backend.on("POST", QStringLiteral("/api/v1/vendor/device-sessions/pairing-code"),
               [&backend](const RecordedRequest& request) {
                   keepBody(backend, request);
                   Json& next = queue(backend)["next_code"];
                   const qint64 code = next.get<qint64>();
                   // The stored number keeps growing and only the answer is cut to at most six
                   // digits: the first code is 482913 and the next 490832.
                   next = code + 7919;
                   return ScriptedResponse::json(200, {{"code", std::to_string(code % 1000000)}});
               });
    backend.on("GET", QStringLiteral("/api/v1/vendor/print-jobs-report"),
               [&backend, started](const RecordedRequest& request) {
                   // Must run before the rows are built: an undated job would give a row with a
                   // null "created_at", and reading that as text below would throw.
                   dateNewJobs(backend, started);
                   const QString from = fixture::queryParameter(request, "date_from");
                   const QString to = fixture::queryParameter(request, "date_to");
                   bool limited = false;
                   // If the parameter is missing or is no number, limited stays false and all
                   // matching rows are returned.
                   const int limit = fixture::queryParameter(request, "limit").toInt(&limited);
                   // The report's history, then every job the queue has held.
                   Json all = queue(backend)["report"];
                   // The variable all is a copy of the history, so adding the queue's jobs does
                   // not store them in it, and the next report does not list them twice.
                   for (const Json& job : queue(backend)["jobs"]) all.push_back(reportRow(job));
                   Json rows = Json::array();
                   for (const Json& row : all) {
                       const QString day =
                           QString::fromStdString(row.value("created_at", "")).left(10);
                       // Days are compared as text, which works because year, month and day stand
                       // in that order with fixed widths. Both ends are included, and an empty
                       // bound leaves its side open.
                       if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to)) continue;
                       // Counts only rows that passed the date filter. On the day of the install,
                       // asking for today alone with a limit of 2 skips 41 and 42 and returns 43
                       // and 44.
                       if (limited && int(rows.size()) >= limit) break;
                       rows.push_back(row);
                   }
                   return ScriptedResponse::json(200, Json{{"jobs", rows}});
               });
}
