/*
 * Builds the category name dialog in code and ties its widgets to a CategoryNameDialogModel, which
 * supplies the texts and judges the answer. Typed text is capitalised and handed to the model;
 * when the controller signals a change, the suggestion chips are rebuilt from its list. Picking a
 * chip goes through the model and fills the field without counting as typing. The ways out meet in
 * closeWith, with a result when the model accepts the name and an empty QVariant on cancel.
 */
#include "features/category/screens/category_name_dialog_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_name_dialog_model.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "util/debounce_timer.h"
#include "util/messages.h"

namespace {

constexpr int nameDialogChipGap = 5;

// First letter of each sentence in capitals, as the field is typed.
QString nameDialogSentenceCase(const QString& text) {
    // Each character is replaced by exactly one, so the length stays the same and the caller can
    // put the cursor back. "bolo. de milho! 2 sabores" becomes "Bolo. De milho! 2 sabores".
    QString out = text;
    bool sentenceStart = true;
    for (QChar& c : out) {
        if (sentenceStart && c.isLetter()) {
            c = c.toUpper();
            sentenceStart = false;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?')) {
            // Spaces fall through both branches and leave the flag alone, so the letter after ". "
            // is still raised. Anything else, such as the 2 in the example, uses up the sentence
            // start.
            sentenceStart = true;
        } else if (!c.isSpace()) {
            sentenceStart = false;
        }
    }
    return out;
}

}  // namespace

// The add methods run in the order in which the blocks appear, top to bottom. The suggestion block
// has to exist before the first rebuildSuggestions, which uses its scroll area and visibility.
CategoryNameDialogWidget::CategoryNameDialogWidget(
    CategoryController& controller, QString titulo, std::optional<qint64> parentId,
    std::optional<QString> nomeInicial, std::optional<QList<CategoryModel>> categoriasPai,
    std::unique_ptr<DebounceTimer> timer, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _model(std::make_unique<CategoryNameDialogModel>(
          controller, std::move(titulo), parentId, std::move(nomeInicial), std::move(categoriasPai),
          std::move(timer))) {
    setObjectName(QStringLiteral("categoryNameDialog"));
    setProperty("themeRole", QStringLiteral("dialog"));
    setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 14);
    column->setSpacing(14);
    // The dialog is always as tall as what it shows: the chips come and go.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* title = new QLabel(_model->titulo(), this);
    title->setObjectName(QStringLiteral("nameDialogTitle"));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setFont(robotoMedium(18));
    column->addWidget(title);

    addParentChoice(column);
    addNameField(column);
    addSuggestionBlock(column);
    addActions(column);

    connect(&_controller, &Controller::changed, this,
            &CategoryNameDialogWidget::rebuildSuggestions);
    // The signal reports later changes only. This first pass shows what the controller already
    // holds, or hides the block when there is nothing.
    rebuildSuggestions();
}

// The model goes first: it drops the running wait, so nothing is asked after the dialog closed.
CategoryNameDialogWidget::~CategoryNameDialogWidget() = default;

void CategoryNameDialogWidget::addParentChoice(QVBoxLayout* column) {
    if (!_model->showsParentChoice()) return;
    auto* label = new QLabel(CategoryNameDialogModel::parentFieldLabel, this);
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoRegular(12));
    column->addWidget(label);
    _parents = new QComboBox(this);
    _parents->setObjectName(QStringLiteral("parentChoice"));
    _parents->setFont(robotoRegular(14));
    _parents->setMinimumHeight(40);
    _parents->setFixedWidth(contentWidth);
    const QStringList labels = _model->parentOptionLabels();
    for (const QString& l : labels) {
        // The item shows at most 420 - 50 = 370 pixels of the label, and the tooltip keeps the
        // full text. The font is set earlier so that these metrics match it.
        _parents->addItem(_parents->fontMetrics().elidedText(l, Qt::ElideRight, contentWidth - 50));
        _parents->setItemData(_parents->count() - 1, l, Qt::ToolTipRole);
    }
    _parents->setCurrentIndex(_model->chosenParentOption().value_or(0));
    // activated fires for a choice by the user and not for setCurrentIndex, so the preselection
    // above does not reach the model. The field _name is created after this method, but it exists
    // by the time anyone can pick. Items are added in the order of the labels, so the index is the
    // option's number.
    connect(_parents, &QComboBox::activated, this, [this](int option) {
        _model->chooseParentOption(option);
        _name->setPlaceholderText(_model->hint());
    });
    column->addWidget(_parents);
}

void CategoryNameDialogWidget::addNameField(QVBoxLayout* column) {
    _name = new QLineEdit(_model->initialText(), this);
    _name->setObjectName(QStringLiteral("categoryNameField"));
    _name->setProperty("themeRole", QStringLiteral("searchField"));
    _name->setFont(robotoRegular(15));
    _name->setMinimumHeight(44);
    _name->setFixedWidth(contentWidth);
    _name->setTextMargins(8, 0, 8, 0);
    _name->setMaxLength(CategoryNameDialogModel::maxNameLength);
    _name->setPlaceholderText(_model->hint());
    // textEdited comes from the user's edits and not from setText, so the correction below does
    // not call this handler again.
    connect(_name, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString capitalised = nameDialogSentenceCase(typed);
        if (capitalised != typed) {
            // setText moves the cursor to the end, which would disturb typing in the middle of a
            // name, so its position is saved first and restored afterwards.
            const int cursor = _name->cursorPosition();
            _name->setText(capitalised);
            _name->setCursorPosition(cursor);
        }
        // Reads the field again so that the model gets the capitalised text and not what was
        // typed.
        _model->aoDigitar(_name->text());
    });
    connect(_name, &QLineEdit::returnPressed, this, &CategoryNameDialogWidget::confirmar);
    column->addWidget(_name);
}

void CategoryNameDialogWidget::addSuggestionBlock(QVBoxLayout* column) {
    _suggestionBlock = new QWidget(this);
    _suggestionBlock->setObjectName(QStringLiteral("suggestionBlock"));
    auto* block = new QVBoxLayout(_suggestionBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(6);
    auto* caption = new QLabel(CategoryNameDialogModel::suggestionCaption, _suggestionBlock);
    caption->setObjectName(QStringLiteral("suggestionCaption"));
    caption->setProperty("themeRole", QStringLiteral("disabledText"));
    caption->setFont(robotoRegular(11));
    block->addWidget(caption);
    _chipScroll = new QScrollArea(_suggestionBlock);
    _chipScroll->setFrameShape(QFrame::NoFrame);
    _chipScroll->setWidgetResizable(true);
    _chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipScroll->setMaximumHeight(suggestionBoxMaxHeight);
    _chipScroll->setFixedWidth(contentWidth);
    _chipScroll->viewport()->setAutoFillBackground(false);
    block->addWidget(_chipScroll);
    column->addWidget(_suggestionBlock);
}

void CategoryNameDialogWidget::addActions(QVBoxLayout* column) {
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = new QPushButton(Messages::text(QStringLiteral("cancel")), this);
    _cancel->setObjectName(QStringLiteral("nameDialogCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("textButton"));
    _cancel->setCursor(Qt::PointingHandCursor);
    connect(_cancel, &QPushButton::clicked, this, &CategoryNameDialogWidget::cancelar);
    actions->addWidget(_cancel);
    _save = new QPushButton(Messages::text(QStringLiteral("save")), this);
    _save->setObjectName(QStringLiteral("nameDialogSave"));
    _save->setProperty("themeRole", QStringLiteral("textButton"));
    _save->setCursor(Qt::PointingHandCursor);
    connect(_save, &QPushButton::clicked, this, &CategoryNameDialogWidget::confirmar);
    actions->addWidget(_save);
    column->addLayout(actions);
}

void CategoryNameDialogWidget::rebuildSuggestions() {
    const QList<SugestaoCategoria>& sugestoes = _controller.sugestoes();
    // These are plain pointers to buttons owned by the old host, so they are dropped before that
    // host goes.
    _chips.clear();
    // takeWidget gives up the scroll area's ownership, so the old host must be deleted here.
    // deleteLater waits for the event loop, so a rebuild that starts inside a chip's click handler
    // does not destroy that chip while it runs.
    if (QWidget* old = _chipScroll->takeWidget()) old->deleteLater();
    _suggestionBlock->setVisible(!sugestoes.isEmpty());
    if (sugestoes.isEmpty()) {
        adjustSize();
        return;
    }
    _chipHost = new QWidget;
    _chipHost->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(_chipHost);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(nameDialogChipGap);
    QHBoxLayout* row = nullptr;
    int used = 0;
    // Chips wrap by hand within 420 - 16 = 404 pixels. Widths 150, 180 and 80 put two chips on the
    // first row (150 + 5 + 180 = 335), and the third starts a new one because 335 + 5 + 80 = 420.
    const int room = contentWidth - 16;
    for (const SugestaoCategoria& s : sugestoes) {
        auto* chip = new QPushButton(CategoryNameDialogModel::chipText(s), _chipHost);
        chip->setObjectName(QStringLiteral("suggestionChip"));
        chip->setProperty("themeRole", QStringLiteral("segment"));
        chip->setFont(robotoRegular(12));
        chip->setToolTip(CategoryNameDialogModel::chipTooltip(s));
        chip->setCursor(Qt::PointingHandCursor);
        // The suggestion is captured by value, as the controller's list may have changed by the
        // time of the click. setText does not emit textEdited, so the chosen name is not passed to
        // aoDigitar.
        connect(chip, &QPushButton::clicked, this, [this, s] {
            const QString text = _model->escolherSugestao(s);
            _name->setText(text);
            _name->setCursorPosition(static_cast<int>(text.size()));
            _name->setFocus();
        });
        const int width = chip->sizeHint().width();
        // The first chip opens a row whatever its width, and a chip wider than the room gets a row
        // to itself.
        if (!row || used + nameDialogChipGap + width > room) {
            row = new QHBoxLayout;
            row->setSpacing(nameDialogChipGap);
            row->setContentsMargins(0, 0, 0, 0);
            rows->addLayout(row);
            used = 0;
        } else {
            used += nameDialogChipGap;
        }
        row->addWidget(chip);
        used += width;
        _chips.append(chip);
    }
    // Left-aligns the chips once the rows are filled; a stretch added earlier would sit between
    // chips.
    for (int i = 0; i < rows->count(); ++i)
        if (auto* r = qobject_cast<QHBoxLayout*>(rows->itemAt(i)->layout())) r->addStretch(1);
    rows->addStretch(1);
    _chipScroll->setWidget(_chipHost);
    // Short lists take just their own height and longer ones scroll: a content height of 60 gives
    // 62, while 300 gives the limit of 160. The size hint is right only after the rows are filled.
    _chipScroll->setFixedHeight(
        std::min(suggestionBoxMaxHeight, _chipHost->sizeHint().height() + 2));
    adjustSize();
}

void CategoryNameDialogWidget::confirmar() {
    const std::optional<ResultadoNomeCategoria> result = _model->confirmar(_name->text());
    // Without a result from the model the dialog stays open with the text as typed. Enter in the
    // field and the save button both arrive here.
    if (!result) return;
    closeWith(QVariant::fromValue(*result));
}

void CategoryNameDialogWidget::cancelar() {
    closeWith(QVariant());
}

void CategoryNameDialogWidget::closeWith(const QVariant& result) {
    Navigation::closeView(this, result);
}

void CategoryNameDialogWidget::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the way the cancel button does; other keys go on to the base class.
    if (event->key() == Qt::Key_Escape) return cancelar();
    QWidget::keyPressEvent(event);
}

void CategoryNameDialogWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _name->setFocus();
}
