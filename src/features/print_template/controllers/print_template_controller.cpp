/*
 * Holds one in-memory list of print models that each merge, edit and test print works on. Start-up
 * fills it with the defaults, lays the stored copy over them, then either sends a pending copy or
 * fetches the server's. Edits go through markEdited, which records the model's key so that later
 * merges skip it; save writes locally first, clears those keys and only then talks to the server.
 * The stored pending flag ties the two sides together: while it is set, refreshFromServer leaves
 * the local copy alone.
 */
#include "features/print_template/controllers/print_template_controller.h"

#include <QTimeZone>

#include "features/print_template/domain/repositories/print_template_repository_interface.h"
#include "features/print_template/domain/services/print_template_service_interface.h"
#include "features/print_template/helpers/print_template_map.h"
#include "features/print_template/helpers/template_mock_text.h"
#include "features/printer/domain/models/printer_connection_type.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PrintTemplateControllerParts {

// Absent text, text that does not parse and JSON that is not an object all give none, so callers
// can index the result by key. The text "[1]" parses, yet still gives none.
std::optional<Json> decodedMap(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    std::optional<Json> map = json::parse(json::toStd(*text));
    if (!map || !map->is_object()) return std::nullopt;
    return map;
}

// An absent or null name gives none. An object or array is kept as its JSON text instead of being
// refused, so an odd value does not stop the merge.
std::optional<QString> authorOf(const Json& entry) {
    const auto it = entry.find("autor_nome");
    if (it == entry.end() || it->is_null()) return std::nullopt;
    if (it->is_structured()) return json::toText(*it);
    return json::scalarText(*it);
}

// Absent, null, empty and unparsable times all give none. A valid one is converted to local time:
// 12:00Z becomes 09:00 on a PC at UTC-3.
std::optional<QDateTime> changedAtOf(const Json& entry) {
    const auto it = entry.find("alterado_em");
    if (it == entry.end() || it->is_null()) return std::nullopt;
    const QString text = it->is_string() ? json::toQString(*it) : json::scalarText(*it);
    if (text.isEmpty()) return std::nullopt;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) return std::nullopt;
    return moment.toLocalTime();
}

void showSnackbarNotice(const QString& title, const QString& message) {
    // The notice needs a window to sit on; without one the operation completes unannounced.
    if (Navigation::depth() == 0) return;
    AppSnackbarRequest request;
    request.durationMs = 3000;
    showAppSnackbar(title, message, request);
}

}  // namespace PrintTemplateControllerParts

using namespace PrintTemplateControllerParts;

// An empty notice falls back to the snackbar, so _notice can be called without a check. The test
// printer's functions may stay empty; testTemplate checks each before use. The service and the
// store are held by reference and must outlive the controller.
PrintTemplateController::PrintTemplateController(PrintTemplateServiceInterface& service,
                                                 PrintTemplateRepositoryInterface& store,
                                                 Notice notice, TestPrinter testPrinter,
                                                 QObject* parent)
    : Controller(parent),
      _service(service),
      _store(store),
      _notice(notice ? std::move(notice) : Notice(showSnackbarNotice)),
      _testPrinter(std::move(testPrinter)) {}

// The defaults must be in place before the load starts: a merge only changes models it finds by
// key and never adds one.
void PrintTemplateController::onInit() {
    _configs = PrintTemplateConfig::defaults();
    notify();
    runDetached(_loadSaved(), QStringLiteral("modelos de impressão salvos"));
}

// The caller gets a list of its own, so a later edit does not change a result already handed out.
std::optional<QList<PrintSectionDef>> PrintTemplateController::sectionsFor(
    const QString& modelKey) const {
    for (const PrintTemplateConfig& model : _configs) {
        if (model.key == modelKey) return model.sections;
    }
    return std::nullopt;
}

// With the default list and no tables in use, the comanda group gives two of its three models and
// the conferencia group four of its five.
QList<PrintTemplateConfig> PrintTemplateController::doGrupo(PrintTemplateGroup group,
                                                            bool tablesInUse) const {
    QList<PrintTemplateConfig> out;
    for (const PrintTemplateConfig& model : _configs) {
        if (model.group == group && (tablesInUse || !model.onlyWithTables)) out.append(model);
    }
    return out;
}

bool PrintTemplateController::podeEditar(const PrintTemplateConfig&) const {
    return true;
}

// The key is taken by value because the coroutine still runs after the caller's string may be
// gone. An unknown key ends it silently, while a missing printer is announced.
QCoro::Task<> PrintTemplateController::testTemplate(QString modelKey) {
    if (_testingKey) co_return;
    const PrintTemplateConfig* model = modelFor(modelKey);
    if (!model) co_return;
    const std::optional<QString> paper =
        _testPrinter.defaultPrinterPaper ? _testPrinter.defaultPrinterPaper() : std::nullopt;
    if (!paper || !_testPrinter.sendRawText) {
        _avisa(QStringLiteral("Impressora"), QStringLiteral("Nenhuma impressora padrão configurada."));
        co_return;
    }
    // The text is built before the first suspension, so the model pointer is not used afterwards
    // and edits made during the send do not reach this print.
    const QString text =
        TemplateMockText::_buildMockText(*model, printColumnsForPaper(*paper));
    // Set before the send suspends, so a second call meanwhile returns at its first line.
    _testingKey = modelKey;
    notify();
    try {
        co_await _testPrinter.sendRawText(text);
    } catch (...) {
        // The key must be cleared on failure too; left set, it would make each later test print
        // return at once.
        _testingKey.reset();
        notify();
        throw;
    }
    _testingKey.reset();
    notify();
}

// --- loading and merging

QCoro::Task<> PrintTemplateController::_loadSaved() {
    bool pending = false;
    std::optional<Json> map;
    try {
        pending = _store.storedPending();
        map = decodedMap(_store.storedConfigs());
        // The legacy copy counts only when no current one is stored. Stored text that cannot be
        // decoded does not bring the legacy models back.
        if (!map && !_store.storedConfigs()) {
            if (std::optional<Json> legacy = decodedMap(_store.storedLegacyConfigs()))
                map = PrintTemplateMap::convertLegacy(*legacy);
        }
        if (map) _aplicaMapa(*map);
    } catch (const std::exception& e) {
        AppLogger::instance().log(LogCategory::print, QStringLiteral("Modelos salvos ilegíveis"),
                                  QString::fromUtf8(e.what()), LogLevel::warning);
    }
    // An unsent local copy goes up before anything is fetched, since the server's would be older.
    // If the send fails, the flag stays set and the next start tries again.
    if (pending && map) {
        if (co_await _syncToServer(*map)) _marcarPendente(false);
        co_return;
    }
    co_await refreshFromServer();
}

// Accepts both layouts: a map with neither group key is taken as legacy and converted first.
// Unknown model keys and entries that are not objects are skipped, so the rest still merges.
// Listeners are notified once, after the last model.
void PrintTemplateController::_aplicaMapa(const Json& input) {
    if (!input.is_object()) return;
    const bool legacy = !input.contains("comanda") && !input.contains("conferencia");
    const Json map = legacy ? PrintTemplateMap::convertLegacy(input) : input;
    for (const char* groupName : {"comanda", "conferencia"}) {
        const auto group = map.find(groupName);
        if (group == map.end() || !group->is_object()) continue;
        for (auto it = group->begin(); it != group->end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            PrintTemplateConfig* model = modelFor(key);
            if (!model || !it.value().is_object()) continue;
            // An edit not saved yet wins over any copy: the user would lose it otherwise.
            if (_edited.contains(key)) continue;
            const auto sections = it.value().find("sections");
            if (sections != it.value().end()) PrintTemplateMap::applySections(*model, *sections);
            // Author and time are overwritten even when the entry lacks them, so a model does not
            // keep those of an earlier copy.
            if (model->group == PrintTemplateGroup::comanda) {
                model->autorNome = authorOf(it.value());
                model->alteradoEm = changedAtOf(it.value());
            }
        }
    }
    notify();
}

// Takes the full map by value and swaps the entry of each edited model for the stored one. If only
// "comanda_mesa" has unsaved edits, its entry comes from the store and the others stay as merged.
Json PrintTemplateController::withoutUnsavedEdits(Json map) const {
    // The local copy is what was last saved: a model with unsaved edits keeps its stored entry
    // (or none, and the defaults return at the next start), not the edits.
    if (_edited.isEmpty()) return map;
    const std::optional<Json> stored = decodedMap(_store.storedConfigs());
    for (const PrintTemplateConfig& model : _configs) {
        if (!_edited.contains(model.key)) continue;
        const char* group = model.group == PrintTemplateGroup::comanda ? "comanda" : "conferencia";
        const std::string key = json::toStd(model.key);
        // Points into `stored`, which lives until the return. The contains checks come first
        // because indexing a const Json by a missing key is not allowed.
        const Json* kept = nullptr;
        if (stored && stored->contains(group) && (*stored)[group].is_object() &&
            (*stored)[group].contains(key))
            kept = &(*stored)[group][key];
        if (kept) {
            map[group][key] = *kept;
        } else {
            map[group].erase(key);
        }
    }
    return map;
}

Json PrintTemplateController::_paraMapa() const {
    return PrintTemplateMap::fromModels(_configs);
}

QCoro::Task<> PrintTemplateController::refreshFromServer() {
    try {
        // With a copy still to be sent, the server's answer would overwrite newer local models, so
        // nothing is fetched.
        if (_store.storedPending()) co_return;
        const std::optional<Json> answer = co_await _service.getConfigs();
        if (!answer) co_return;
        _aplicaMapa(*answer);
        // Stored only after the merge, and built from the models instead of the raw answer, so the
        // local copy is in the current layout even when the server answered in the legacy one.
        _store.storeConfigs(json::toText(withoutUnsavedEdits(_paraMapa())));
    } catch (const std::exception& e) {
        AppLogger::instance().log(LogCategory::print,
                                  QStringLiteral("Modelos do servidor não aplicados"),
                                  QString::fromUtf8(e.what()), LogLevel::warning);
    }
}

// An exception counts as a refused save, so callers have a single failure case and keep the
// pending flag.
QCoro::Task<bool> PrintTemplateController::_syncToServer(Json map) {
    try {
        co_return co_await _service.saveConfigs(std::move(map));
    } catch (const std::exception&) {
        co_return false;
    }
}

void PrintTemplateController::_marcarPendente(bool pending) {
    try {
        _store.storePending(pending);
    } catch (const std::exception&) {
        // The flag is a help for the next start; the save itself is done.
    }
}

// A notice that fails must not break the save or test print that raised it.
void PrintTemplateController::_avisa(const QString& title, const QString& message) {
    try {
        _notice(title, message);
    } catch (const std::exception&) {
    }
}

// The local write decides success: if it fails, the edits stay marked as unsaved and nothing is
// sent. A failed send still leaves the models saved here, with the pending flag set.
QCoro::Task<> PrintTemplateController::save() {
    Json map;
    try {
        map = _paraMapa();
        if (!_store.storeConfigs(json::toText(map))) throw std::runtime_error("store not written");
    } catch (const std::exception&) {
        _avisa(QStringLiteral("Erro"), QStringLiteral("Não foi possível salvar as configurações."));
        co_return;
    }
    // Cleared before the send suspends, so an edit made while it runs counts as new and survives
    // the refresh that follows.
    _dirty = false;
    _edited.clear();
    notify();
    const bool ok = co_await _syncToServer(std::move(map));
    // Must come before the refresh, which returns at once while the stored flag is set.
    _marcarPendente(!ok);
    if (ok) {
        co_await refreshFromServer();
        _avisa(QStringLiteral("Salvo"),
               QStringLiteral("Modelos de impressão atualizados com sucesso."));
    } else {
        _avisa(QStringLiteral("Salvo só neste computador"),
               QStringLiteral("Sem conexão com o servidor. Vale aqui e sobe sozinho depois — em "
                              "outros aparelhos, o formato antigo continua até lá."));
    }
}

// --- edits

PrintTemplateConfig* PrintTemplateController::modelFor(const QString& modelKey) {
    for (PrintTemplateConfig& model : _configs) {
        if (model.key == modelKey) return &model;
    }
    return nullptr;
}

void PrintTemplateController::markEdited(const QString& modelKey) {
    _dirty = true;
    _edited.insert(modelKey);
    notify();
}

// An unknown model or section changes nothing and marks nothing. The change runs before
// markEdited, so listeners are notified once the new value is in place.
void PrintTemplateController::_mutate(const QString& modelKey, const QString& sectionKey,
                                      const std::function<void(PrintSectionDef&)>& change) {
    PrintTemplateConfig* model = modelFor(modelKey);
    if (!model || !podeEditar(*model)) return;
    for (PrintSectionDef& section : model->sections) {
        if (section.key != sectionKey) continue;
        change(section);
        markEdited(modelKey);
        return;
    }
}

void PrintTemplateController::toggleSection(const QString& modelKey, const QString& sectionKey) {
    _mutate(modelKey, sectionKey, [](PrintSectionDef& s) { s.enabled = !s.enabled; });
}

void PrintTemplateController::cycleSectionSize(const QString& modelKey,
                                               const QString& sectionKey) {
    _mutate(modelKey, sectionKey, [](PrintSectionDef& s) {
        // Levels go 1, 2, 3 and back to 1. Adding 3 keeps a negative level in range: -1 leaves
        // remainder 2 and becomes 3, while 0 becomes 1.
        const int remainder = ((s.sizeLevel % 3) + 3) % 3;
        s.sizeLevel = remainder + 1;
    });
}

void PrintTemplateController::reorderSections(const QString& modelKey, int oldIndex,
                                              int newIndex) {
    PrintTemplateConfig* model = modelFor(modelKey);
    if (!model || !podeEditar(*model)) return;
    const qsizetype count = model->sections.size();
    if (oldIndex < 0 || oldIndex >= count) return;
    // The drop position counts places before the section was lifted out.
    const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
    if (target < 0 || target >= count) return;
    model->sections.move(oldIndex, target);
    markEdited(modelKey);
}
