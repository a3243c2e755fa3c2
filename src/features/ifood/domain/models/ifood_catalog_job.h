#pragma once

#include <QString>

#include <optional>

#include "util/json.h"

// What the menu card asks of the back end's catalogue job on iFood.
enum class IfoodCatalogAction { publish, takeOffSale, resync, rebuild };

// One poll of a catalogue job: still running (also for an answer that is not a 200 object),
// finished with its summary when it sent one, or failed with its description.
struct IfoodJobState final {
    enum class Kind { running, finished, failed };

    Kind kind = Kind::running;
    std::optional<Json> resumo;
    QString erro;

    static IfoodJobState fromAnswer(int statusCode, const Json& body);
};

namespace IfoodCatalog {

// The job's number of a start answer: only a 202 with an object whose "job_id" is an integer
// starts a job.
std::optional<qint64> jobIdOf(int statusCode, const Json& body);
// The text the progress dialog shows while the job runs.
QString progressText(IfoodCatalogAction action);
// The message of a finished job, its counts read from the summary (0 when missing).
QString finishedMessage(IfoodCatalogAction action, const std::optional<Json>& resumo);

}  // namespace IfoodCatalog
