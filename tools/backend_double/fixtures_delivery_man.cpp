/*
 * Answers the delivery-man routes from one list of courier records kept in the shared state of the
 * backend double. The list is built on first use, so reads, commands and the assignment can come
 * in whatever order and see each other's changes. A command first looks the courier up or checks
 * the form, answers 403 or 404 when that fails, and writes to the stored record only after its
 * checks. The assignment also needs an order already present in that state, since none is created
 * here.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include "support/backend_double.h"
#include "util/json.h"

// The restaurant's own delivery men: thirty couriers with their records and reviews, the ones
// free for an order (the online couriers that may work), and the commands: store and update
// (multipart), status, delete and the assignment, which the orders of the double then carry.
namespace {

constexpr int courierRecordCount = 30;

// courierRecord repeats the array sizes as its moduli (20 first names, 10 last names, 3 identity
// types), so an entry removed here without changing the modulus there would be read past the end.
const char* const courierFirstNames[] = {
    "Rui",  "Paula", "João", "Marcos", "Ana",   "Bruno", "Carla",  "Diego", "Elisa",  "Fábio",
    "Gabi", "Hugo",  "Íris", "Jorge",  "Karen", "Lucas", "Márcia", "Nilo",  "Otávio", "Priscila"};
const char* const courierLastNames[] = {"Alves", "Nunes",   "Souza", "Lima",    "Costa",
                                        "Rocha", "Pereira", "Dias",  "Moreira", "Barros"};
const char* const courierIdentityTypes[] = {"passport", "driving_license", "nid"};

// Every field follows from the index, so each run yields the same couriers. For i = 7 the id is 8,
// the phone +5511987654008, status true and active 1; i = 6 gives status false, because 6 % 7 is
// 6. Names repeat after 20, since 20 * 3 is a multiple of 10: couriers 1 and 21 are both Rui Alves
// and are told apart by id, phone and e-mail. status is a boolean but active a number, and
// freeCourierList reads them as such.
Json courierRecord(int i) {
    const int id = i + 1;
    const std::string phone = "+55119" + std::to_string(87654000 + id);
    return {{"id", id},
            {"f_name", courierFirstNames[i % 20]},
            {"l_name", courierLastNames[(i * 3) % 10]},
            {"phone", phone},
            {"email", "entregador" + std::to_string(id) + "@exemplo.com.br"},
            {"identity_number", std::to_string(30000000 + id * 7919)},
            {"identity_type", courierIdentityTypes[i % 3]},
            {"identity_image", Json::array({"doc_" + std::to_string(id) + "_frente.png",
                                            "doc_" + std::to_string(id) + "_verso.png"})},
            {"image", "entregador_" + std::to_string(id) + ".png"},
            {"status", i % 7 != 6},
            {"active", i % 3 == 0 ? 0 : 1},
            {"earning", 0},
            {"type", "restaurant_wise"},
            {"orders_count", 12 + (i * 37) % 240},
            {"avg_rating", i % 4 == 0 ? Json(4) : Json(3.5 + (i % 15) / 10.0)},
            {"rating_count", (i * 13) % 90},
            {"cash_in_hands", i % 5 == 0 ? Json(0) : Json(25.5 * (i % 9))},
            {"current_orders", i % 4}};
}

// Seeds the list only while the key is missing, so edits survive later calls, and a list emptied
// by deletes stays empty. The reference points into the state; adding or erasing a record can
// invalidate pointers to its entries, so look a courier up again after either.
Json& courierRecords(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("delivery_man_records")) {
        Json list = Json::array();
        for (int i = 0; i < courierRecordCount; ++i) list.push_back(courierRecord(i));
        state["delivery_man_records"] = std::move(list);
    }
    return state["delivery_man_records"];
}

// A record as the list answers it: without what only the double keeps.
Json listedCourier(Json record) {
    // Erasing an absent key does nothing, so a record without a password passes too. The record
    // came in by value, so the stored one keeps the current_orders that the assignment counts up.
    record.erase("current_orders");
    record.erase("password");
    return record;
}

std::string courierFullName(const Json& record) {
    return fixture::textField(record, "f_name") + " " + fixture::textField(record, "l_name");
}

// Online couriers that may work, as the assignment list names them.
Json freeCourierList(BackendDouble& backend) {
    Json out = Json::array();
    for (const Json& r : courierRecords(backend)) {
        // Both flags must be on. Of the thirty seeded couriers 20 have active 1, and two of those,
        // ids 14 and 21, are switched off, which leaves 18.
        if (r.value("status", false) != true || r.value("active", 0) != 1) continue;
        const qint64 id = r.value("id", qint64(0));
        // The distance is derived from the id, so it is the same on every call: id 8 gives 1 + 8 %
        // 6 = 3 and 8 % 10 = 8, hence "3.8 km".
        out.push_back(
            {{"id", id},
             {"name", courierFullName(r)},
             {"image", r.value("image", Json())},
             {"current_orders", r.value("current_orders", 0)},
             {"lat", "-23.5880"},
             {"lng", "-46.6330"},
             {"location", "Vila Mariana"},
             {"distance", std::to_string(1 + id % 6) + "." + std::to_string(id % 10) + " km"}});
    }
    return out;
}

// Reviews are computed from the id on each call and not stored, so couriers added later get them
// as well.
Json courierReviews(qint64 id) {
    static const char* const comments[] = {"Chegou rápido e educado.", "Pedido bem embalado.",
                                           "Demorou um pouco, mas tudo certo.",
                                           "Muito atencioso, recomendo!"};
    static const char* const customers[] = {"Mariana Prado", "Caio Mendes", "Helena Vieira"};
    Json out = Json::array();
    // Ids divisible by 4 have no reviews, which covers the empty case; the others have 2 to 6, for
    // instance 2 for id 5 and 3 for id 6. Staying below 100 keeps id * 100 + k unique across
    // couriers.
    const int count = static_cast<int>(id % 4 == 0 ? 0 : 2 + id % 5);
    for (int k = 0; k < count; ++k) {
        const std::string name = customers[(id + k) % 3];
        // Each name above needs a space: without one, find returns npos, npos + 1 wraps to 0, and
        // the whole name would land in both fields.
        const auto space = name.find(' ');
        out.push_back(
            {{"id", id * 100 + k},
             {"comment", comments[(id + k) % 4]},
             {"rating", 3 + (id + k) % 3},
             {"order_id", 100000 + id * 10 + k},
             {"created_at", "2026-12-0" + std::to_string(1 + k % 9) + "T19:30:00.000000Z"},
             {"customer",
              {{"id", 500 + k},
               {"f_name", name.substr(0, space)},
               {"l_name", name.substr(space + 1)},
               {"image", nullptr}}}});
    }
    return out;
}

// Fills a courier from the multipart form the program sends; a refusal when a required field is
// missing or the e-mail is another courier's.
std::optional<ScriptedResponse> applyCourierForm(BackendDouble& backend,
                                                 const RecordedRequest& request, Json& record,
                                                 bool isNew) {
    // The first empty field in this order is the one named in the refusal. A password is demanded
    // on an update too, but it is not copied into the record below.
    for (const char* key :
         {"f_name", "l_name", "email", "password", "phone", "identity_type", "identity_number"})
        if (request.formField(QString::fromLatin1(key)).isEmpty())
            return fixture::refused(403, key, "Preencha todos os campos obrigatórios.");
    const std::string email = request.formField(QStringLiteral("email")).toStdString();
    // The record's own id is skipped, so an update may keep its e-mail. The caller must therefore
    // have set the id before this call, also for a new courier. The comparison is exact, upper and
    // lower case included.
    for (const Json& other : courierRecords(backend))
        if (other.value("email", Json()) == Json(email) &&
            other.value("id", Json()) != record.value("id", Json()))
            return fixture::refused(403, "email", "Este e-mail já está em uso.");
    const QList<RecordedPart> photo = request.partsNamed(QStringLiteral("image"));
    // Only a new courier must bring a photo; an update without one keeps the image name it had.
    if (isNew && (photo.isEmpty() || !photo.first().isFile))
        return fixture::refused(403, "image", "A foto do entregador é obrigatória.");
    // Writing starts only here, after the last refusal, so a refused form leaves the record as it
    // was passed in.
    for (const char* key :
         {"f_name", "l_name", "email", "phone", "identity_type", "identity_number"})
        record[key] = request.formField(QString::fromLatin1(key)).toStdString();
    if (!photo.isEmpty() && photo.first().isFile)
        record["image"] = photo.first().fileName.toStdString();
    const QList<RecordedPart> documents = request.partsNamed(QStringLiteral("identity_image[]"));
    // Documents sent replace the whole list and are not appended; sending none keeps the names
    // already there.
    if (!documents.isEmpty()) {
        Json names = Json::array();
        for (const RecordedPart& part : documents) names.push_back(part.fileName.toStdString());
        record["identity_image"] = std::move(names);
    }
    return std::nullopt;
}

// A missing or non-numeric id becomes -1. Seeded ids start at 1, so the lookup then fails and the
// route answers its usual 404.
qint64 courierQueryId(const RecordedRequest& r) {
    bool ok = false;
    const qint64 id = fixture::queryParameter(r, "delivery_man_id").toLongLong(&ok);
    return ok ? id : -1;
}

void installCourierReads(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/delivery-man/list", [&backend](const RecordedRequest&) {
        Json out = Json::array();
        for (const Json& r : courierRecords(backend)) out.push_back(listedCourier(r));
        return ScriptedResponse::json(200, out);
    });
    backend.on("GET", "/api/v1/vendor/delivery-man/preview", [&backend](const RecordedRequest& r) {
        const Json* man = fixture::entryWithId(courierRecords(backend), courierQueryId(r));
        if (!man) return fixture::refused(404, "delivery_man", "Entregador não encontrado.");
        Json body = listedCourier(*man);
        // Added to the copy made by listedCourier, so the reviews never reach the stored record.
        body["reviews"] = courierReviews(courierQueryId(r));
        return ScriptedResponse::json(200, body);
    });
    backend.on("GET", "/api/v1/vendor/delivery-man/get-delivery-man-list",
               [&backend](const RecordedRequest&) {
                   return ScriptedResponse::json(200, freeCourierList(backend));
               });
}

void installCourierCommands(BackendDouble& backend) {
    // This GET changes state. The courier is looked up before the value is checked, so an unknown
    // id gets 404 even with an invalid status. The value is stored as a boolean because
    // freeCourierList reads it as one, and a number there would not convert.
    backend.on("GET", "/api/v1/vendor/delivery-man/status", [&backend](const RecordedRequest& r) {
        Json* man = fixture::entryWithId(courierRecords(backend), courierQueryId(r));
        const QString status = fixture::queryParameter(r, "status");
        if (!man) return fixture::refused(404, "delivery_man", "Entregador não encontrado.");
        if (status != QLatin1String("0") && status != QLatin1String("1"))
            return fixture::refused(403, "status", "Situação inválida.");
        (*man)["status"] = status == QLatin1String("1");
        return ScriptedResponse::json(200, {{"message", "Situação do entregador atualizada"}});
    });
    backend.on("POST", "/api/v1/vendor/delivery-man/delete", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const Json id = body.is_object() ? body.value("delivery_man_id", Json()) : Json();
        Json& list = courierRecords(backend);
        for (auto it = list.begin(); it != list.end(); ++it) {
            // The id must be a JSON integer: 5 matches, "5" ends in the 404. The type test also
            // keeps a missing id, which is null, from matching a record that has none.
            if (id.is_number_integer() && it->value("id", Json()) == id) {
                // erase invalidates the iterator, so the handler has to return without going on
                // with the loop.
                list.erase(it);
                return ScriptedResponse::json(200, {{"message", "Entregador excluído"}});
            }
        }
        return fixture::refused(404, "delivery_man", "Entregador não encontrado.");
    });
    backend.on("POST", "/api/v1/vendor/delivery-man/store", [&backend](const RecordedRequest& r) {
        // A seeded record serves as the template for the keys, and its values are cleared so that
        // nothing of courier 1 leaks into the new one. The assignments below and the form then
        // fill every key again.
        Json record = courierRecord(0);
        for (auto& [key, value] : record.items()) value = nullptr;
        record["id"] = fixture::nextIdIn(courierRecords(backend));
        record["status"] = true;
        // With active 0 the new courier shows in the full list but not among the free ones; the
        // status command does not change this field.
        record["active"] = 0;
        record["earning"] = 0;
        record["type"] = "restaurant_wise";
        record["orders_count"] = 0;
        record["avg_rating"] = 0;
        record["rating_count"] = 0;
        record["cash_in_hands"] = 0;
        record["current_orders"] = 0;
        record["identity_image"] = Json::array();
        // The record joins the list only after the form is accepted, so a refusal adds nothing.
        if (auto refusal = applyCourierForm(backend, r, record, true)) return *refusal;
        courierRecords(backend).push_back(std::move(record));
        return ScriptedResponse::json(200, {{"message", "Entregador adicionado"}});
    });
    backend.onPrefix(
        "POST", "/api/v1/vendor/delivery-man/update/", [&backend](const RecordedRequest& r) {
            const QString prefix = QStringLiteral("/api/v1/vendor/delivery-man/update/");
            Json* man =
                fixture::entryWithId(courierRecords(backend), fixture::pathIdAfter(r.path, prefix));
            if (!man) return fixture::refused(404, "delivery_man", "Entregador não encontrado.");
            // The form is applied to a copy that replaces the record on success. The pointer stays
            // valid meanwhile, because applyCourierForm only reads the list.
            Json edited = *man;
            if (auto refusal = applyCourierForm(backend, r, edited, false)) return *refusal;
            *man = std::move(edited);
            return ScriptedResponse::json(200, {{"message", "Entregador atualizado"}});
        });
}

}  // namespace

void installDeliveryManFixtures(BackendDouble& backend) {
    installCourierReads(backend);
    installCourierCommands(backend);

    // Courier and order are both checked before anything is written, so a refusal changes neither.
    // A switched-off courier gets the same 404 as an unknown one.
    backend.on(
        "GET", "/api/v1/vendor/delivery-man/assign-deliveryman",
        [&backend](const RecordedRequest& r) {
            const qint64 orderId = fixture::queryParameter(r, "order_id").toLongLong();
            const Json* man = fixture::entryWithId(courierRecords(backend), courierQueryId(r));
            if (!man || man->value("status", false) != true)
                return fixture::refused(404, "delivery_man", "Entregador não encontrado.");
            Json& state = backend.state();
            // The test for the key comes first because indexing a missing one would create a null
            // "orders" entry in the state.
            Json* order =
                state.contains("orders") ? fixture::entryWithId(state["orders"], orderId) : nullptr;
            if (!order) return fixture::refused(404, "order", "Pedido não encontrado.");
            (*order)["delivery_man"] = {
                {"id", man->value("id", Json())},         {"f_name", man->value("f_name", Json())},
                {"l_name", man->value("l_name", Json())}, {"phone", man->value("phone", Json())},
                {"email", man->value("email", Json())},   {"image", man->value("image", Json())}};
            // Looked up again because the first pointer is const. The order above holds a copy of
            // the courier's fields, so later edits to the courier do not reach it, while this
            // count shows up in the next free-courier list.
            Json* record = fixture::entryWithId(courierRecords(backend), courierQueryId(r));
            (*record)["current_orders"] = record->value("current_orders", 0) + 1;
            return ScriptedResponse::json(200, {{"message", "Entregador atribuído"}});
        });
}
