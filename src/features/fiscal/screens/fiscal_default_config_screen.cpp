/*
 * Edits the tax defaults that products set to use the standard configuration will take. Every edit
 * goes straight into the shared controller, and the "Salvar" button asks that controller to save.
 * The two kinds of field follow it differently: the code fields are redrawn from the settings
 * whenever the controller reports a change, while the percent fields are filled once and from then
 * on only send values out. Choosing a code and leaving with unsaved changes both wait for another
 * view, so they check afterwards that this page still exists.
 */
#include "features/fiscal/screens/fiscal_default_config_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/line_edit_formatting.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/models/fiscal_code_option.h"
#include "features/fiscal/screens/fiscal_code_picker_screen.h"
#include "features/fiscal/screens/fiscal_screen_controls.h"
#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

FiscalDefaultConfigScreen::FiscalDefaultConfigScreen(FiscalController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("fiscalDefaultConfigScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar());

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, content wider than the window would be cut off, so the fields
    // have to shrink to the width available.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setAttribute(Qt::WA_StyledBackground);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(15, 15, 15, 15);
    content->setSpacing(15);
    auto* note = new QLabel(
        QStringLiteral("A configuração fiscal padrão será utilizada pelos produtos que estiverem "
                       "com a opção \"Utilizar padrão\" habilitada."),
        body);
    note->setObjectName(QStringLiteral("fiscalDefaultNote"));
    note->setWordWrap(true);
    note->setFont(robotoRegular(12));
    note->setProperty("themeRole", QStringLiteral("hint"));
    content->addWidget(note);
    content->addWidget(buildIcmsCard());
    content->addWidget(buildPisCofinsCard());
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Both cards must be built by now, because refreshCodes writes into the _csosn and _cst fields
    // that they create.
    refreshCodes();
    // The pick methods change the controller and leave the labels alone; this follower is what
    // brings a chosen code onto the screen. The percent fields are left out so that a notification
    // does not disturb typing.
    new ControllerFollower(this, {&_controller}, [this] { refreshCodes(); });
}

FiscalDefaultConfigScreen::~FiscalDefaultConfigScreen() = default;

QWidget* FiscalDefaultConfigScreen::buildBar() {
    auto* save = new QPushButton;
    save->setObjectName(QStringLiteral("fiscalDefaultSave"));
    save->setProperty("themeRole", QStringLiteral("primaryButton"));
    save->setCursor(Qt::PointingHandCursor);
    save->setMinimumHeight(36);
    auto* saveRow = new QHBoxLayout(save);
    saveRow->setContentsMargins(12, 0, 14, 0);
    saveRow->setSpacing(6);
    auto* icon = new QLabel(MaterialIcons::save, save);
    icon->setFont(AppFonts::iconFont(18));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new QLabel(QStringLiteral("Salvar"), save);
    caption->setFont(robotoBold(14));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    saveRow->addWidget(icon);
    saveRow->addWidget(caption);
    // A QPushButton takes its size from its own text, which is empty here, and not from the layout
    // inside it. The minimum width makes room for the icon and the caption.
    save->setMinimumWidth(110);
    // Saving leaves the page open. Nothing here touches the page after the save, so closing it
    // meanwhile needs no guard.
    connect(save, &QPushButton::clicked, this, [this] {
        runDetached(_controller.save(), QStringLiteral("salvar configuração padrão"));
    });
    return FiscalScreenControls::pageBar(QStringLiteral("fiscalDefaultConfigBar"),
                                         QStringLiteral("Configuração fiscal padrão"),
                                         [this] { leave(); }, save, this);
}

// Stacks a caption over a field. The star for a required field is a visual mark only; nothing here
// checks that the field is filled.
QWidget* FiscalDefaultConfigScreen::labelled(const QString& label, bool required, QWidget* field) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    line->addWidget(new FieldLabel(label, box));
    if (required) {
        auto* star = new FieldLabel(QStringLiteral("*"), box);
        star->setProperty("themeRole", QStringLiteral("primaryText"));
        line->addWidget(star);
    }
    line->addStretch(1);
    column->addLayout(line);
    // codeField and percentField create their widgets as children of the screen; from here on the
    // box owns the field and is deleted with it.
    field->setParent(box);
    column->addWidget(field);
    return box;
}

// Builds a button that looks like an input field. It starts without text: refreshCodes fills it
// later, finding the label by the name given here.
QPushButton* FiscalDefaultConfigScreen::codeField(const QString& name) {
    auto* field = new QPushButton(this);
    field->setObjectName(name);
    field->setCursor(Qt::PointingHandCursor);
    auto* text = new FiscalElidedLabel(field);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setFont(robotoRegular(14));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setMinimumWidth(10);
    // Ignores the width the text would ask for, so a long code description cannot push the field
    // wider than the page; the label takes what the row has left.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* chevron = new QLabel(MaterialIcons::chevronRight);
    chevron->setFont(AppFonts::iconFont(22));
    chevron->setProperty("themeRole", QStringLiteral("hint"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(12, 0, 6, 0);
    row->addWidget(text, 1);
    fieldDecoration(field, std::nullopt, QString(), chevron);
    return field;
}

// The setter runs on the user's edits only, and receives the number parsed from the formatted
// text. The last text handled is kept as a property on the field itself, so each percent field has
// its own.
QLineEdit* FiscalDefaultConfigScreen::percentField(const QString& name, double value,
                                                   std::function<void(double)> setter) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    // Filled once here; later loads of the settings do not overwrite what is being typed.
    field->setText(MoneyInputFormatter::format(value));
    fieldDecoration(field, std::nullopt, QStringLiteral("% 0,00"));
    LineEditFormatting::attach(field, {std::make_shared<MoneyInputFormatter>()});
    // Starts from the text already in the field. Without it, a first key that the mask drops would
    // look like a change and call the setter.
    field->setProperty("lastText", field->text());
    // textEdited is emitted for the user's input and not for setText, so text set by code does not
    // reach the setter.
    connect(field, &QLineEdit::textEdited, this, [setter = std::move(setter), field] {
        // A key the mask drops (a letter) leaves the text as it was: no edit at all.
        if (field->text() == field->property("lastText").toString()) return;
        // Remembered before the setter is called, so the next key is compared with this text.
        // Going from "1,00" to "10,00" passes on 10 once; a letter typed after that changes
        // nothing.
        field->setProperty("lastText", field->text());
        setter(MoneyInputFormatter::parse(field->text()));
    });
    return field;
}

QWidget* FiscalDefaultConfigScreen::buildIcmsCard() {
    auto* card = new FiscalSectionCard(QStringLiteral("ICMS"), this);
    card->setObjectName(QStringLiteral("fiscalIcmsCard"));
    // Refers to the controller's settings and is read only while the card is built. The callbacks
    // capture the screen and not this reference.
    const FiscalDefaultConfig& config = _controller.settings().defaultConfig;
    _csosn = codeField(QStringLiteral("fiscalDefaultCsosn"));
    connect(_csosn, &QPushButton::clicked, this,
            [this] { runDetached(pickCsosn(), QStringLiteral("escolher CSOSN")); });
    card->content()->addWidget(labelled(QStringLiteral("CSOSN ICMS"), true, _csosn));
    card->content()->addWidget(labelled(
        QStringLiteral("Redução da base de cálculo efetiva"), false,
        percentField(QStringLiteral("fiscalDefaultReducao"), config.reducaoBaseCalculoEfetiva,
                     [this](double v) { _controller.setDefaultReducaoBaseCalculoEfetiva(v); })));
    card->content()->addWidget(
        labelled(QStringLiteral("Alíquota do ICMS efetiva"), false,
                 percentField(QStringLiteral("fiscalDefaultAliquota"), config.aliquotaIcmsEfetiva,
                              [this](double v) { _controller.setDefaultAliquotaIcmsEfetiva(v); })));
    return card;
}

QWidget* FiscalDefaultConfigScreen::buildPisCofinsCard() {
    auto* card = new FiscalSectionCard(QStringLiteral("PIS/COFINS"), this);
    card->setObjectName(QStringLiteral("fiscalPisCofinsCard"));
    _cst = codeField(QStringLiteral("fiscalDefaultCst"));
    connect(_cst, &QPushButton::clicked, this,
            [this] { runDetached(pickCst(), QStringLiteral("escolher CST")); });
    card->content()->addWidget(labelled(QStringLiteral("CST PIS/COFINS"), true, _cst));
    return card;
}

// Writes the labels of both codes from the current settings, whichever of them changed, so it can
// be called at any time once the cards exist.
void FiscalDefaultConfigScreen::refreshCodes() {
    const FiscalDefaultConfig& config = _controller.settings().defaultConfig;
    const auto show = [](QPushButton* field, const QString& label) {
        // Relies on codeField naming the label after its button, as in "fiscalDefaultCsosn" and
        // "fiscalDefaultCsosnText". The suffix must stay the same in both places, or findChild
        // returns null.
        auto* text = field->findChild<QLabel*>(field->objectName() + QStringLiteral("Text"));
        // The field may be too narrow for the whole label, so the tooltip carries it in full.
        text->setToolTip(label);
        text->setText(label);
    };
    show(_csosn, FiscalCodes::codeLabel(csosnOptions(), config.csosnIcms));
    show(_cst, FiscalCodes::codeLabel(cstPisCofinsOptions(), config.cstPisCofins));
}

// Opens the picker with the present code, so that its row is marked, and waits for the answer.
// Closing the picker without a choice gives no code, and the setting stays as it was.
QCoro::Task<> FiscalDefaultConfigScreen::pickCsosn() {
    QPointer<FiscalDefaultConfigScreen> self(this);
    const std::optional<QString> code =
        co_await FiscalCodePickerScreen::pick(QStringLiteral("CSOSN ICMS"), csosnOptions(),
                                              _controller.settings().defaultConfig.csosnIcms);
    // self comes first because _controller is a member of the page and cannot be reached once the
    // page is gone.
    if (self && code) _controller.setDefaultCsosnIcms(*code);
}

// Works as pickCsosn does, with the PIS/COFINS list and setting.
QCoro::Task<> FiscalDefaultConfigScreen::pickCst() {
    QPointer<FiscalDefaultConfigScreen> self(this);
    const std::optional<QString> code = co_await FiscalCodePickerScreen::pick(
        QStringLiteral("CST PIS/COFINS"), cstPisCofinsOptions(),
        _controller.settings().defaultConfig.cstPisCofins);
    if (self && code) _controller.setDefaultCstPisCofins(*code);
}

// Goes back at once if nothing is unsaved; otherwise the page stays until the user agrees to
// discard.
void FiscalDefaultConfigScreen::leave() {
    if (!_controller.isDirty()) {
        Navigation::back();
        return;
    }
    // The page goes in as a parameter, which the coroutine's frame keeps. A capture would be lost
    // with the temporary lambda at the first wait.
    runDetached(
        [](QPointer<FiscalDefaultConfigScreen> self) -> QCoro::Task<> {
            const bool discard = co_await confirmDiscardChanges();
            // Navigation::back() does not name a page, so the check on self also prevents closing
            // some other page if this one has already gone.
            if (self && discard) Navigation::back();
        }(QPointer<FiscalDefaultConfigScreen>(this)),
        QStringLiteral("sair da configuração padrão"));
}

// The back keys take the same path as the arrow in the bar, so they cannot skip the question about
// unsaved changes.
void FiscalDefaultConfigScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}
