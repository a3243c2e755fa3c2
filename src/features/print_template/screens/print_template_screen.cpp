/*
 * Builds the template editor page: an app bar with the save button above a scrolled list of two
 * groups of cards. rebuild() throws the list away and makes it again when the controller signals
 * changed, when a card is opened or closed, and when the window crosses the side-by-side width.
 * Since the widgets don't outlast a rebuild, the open cards, paper widths and tabs are kept in
 * maps by model key. Saving, test prints and the question whether there are unsaved changes go
 * through the controller.
 */
#include "features/print_template/screens/print_template_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/print_template/controllers/print_template_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// Icon labels are made here too, but their callers then set the icon font, which replaces the size
// and weight chosen here.
QLabel* templateText(const QString& words, const char* role, int pixelSize, bool bold,
                     QWidget* parent) {
    auto* l = new QLabel(words, parent);
    l->setProperty("themeRole", QLatin1String(role));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// A label that cuts its one line with an ellipsis at whatever width it is given.
class TemplateElidedLabel final : public QLabel {
public:
    // Ignored keeps the text's length out of the layout: otherwise a long text would claim its
    // full width and a shortened one would ask for less. The text is set from _full because full
    // has been moved from by then.
    TemplateElidedLabel(QString full, QWidget* parent) : QLabel(parent), _full(std::move(full)) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(_full);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cuts from the full text and not from the text on show, so the words come back when the
        // label grows wider.
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

}  // namespace

PrintTemplateScreen::PrintTemplateScreen(PrintTemplateScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("printTemplateScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Qt paints a style sheet background on a QWidget subclass such as this one when this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    auto* save = new QPushButton(MaterialIcons::save + QStringLiteral("  Salvar"));
    save->setObjectName(QStringLiteral("printTemplateSave"));
    save->setProperty("themeRole", QStringLiteral("primaryButton"));
    save->setCursor(Qt::PointingHandCursor);
    connect(save, &QPushButton::clicked, this, [this] {
        if (_deps.templates)
            runDetached(_deps.templates->save(), QStringLiteral("print template save"));
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarWidget(
        QStringLiteral("Modelo de Impressão"), true,
        [this] { runDetached(leave(), QStringLiteral("print template leave")); }, save, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("printTemplateList"));
    // Has to exist before the connection and the first rebuild() below, which clears and fills it.
    _list = new QVBoxLayout(body);
    _list->setContentsMargins(16, 16, 16, 24);
    _list->setSpacing(10);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    if (_deps.templates)
        connect(_deps.templates, &Controller::changed, this, [this] { rebuild(); });
    rebuild();
}

PrintTemplateScreen::~PrintTemplateScreen() = default;

// Closing a card forgets its paper width and tab, while rebuilds for other reasons keep them.
// modelKey may refer to a string held by the handler of the clicked button, whose card the rebuild
// removes, so it is not used after rebuild().
void PrintTemplateScreen::setExpanded(const QString& modelKey, bool expanded) {
    _expanded.insert(modelKey, expanded);
    if (!expanded) {
        // A panel made again starts on 58 mm and on its first tab.
        _columns.remove(modelKey);
        _tabs.remove(modelKey);
    }
    rebuild();
}

// Needs a name and a valid time; if either is missing, the text says that no change is recorded.
// The C locale keeps digits and separators the same on each system: Bruno on 19 June 2025 at 20:15
// gives "Alterado por Bruno em 19/06/2025 às 20:15".
QString PrintTemplateScreen::autoria(const PrintTemplateConfig& model) {
    if (!model.autorNome || model.autorNome->isEmpty() || !model.alteradoEm ||
        !model.alteradoEm->isValid())
        return QStringLiteral("Sem alteração registrada");
    const QDateTime& at = *model.alteradoEm;
    return QStringLiteral("Alterado por ") + *model.autorNome + QStringLiteral(" em ") +
           QLocale::c().toString(at, QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") +
           QLocale::c().toString(at, QStringLiteral("HH:mm"));
}

QCoro::Task<> PrintTemplateScreen::leave() {
    if (_deps.templates && _deps.templates->dirty()) {
        // The screen may be destroyed while the question is open. The QPointer lives in the
        // coroutine and turns null in that case, and the coroutine then ends without navigating.
        QPointer<PrintTemplateScreen> self(this);
        const bool discard = co_await confirmDiscardChanges();
        if (!self || !discard) co_return;
    }
    Navigation::back();
}

void PrintTemplateScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Measures the window and not this widget, as rebuild() does; a width equal to the limit still
    // counts as narrow. Rebuilding just when the answer changes spares the cards from being remade
    // at each step of a resize.
    const bool wide = window()->width() > sideBySideAbove;
    if (wide != _wide) {
        _wide = wide;
        rebuild();
    }
}

void PrintTemplateScreen::rebuild() {
    // Worked out again here because the constructor calls this before a resize event has arrived.
    // Once the screen sits in its real window, resizeEvent() corrects the value if needed.
    _wide = window()->width() > sideBySideAbove;
    clearLayout(_list);
    // Leaves the page empty without a controller. The card methods below rely on this check and
    // use _deps.templates directly.
    if (!_deps.templates) return;
    // Asked anew on each rebuild; a missing function counts as no tables in use.
    const bool tables = _deps.tablesInUse && _deps.tablesInUse();
    _list->addWidget(groupHeading(MaterialIcons::restaurant, QStringLiteral("Comanda"),
                                  QStringLiteral("Sai nos pontos de impressão (cozinha, bar)"),
                                  QStringLiteral("Vale para todo o restaurante: o ajuste de um "
                                                 "usuário passa a valer para todos.")));
    for (const PrintTemplateConfig& model :
         _deps.templates->doGrupo(PrintTemplateGroup::comanda, tables))
        _list->addWidget(cardFor(model));
    _list->addSpacing(14);
    _list->addWidget(groupHeading(MaterialIcons::receiptLong, QStringLiteral("Conferência"),
                                  QStringLiteral("Sai na impressora padrão"),
                                  QStringLiteral("É sua: cada usuário tem a própria, porque cada "
                                                 "um imprime na sua impressora.")));
    for (const PrintTemplateConfig& model :
         _deps.templates->doGrupo(PrintTemplateGroup::conferencia, tables))
        _list->addWidget(cardFor(model));
    // Takes up the spare height, so that a short list stays at the top.
    _list->addStretch(1);
}

QWidget* PrintTemplateScreen::groupHeading(const QString& icon, const QString& title,
                                           const QString& subtitle, const QString& note) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("templateGroupHeading"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    QLabel* glyph = templateText(icon, "accentIcon", 20, false, box);
    glyph->setFont(AppFonts::iconFont(20));
    row->addWidget(glyph);
    row->addWidget(templateText(title, "bodyText", 16, true, box));
    auto* sub = new TemplateElidedLabel(QStringLiteral("· ") + subtitle, box);
    sub->setProperty("themeRole", QStringLiteral("hint"));
    // With its Ignored width the subtitle gets what the icon and title leave over and is cut first
    // when space runs short.
    row->addWidget(sub, 1);
    column->addLayout(row);
    QLabel* remark = templateText(note, "hint", 12, false, box);
    remark->setWordWrap(true);
    column->addWidget(remark);
    return box;
}

// Makes the card from the model as it stands; nothing in it is updated later, so a change shows
// after the next rebuild(). The handlers copy model.key because model is just borrowed for the
// call.
QWidget* PrintTemplateScreen::cardFor(const PrintTemplateConfig& model) {
    const bool expanded = isExpanded(model.key);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("templateCard_") + model.key);
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    if (expanded) {
        // The selector names this card's object name, so the border does not spread to the widgets
        // inside, as a bare border rule would. It has to match the name set above, and the key
        // must be usable in a style sheet selector.
        card->setStyleSheet(
            QStringLiteral("#templateCard_%1 { border: 1.5px solid palette(highlight); "
                           "}")
                .arg(model.key));
    }
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QLabel* icon = templateText(model.icon, "accentIcon", 22, false, card);
    icon->setFont(AppFonts::iconFont(22));
    icon->setFixedSize(42, 42);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(
        QStringLiteral("background-color: rgba(127,127,127,30); border-radius: 10px;"));
    row->addWidget(icon, 0, Qt::AlignTop);
    // A button with a layout of labels on it, so that the whole text block opens and closes the
    // card, as the arrow does.
    auto* texts = new QPushButton(card);
    texts->setObjectName(QStringLiteral("templateCardTexts"));
    texts->setProperty("themeRole", QStringLiteral("sheetEntry"));
    texts->setCursor(Qt::PointingHandCursor);
    auto* lines = new QVBoxLayout(texts);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(templateText(model.title, "bodyText", 15, true, texts));
    QLabel* description = templateText(model.description, "hint", 12, false, texts);
    description->setWordWrap(true);
    lines->addWidget(description);
    // Shown as enabled over total: 7 of 12 sections switched on reads "7/12 seções ativas".
    int enabled = 0;
    for (const PrintSectionDef& s : model.sections) enabled += s.enabled ? 1 : 0;
    QLabel* count =
        templateText(QString::number(enabled) + QLatin1Char('/') +
                         QString::number(model.sections.size()) + QStringLiteral(" seções ativas"),
                     "primaryText", 12, false, texts);
    count->setObjectName(QStringLiteral("templateSectionCount"));
    lines->addWidget(count);
    // Authorship is shown for the group whose settings apply to the whole restaurant; in the other
    // group each user has their own.
    if (model.group == PrintTemplateGroup::comanda) {
        auto* authorRow = new QHBoxLayout;
        authorRow->setSpacing(4);
        QLabel* clock = templateText(MaterialIcons::history, "hint", 13, false, texts);
        clock->setFont(AppFonts::iconFont(13));
        authorRow->addWidget(clock);
        auto* author = new TemplateElidedLabel(autoria(model), texts);
        author->setObjectName(QStringLiteral("templateAuthorship"));
        author->setProperty("themeRole", QStringLiteral("hint"));
        authorRow->addWidget(author, 1);
        lines->addLayout(authorRow);
    }
    // Lets presses on the words reach the button beneath. It has to come after the last label is
    // added, since it treats the labels present at this moment.
    for (QLabel* l : texts->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button takes its size hint from its own text and icon, not from a layout placed on
    // it, so without this the lines could be squeezed together.
    texts->setMinimumHeight(lines->sizeHint().height());
    connect(texts, &QPushButton::clicked, this,
            [this, key = model.key] { setExpanded(key, !isExpanded(key)); });
    row->addWidget(texts, 1);

    QWidget* test = testButtonFor(model, card);
    row->addWidget(test, 0, Qt::AlignTop);
    auto* arrow = new QToolButton(card);
    arrow->setObjectName(QStringLiteral("templateExpand"));
    arrow->setText(expanded ? MaterialIcons::expandLess : MaterialIcons::expandMore);
    arrow->setFont(AppFonts::iconFont(24));
    arrow->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(arrow, &QToolButton::clicked, this,
            [this, key = model.key] { setExpanded(key, !isExpanded(key)); });
    row->addWidget(arrow, 0, Qt::AlignTop);
    column->addLayout(row);
    // The editor is built for open cards alone; closed ones carry no section list or preview.
    if (expanded) {
        auto* divider = new QFrame(card);
        divider->setProperty("themeRole", QStringLiteral("divider"));
        divider->setFixedHeight(1);
        column->addWidget(divider);
        column->addWidget(editorFor(model));
    }
    return card;
}

// While the controller reports this template as the one being tested, the button is disabled and
// shows a spinner; the buttons of other templates stay enabled. It returns to its normal look when
// the screen is rebuilt after the test.
QWidget* PrintTemplateScreen::testButtonFor(const PrintTemplateConfig& model, QWidget* card) {
    const bool testing = _deps.templates->testingKey() == model.key;
    auto* test = new QPushButton(card);
    test->setObjectName(QStringLiteral("templateTest"));
    test->setProperty("themeRole", QStringLiteral("outlinedButton"));
    test->setToolTip(QStringLiteral("Imprimir uma cópia de teste"));
    test->setEnabled(!testing);
    auto* testRow = new QHBoxLayout(test);
    testRow->setContentsMargins(8, 2, 8, 2);
    if (testing) {
        auto* spin = new CircularProgressWidget(test);
        spin->setFixedSize(14, 14);
        testRow->addWidget(spin);
    } else {
        QLabel* printer = templateText(MaterialIcons::print, "accentIcon", 16, false, test);
        printer->setFont(AppFonts::iconFont(16));
        testRow->addWidget(printer);
    }
    QLabel* testLabel =
        templateText(testing ? QStringLiteral("Imprimindo...") : QStringLiteral("Testar"),
                     "primaryText", 13, false, test);
    testLabel->setObjectName(QStringLiteral("templateTestText"));
    testRow->addWidget(testLabel);
    // As with the card's text button, the contents sit in a layout that the button's own size hint
    // ignores.
    test->setMinimumSize(testRow->sizeHint());
    connect(test, &QPushButton::clicked, this, [this, key = model.key] {
        runDetached(_deps.templates->testTemplate(key), QStringLiteral("print template test"));
    });
    return test;
}
