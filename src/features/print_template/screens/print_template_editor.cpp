/*
 * Builds the body of an opened template card: the list of sections and the paper preview, side by
 * side in a wide window and behind two tabs in a narrow one. The widgets are made anew on each
 * rebuild of the screen, so the chosen paper width and tab are kept in the screen's _columns and
 * _tabs, by model key, and read back here. Section edits go to the controller, whose changed
 * signal makes the screen rebuild.
 */
#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "features/print_template/controllers/print_template_controller.h"
#include "features/print_template/screens/print_template_screen.h"
#include "features/print_template/widgets/section_reorder_list.h"
#include "features/print_template/widgets/thermal_preview.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// Height in pixels of the whole area when side by side, and of the stack below the tab bar
// otherwise.
constexpr int editorHeight = 420;

}  // namespace

QWidget* PrintTemplateScreen::editorFor(const PrintTemplateConfig& model) {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("templateEditor"));
    auto* preview = new ThermalPreviewPanel(model, area);
    preview->setColumns(_columns.value(model.key, 32));
    // Records a paper choice so that the next rebuild can restore it; the handler itself redraws
    // nothing. This relies on the panel having a child named paperSelector whose child widgets are
    // buttons with a columns property, read once here.
    for (QObject* button :
         preview->findChild<QWidget*>(QStringLiteral("paperSelector"))->children()) {
        if (auto* b = qobject_cast<QWidget*>(button)) {
            const int columns = b->property("columns").toInt();
            connect(static_cast<QAbstractButton*>(b), &QAbstractButton::clicked, this,
                    [this, key = model.key, columns] { _columns.insert(key, columns); });
        }
    }
    // Made with the screen as parent; adding it to one of the layouts below moves it under area,
    // so it goes away together with the card.
    QWidget* sections = sectionEditor(model);
    if (_wide) {
        area->setProperty("layoutMode", QStringLiteral("sideBySide"));
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 8, 0, 0);
        row->addWidget(sections, 5);
        auto* divider = new QFrame(area);
        divider->setProperty("themeRole", QStringLiteral("divider"));
        divider->setFixedWidth(1);
        row->addWidget(divider);
        row->addWidget(preview, 4);
        area->setFixedHeight(editorHeight);
        return area;
    }
    area->setProperty("layoutMode", QStringLiteral("tabs"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 8, 0, 0);
    auto* tabs = new QTabBar(area);
    tabs->setObjectName(QStringLiteral("templateEditorTabs"));
    tabs->addTab(QStringLiteral("Seções"));
    tabs->addTab(QStringLiteral("Prévia"));
    tabs->setExpanding(true);
    column->addWidget(tabs);
    auto* stack = new QWidget(area);
    auto* stackLayout = new QVBoxLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    stackLayout->addWidget(sections);
    stackLayout->addWidget(preview);
    stack->setFixedHeight(editorHeight);
    column->addWidget(stack);
    const int tab = _tabs.value(model.key, 0);
    // Set before the signal is connected, so restoring the tab does not run the handler. That is
    // why the two visibilities are set by hand right after.
    tabs->setCurrentIndex(tab);
    sections->setVisible(tab == 0);
    preview->setVisible(tab == 1);
    // The raw pointers hold because the tab bar and both pages sit under area, and the connection
    // ends with the tab bar. key is a copy, since model is just borrowed for this call.
    connect(tabs, &QTabBar::currentChanged, this,
            [this, key = model.key, sections, preview](int index) {
                _tabs.insert(key, index);
                sections->setVisible(index == 0);
                preview->setVisible(index == 1);
            });
    return area;
}

// Uses _deps.templates without a check: rebuild() returns before it makes cards when there is no
// controller. podeEditar() chooses the hint text and whether the list is faded.
QWidget* PrintTemplateScreen::sectionEditor(const PrintTemplateConfig& model) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("sectionEditor"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(6);
    const bool editable = _deps.templates->podeEditar(model);
    auto* hintRow = new QHBoxLayout;
    auto* arrows = new QLabel(MaterialIcons::swapVert, box);
    arrows->setFont(AppFonts::iconFont(16));
    arrows->setProperty("themeRole", QStringLiteral("hint"));
    hintRow->addWidget(arrows);
    auto* hint =
        new QLabel(editable ? QStringLiteral("Arraste para reordenar  •  toque no tamanho para "
                                             "alterar")
                            : QStringLiteral("Somente leitura: esta configuração é de quem "
                                             "imprime"),
                   box);
    hint->setObjectName(QStringLiteral("sectionHint"));
    hint->setProperty("themeRole", QStringLiteral("hint"));
    hint->setWordWrap(true);
    hintRow->addWidget(hint, 1);
    column->addLayout(hintRow);
    PrintTemplateController* templates = _deps.templates;
    const QString key = model.key;
    // The action asks the controller for the key standing at the row's index now.
    auto keyAt = [templates, key](int index) -> QString {
        const auto sections = templates->sectionsFor(key);
        if (!sections || index < 0 || index >= sections->size()) return {};
        return sections->at(index).key;
    };
    SectionListActions actions;
    actions.toggle = [templates, key, keyAt](int index) {
        templates->toggleSection(key, keyAt(index));
    };
    actions.cycleSize = [templates, key, keyAt](int index) {
        templates->cycleSectionSize(key, keyAt(index));
    };
    // Both positions are passed on as the list reports them, so the list and the controller have
    // to mean the same by drop.
    actions.reorder = [templates, key](int from, int drop) {
        templates->reorderSections(key, from, drop);
    };
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto* list = new SectionReorderList(model.sections, std::move(actions));
    auto* scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    // The effect changes the look alone. The scroll area stays enabled, so a long list can still
    // be scrolled.
    if (!editable) {
        auto* faded = new QGraphicsOpacityEffect(scroll);
        faded->setOpacity(0.6);
        scroll->setGraphicsEffect(faded);
    }
    column->addWidget(scroll, 1);
    return box;
}
