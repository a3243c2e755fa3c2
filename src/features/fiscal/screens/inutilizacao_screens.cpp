/*
 * Lists the requests that void ranges of fiscal note numbers and offers a form to register a new
 * one, both working on one InutilizacaoController. The list loads on construction, on F5, on retry
 * and after a successful add; rebuild() then picks one of three stacked pages from _loading and
 * the controller's list. The add button opens the form as a page and awaits its result. save()
 * closes that page with true once the controller has reported success, and only a true result
 * makes the list load again. The coroutines that touch a screen after waiting check a QPointer
 * first.
 */
#include "features/fiscal/screens/inutilizacao_screens.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/theme_role_colors.h"
#include "features/fiscal/controllers/inutilizacao_controller.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_report_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

const QString title = QStringLiteral("Inutilização de nota fiscal");

// Makes one row with the range, the justification and a status pill. For series 1 and numbers 10
// to 20, the model's label is followed by " — Série 1 (10 a 20)".
QWidget* requestRow(const InutilizacaoModel& request, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(inutilizacaoModeloLabel(request.modelo) + QStringLiteral(" — Série ") +
                                QString::number(request.serie) + QStringLiteral(" (") +
                                QString::number(request.numeroInicial) + QStringLiteral(" a ") +
                                QString::number(request.numeroFinal) + QStringLiteral(")"),
                            row);
    name->setFont(robotoMedium(14));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    texts->addWidget(name);
    auto* why = new QLabel(request.justificativa, row);
    why->setWordWrap(true);
    why->setFont(robotoRegular(12));
    why->setProperty("themeRole", QStringLiteral("hint"));
    texts->addWidget(why);
    line->addLayout(texts, 1);
    const ThemeRoleColors colors(row);
    // Pending is the starting value, not a tested case: any status other than the two compared
    // below, an empty one included, is shown as "Pendente" in the hint colour.
    QString label = QStringLiteral("Pendente");
    QColor color = colors.text(QStringLiteral("hint"));
    if (request.status == QLatin1String("homologada")) {
        label = QStringLiteral("Homologada");
        color = parent->palette().color(QPalette::Highlight);
    } else if (request.status == QLatin1String("rejeitada")) {
        label = QStringLiteral("Rejeitada");
        color = colors.text(QStringLiteral("error"));
    }
    auto* chip = new FiscalDocumentWidgets::Pill(label, color, 10, false, row);
    chip->setObjectName(QStringLiteral("inutilizacaoStatus"));
    line->addWidget(chip, 0, Qt::AlignVCenter);
    return row;
}

// Starts at "0", so an untouched field reads as zero. The input hint only suggests a digit
// keyboard and filters nothing, which is why wholeNumber() has to cope with any text.
QLineEdit* numberField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    fieldDecoration(field);
    field->setMinimumHeight(44);
    return field;
}

// Surrounding spaces are ignored, so " 15 " gives 15. Empty text, "12a" or a number too large for
// 64 bits gives 0, the same as a typed zero; judging the value is left to inutilizacaoFormError().
qint64 wholeNumber(const QLineEdit* field) {
    bool ok = false;
    const qint64 value = field->text().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

InutilizacaoListScreen::InutilizacaoListScreen(InutilizacaoController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("inutilizacaoListScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Made before the bar because pageBar() takes it as an argument.
    auto* add = new QPushButton(MaterialIcons::add, this);
    add->setObjectName(QStringLiteral("inutilizacaoAdd"));
    add->setProperty("themeRole", QStringLiteral("fabButton"));
    add->setFont(AppFonts::iconFont(24));
    add->setFixedSize(48, 48);
    connect(add, &QPushButton::clicked, this,
            [this] { runDetached(openForm(), QStringLiteral("nova inutilização")); });
    column->addWidget(FiscalScreenControls::pageBar(
        QStringLiteral("inutilizacaoBar"), title, [this] { Navigation::closeView(this); }, add,
        this));
    // The pages are selected by position: 0 is loading, 1 is empty or failed, 2 is the list.
    // rebuild() uses these numbers, so the order of the three addWidget() calls on the stack must
    // not change.
    _stack = new QStackedWidget(this);
    auto* loading = new QWidget(_stack);
    auto* loadingBox = new QVBoxLayout(loading);
    loadingBox->addWidget(new CircularProgressWidget(loading), 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    QWidget* empty =
        FiscalDocumentWidgets::emptyState(QStringLiteral("inutilizacaoEmpty"), &_emptyText, _stack);
    _retry = new QPushButton(QStringLiteral("Tentar novamente"), empty);
    _retry->setObjectName(QStringLiteral("inutilizacaoRetry"));
    _retry->setProperty("themeRole", QStringLiteral("outlinedButton"));
    connect(_retry, &QPushButton::clicked, this,
            [this] { runDetached(load(), QStringLiteral("inutilizações")); });
    // Relies on emptyState() returning a widget with a QVBoxLayout that already holds at least
    // three items; the button goes in after the third.
    static_cast<QVBoxLayout*>(empty->layout())->insertWidget(3, _retry, 0, Qt::AlignCenter);
    _stack->addWidget(empty);
    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget(scroll);
    auto* canvasColumn = new QVBoxLayout(canvas);
    canvasColumn->setContentsMargins(15, 15, 15, 15);
    auto* card = new FiscalSectionCard(QString(), canvas);
    card->setObjectName(QStringLiteral("inutilizacaoCard"));
    // rebuild() empties this layout completely, so anything else placed in the card would vanish
    // with the next change.
    _rows = card->content();
    canvasColumn->addWidget(card);
    canvasColumn->addStretch(1);
    scroll->setWidget(canvas);
    _stack->addWidget(scroll);
    column->addWidget(_stack, 1);
    // A desktop has no pull gesture: F5 loads the list again, as pulling it down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this,
            [this] { runDetached(load(), QStringLiteral("inutilizações")); });
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    rebuild();
    // Comes last because load() runs up to its first suspension at once and calls rebuild() on the
    // way, which needs the stack, the rows and the retry button in place.
    runDetached(load(), QStringLiteral("inutilizações"));
}

InutilizacaoListScreen::~InutilizacaoListScreen() = default;

// Calls rebuild() on both sides of the request: first to show the loading page if there is no list
// yet, then to show the outcome. The result itself stays in the controller.
QCoro::Task<> InutilizacaoListScreen::load() {
    QPointer<InutilizacaoListScreen> self(this);
    _loading = true;
    rebuild();
    co_await _controller.getList();
    // The screen may have been closed during the request, and then neither _loading nor rebuild()
    // may be touched.
    if (!self) co_return;
    _loading = false;
    rebuild();
}

// Waits for the form page to close. A form left without saving yields false, so the list is not
// requested again for nothing; self is tested first because load() is a member call.
QCoro::Task<> InutilizacaoListScreen::openForm() {
    QPointer<InutilizacaoListScreen> self(this);
    const bool added = co_await InutilizacaoFormScreen::open(&_controller);
    if (self && added) co_await load();
}

// Chooses the page from two facts. Loading without a list shows the spinner, while a reload keeps
// the earlier content visible. When not loading, a missing list means failure and offers the retry
// button, whereas an empty list is a normal answer and hides it.
void InutilizacaoListScreen::rebuild() {
    const auto& list = _controller.list();
    if (_loading && !list) {
        _stack->setCurrentIndex(0);
        return;
    }
    if (!list || list->isEmpty()) {
        // A failed load leaves no list: the page says so and offers to load it again.
        _emptyText->setText(list ? QStringLiteral("Nenhum registro encontrado.")
                                 : QStringLiteral("Não foi possível carregar as inutilizações."));
        _retry->setVisible(!list);
        _stack->setCurrentIndex(1);
        return;
    }
    // takeAt() hands the item over to the caller, so both the widget and the item are deleted
    // here. Deleting at once suits rows that handle no input; a row with a button that can trigger
    // a rebuild would need deleteLater().
    while (QLayoutItem* item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < list->size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setProperty("themeRole", QStringLiteral("divider"));
            _rows->addWidget(line);
        }
        // The screen is passed as the first parent because requestRow() reads the parent's
        // palette; addWidget() then moves the row under the card.
        _rows->addWidget(requestRow(list->at(i), this));
    }
    _stack->setCurrentIndex(2);
}

// Builds the form once. Later changes in the controller affect only the save button, so typed
// values are never overwritten by a notification.
InutilizacaoFormScreen::InutilizacaoFormScreen(InutilizacaoController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("inutilizacaoFormScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _save = FiscalScreenControls::iconTextButton(MaterialIcons::save, QStringLiteral("Salvar"),
                                                 QStringLiteral("primaryButton"),
                                                 QStringLiteral("inutilizacaoSave"), this);
    // The button is also disabled during a save, but only once the follower has been notified. The
    // test covers a click that arrives before that.
    connect(_save, &QPushButton::clicked, this, [this] {
        if (!_controller.isSaving()) runDetached(save(), QStringLiteral("salvar inutilização"));
    });
    column->addWidget(FiscalScreenControls::pageBar(
        QStringLiteral("inutilizacaoFormBar"), title, [this] { Navigation::closeView(this); },
        _save, this));
    auto* card = new FiscalSectionCard(QString(), this);
    QVBoxLayout* fields = card->content();
    _modelo = new QComboBox(card);
    _modelo->setObjectName(QStringLiteral("inutilizacaoModelo"));
    // The order matters: save() reads index 1 as NF-e and any other index as NFC-e.
    _modelo->addItem(QStringLiteral("NFC-e"));
    _modelo->addItem(QStringLiteral("NF-e"));
    fieldDecoration(_modelo);
    _serie = numberField(card, "inutilizacaoSerie");
    _inicial = numberField(card, "inutilizacaoInicial");
    _final = numberField(card, "inutilizacaoFinal");
    _card = card;
    _numbers = new QGridLayout;
    _numbers->setContentsMargins(0, 0, 0, 0);
    _numbers->setHorizontalSpacing(12);
    _numbers->setVerticalSpacing(12);
    // arrangeNumbers() depends on this order, with the model at index 0 and the three numbers at 1
    // to 3.
    const QList<QPair<QString, QWidget*>> parts{{QStringLiteral("Modelo"), _modelo},
                                                {QStringLiteral("Série *"), _serie},
                                                {QStringLiteral("Nº inicial *"), _inicial},
                                                {QStringLiteral("Nº final *"), _final}};
    for (const auto& [label, field] : parts) {
        auto* part = new QWidget(card);
        auto* partColumn = new QVBoxLayout(part);
        partColumn->setContentsMargins(0, 0, 0, 0);
        partColumn->addWidget(new FieldLabel(label, part));
        partColumn->addWidget(field);
        _parts.append(part);
    }
    // The width is not known before the first layout, so the narrow form is the starting point;
    // the card's resize event corrects it through the filter installed next.
    arrangeNumbers(false);
    card->installEventFilter(this);
    fields->addLayout(_numbers);
    fields->addWidget(new FieldLabel(QStringLiteral("Justificativa *"), card));
    _justificativa = new QPlainTextEdit(card);
    _justificativa->setObjectName(QStringLiteral("inutilizacaoJustificativa"));
    _justificativa->setProperty("themeRole", QStringLiteral("fiscalField"));
    // Room for five lines plus 16 pixels: with a line spacing of 18 the height is 18 * 5 + 16 =
    // 106.
    _justificativa->setFixedHeight(QFontMetrics(_justificativa->font()).lineSpacing() * 5 + 16);
    fields->addWidget(_justificativa);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(15, 15, 15, 15);
    body->addWidget(card);
    body->addStretch(1);
    column->addLayout(body, 1);
    new ControllerFollower(this, {&_controller},
                           [this] { _save->setEnabled(!_controller.isSaving()); });
}

InutilizacaoFormScreen::~InutilizacaoFormScreen() = default;

// Watches the card and not the screen, since the card's width is what the fields have to share. A
// width of exactly wideFrom still counts as narrow. The event is passed on, so the card handles
// its resize as usual.
bool InutilizacaoFormScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _card && event->type() == QEvent::Resize)
        arrangeNumbers(_card->width() > wideFrom);
    return QWidget::eventFilter(watched, event);
}

// Runs on every resize of the card, so it returns early while the arrangement stands. _arranged
// lets the very first call through, when _wide does not yet describe anything laid out.
void InutilizacaoFormScreen::arrangeNumbers(bool wide) {
    if (_arranged && wide == _wide) return;
    _arranged = true;
    _wide = wide;
    // removeWidget() only takes a part out of the grid; the part stays alive under the card and is
    // added again below.
    for (QWidget* part : std::as_const(_parts)) _numbers->removeWidget(part);
    // Wide, the model and the three numbers share one row in four equal parts; narrower, the
    // model stands above the numbers.
    for (int column = 0; column < 4; ++column) _numbers->setColumnStretch(column, 0);
    if (wide) {
        for (int i = 0; i < 4; ++i) {
            _numbers->addWidget(_parts.at(i), 0, i);
            _numbers->setColumnStretch(i, 1);
        }
    } else {
        // The model spans the three columns used below it, and part i goes to column i - 1, so the
        // last number lands in column 2. Column 3 is unused here, which is why its stretch was
        // reset too: a 1 left from the wide form would keep a quarter of the width empty.
        _numbers->addWidget(_parts.at(0), 0, 0, 1, 3);
        for (int i = 1; i < 4; ++i) {
            _numbers->addWidget(_parts.at(i), 1, i - 1);
            _numbers->setColumnStretch(i - 1, 1);
        }
    }
}

// Gives true only if the page was closed with a true result; an empty QVariant converts to false.
// The form keeps a reference to the controller, so the controller must outlive the page.
QCoro::Task<bool> InutilizacaoFormScreen::open(InutilizacaoController* controller) {
    QCoro::Task<QVariant> shown = Navigation::showView(
        ViewKind::page, [controller] { return new InutilizacaoFormScreen(*controller); });
    const QVariant result = co_await std::move(shown);
    co_return result.toBool();
}

// Reads all fields before the first suspension, so later edits do not alter the request being
// sent. An input error ends here with a message, and the page stays open with its values.
QCoro::Task<> InutilizacaoFormScreen::save() {
    const qint64 serie = wholeNumber(_serie);
    const qint64 inicial = wholeNumber(_inicial);
    const qint64 final = wholeNumber(_final);
    const QString justificativa = _justificativa->toPlainText().trimmed();
    if (const std::optional<QString> error =
            inutilizacaoFormError(serie, inicial, final, justificativa)) {
        showCustomSnackBar(*error);
        co_return;
    }
    InutilizacaoModel model;
    model.modelo =
        _modelo->currentIndex() == 1 ? InutilizacaoModelo::nfe : InutilizacaoModelo::nfce;
    model.serie = serie;
    model.numeroInicial = inicial;
    model.numeroFinal = final;
    model.justificativa = justificativa;
    QPointer<InutilizacaoFormScreen> self(this);
    const InutilizacaoAddResult result = co_await _controller.add(model);
    // The page may have been closed while the request was running; then there is nobody to inform
    // and no view to close.
    if (!self) co_return;
    // After a refusal the page stays open, so the entries can be corrected and sent again.
    if (!result.success) {
        showCustomSnackBar(result.errorMessage);
        co_return;
    }
    showCustomSnackBar(QStringLiteral("Inutilização registrada com sucesso."), false);
    // The true travels through open() back to the list screen's openForm(), which then loads the
    // list with the new request.
    Navigation::closeView(this, true);
}
