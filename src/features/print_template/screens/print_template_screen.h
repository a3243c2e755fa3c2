#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/print_template/domain/models/print_template_model.h"

class PrintTemplateController;
class QVBoxLayout;

// What the template editor works with, built in its routes.
struct PrintTemplateScreenDeps final {
    PrintTemplateController* templates = nullptr;
    // Whether the restaurant uses tables now; false when the floor cannot be asked.
    std::function<bool()> tablesInUse;
};

// The editor of the print template models: the two groups of cards, each card opening on its
// section list and its preview. It holds no copy of the models: every edit goes to the controller
// at once, and the list is drawn again from the controller at each notice.
class PrintTemplateScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintTemplateScreen)

public:
    explicit PrintTemplateScreen(PrintTemplateScreenDeps deps, QWidget* parent = nullptr);
    ~PrintTemplateScreen() override;

    bool isExpanded(const QString& modelKey) const { return _expanded.value(modelKey, false); }
    void setExpanded(const QString& modelKey, bool expanded);
    // "Sem alteração registrada", or who changed the model and when.
    static QString autoria(const PrintTemplateConfig& model);
    // Above this window width the section list and the preview stand side by side.
    static constexpr int sideBySideAbove = 720;

    // The back arrow: asks first while the controller holds unsaved edits.
    QCoro::Task<> leave();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* groupHeading(const QString& icon, const QString& title, const QString& subtitle,
                          const QString& note);
    QWidget* cardFor(const PrintTemplateConfig& model);
    QWidget* testButtonFor(const PrintTemplateConfig& model, QWidget* card);
    QWidget* editorFor(const PrintTemplateConfig& model);
    QWidget* sectionEditor(const PrintTemplateConfig& model);

    PrintTemplateScreenDeps _deps;
    QHash<QString, bool> _expanded;
    // The paper and the tab each open card shows, kept while it stays open.
    QHash<QString, int> _columns;
    QHash<QString, int> _tabs;
    QVBoxLayout* _list = nullptr;
    bool _wide = false;
};
