#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/print_template/domain/models/print_template_model.h"
#include "util/json_fwd.h"

class PrintTemplateRepositoryInterface;
class PrintTemplateServiceInterface;

// The eight print template models for the life of the process: loaded from this PC, merged with
// the server's copy, edited in memory by the editor, saved here and to the server (a send that
// failed is remembered and sent at the next start), and read live by the print routing.
class PrintTemplateController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintTemplateController)

public:
    // Shows a notice (title, message); the default one is the snackbar while a window is up.
    using Notice = std::function<void(const QString&, const QString&)>;

    // The default printer as the test print reaches it.
    struct TestPrinter {
        // The default printer's paper size; none without a default printer.
        std::function<std::optional<QString>()> defaultPrinterPaper;
        // A ready text sent once to the default printer, without the logo.
        std::function<QCoro::Task<bool>(QString)> sendRawText;
    };

    PrintTemplateController(PrintTemplateServiceInterface& service,
                            PrintTemplateRepositoryInterface& store, Notice notice = {},
                            TestPrinter testPrinter = {}, QObject* parent = nullptr);

    // The defaults at once, then the stored models (not awaited).
    void onInit();

    const QList<PrintTemplateConfig>& configs() const { return _configs; }
    bool dirty() const { return _dirty; }
    const std::optional<QString>& testingKey() const { return _testingKey; }
    // Whether this model carries edits not saved yet.
    bool hasUnsavedEdits(const QString& modelKey) const { return _edited.contains(modelKey); }

    // The live section list of a model; none when no model has that key.
    std::optional<QList<PrintSectionDef>> sectionsFor(const QString& modelKey) const;
    // The models of a group in list order; those that need tables only with tablesInUse.
    QList<PrintTemplateConfig> doGrupo(PrintTemplateGroup group, bool tablesInUse) const;

    QCoro::Task<> refreshFromServer();
    QCoro::Task<> save();

    void toggleSection(const QString& modelKey, const QString& sectionKey);
    void cycleSectionSize(const QString& modelKey, const QString& sectionKey);
    void reorderSections(const QString& modelKey, int oldIndex, int newIndex);

    // Every model may be edited by everyone here; the editor and the edits ask all the same.
    bool podeEditar(const PrintTemplateConfig& model) const;

    // Prints the model's sample, as it stands in memory, on the default printer; one test print
    // at a time for all models. A send that throws passes the error on.
    QCoro::Task<> testTemplate(QString modelKey);

private:
    QCoro::Task<> _loadSaved();
    // Merges a map into the models; models with unsaved edits are left as they are. Throws when
    // an entry cannot be read.
    void _aplicaMapa(const Json& map);
    Json _paraMapa() const;
    Json withoutUnsavedEdits(Json map) const;
    QCoro::Task<bool> _syncToServer(Json map);
    void _marcarPendente(bool pending);
    void _avisa(const QString& title, const QString& message);
    PrintTemplateConfig* modelFor(const QString& modelKey);
    void _mutate(const QString& modelKey, const QString& sectionKey,
                 const std::function<void(PrintSectionDef&)>& change);
    void markEdited(const QString& modelKey);

    PrintTemplateServiceInterface& _service;
    PrintTemplateRepositoryInterface& _store;
    Notice _notice;
    TestPrinter _testPrinter;
    QList<PrintTemplateConfig> _configs;
    bool _dirty = false;
    // The models an edit touched since the last save: a merge from the server leaves them alone.
    QSet<QString> _edited;
    std::optional<QString> _testingKey;
};
