/*
 * Shows the issuer's document and address on a page of its own and guards the way out of it. The
 * form works on the shared fiscal controller, so the page keeps no copy of the data and asks that
 * controller whether anything is unsaved. Saving closes the page once the controller is no longer
 * dirty; the arrow and the back keys go through leave(), which asks first if it is. Both paths
 * wait on coroutines during which the page may be destroyed, so they hold it through a QPointer.
 */
#include "features/fiscal/screens/dados_emitente_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/view_only_badge_widget.h"
#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/widgets/dados_emitente_form.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

DadosEmitenteScreen::DadosEmitenteScreen(FiscalScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("dadosEmitenteScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("themeRole", QStringLiteral("scaffold"));
    // Asked once, while the page is built: a role that changes later does not alter an open page.
    // An unset callback counts as not being an employee.
    const bool employee = _deps.isEmployee && _deps.isEmployee();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The company screens' bar: white title and arrow on the accent colour.
    auto* bar = new CustomAppBarWidget(
        QStringLiteral("Endereço e documento"), true, [this] { leave(); }, nullptr, this);
    bar->setObjectName(QStringLiteral("empresaAppBar"));
    bar->setProperty("themeRole", QStringLiteral("empresaAppBar"));
    bar->titleLabel()->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    if (bar->backButton())
        bar->backButton()->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    page->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget(scroll);
    canvas->setAttribute(Qt::WA_StyledBackground);
    canvas->setProperty("themeRole", QStringLiteral("scaffold"));
    auto* centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(15, 15, 15, 15);
    auto* content = new QWidget(canvas);
    // Past this width the content stops growing and the layout centres it. On a canvas 1400 wide,
    // 1370 remain between the margins, so 100 are left free on each side.
    content->setMaximumWidth(1170);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _form = new DadosEmitenteForm(*_deps.fiscal, _deps.cepLookup, employee, content);
    auto* section = new FormSectionWidget(
        MaterialIcons::place, QStringLiteral("Documento e endereço"), _form,
        QStringLiteral("Usado na emissão de notas fiscais e nos comprovantes impressos."),
        std::nullopt, employee ? new ViewOnlyBadgeWidget : nullptr, content);
    section->setObjectName(QStringLiteral("issuerSection"));
    column->addWidget(section);
    // For an employee _save stays null, so code that uses it must allow for that.
    if (!employee) {
        column->addSpacing(25);
        _save = new QPushButton(QStringLiteral("Salvar"), content);
        _save->setObjectName(QStringLiteral("issuerSave"));
        _save->setProperty("themeRole", QStringLiteral("primaryButton"));
        _save->setFont(robotoBold(14));
        _save->setFixedHeight(48);
        _save->setCursor(Qt::PointingHandCursor);
        connect(_save, &QPushButton::clicked, this,
                [this] { runDetached(save(), QStringLiteral("salvar dados do emitente")); });
        column->addWidget(_save);
    }
    column->addSpacing(25);
    // Takes up the spare height, so the section stays at the top of a tall window.
    column->addStretch(1);
    centre->addWidget(content, 1);
    scroll->setWidget(canvas);
    page->addWidget(scroll, 1);
}

DadosEmitenteScreen::~DadosEmitenteScreen() = default;

QCoro::Task<> DadosEmitenteScreen::open() {
    FiscalScreenDeps deps = FiscalScreenDeps::fromContainer();
    // The constructor dereferences the controller, so without one no page is opened.
    if (!deps.fiscal) co_return;
    // The factory holds its own copy of deps and does not refer to this coroutine's local.
    co_await Navigation::showView(ViewKind::page, [deps] { return new DadosEmitenteScreen(deps); });
}

// Takes the controller's pointer out of _deps before waiting, because the page and its members may
// be gone when the save completes. The pointer to the page is tested first for the same reason.
QCoro::Task<> DadosEmitenteScreen::save() {
    QPointer<DadosEmitenteScreen> self(this);
    FiscalController* fiscal = _deps.fiscal;
    co_await fiscal->save();
    // The controller's own snackbar says why a refused save stays here.
    if (self && !fiscal->isDirty()) Navigation::closeView(self);
}

void DadosEmitenteScreen::leave() {
    if (!_deps.fiscal->isDirty()) {
        Navigation::closeView(this);
        return;
    }
    // The lambda captures nothing and takes the page as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would live in the lambda object, a temporary that is
    // destroyed while the question is still open.
    runDetached(
        [](QPointer<DadosEmitenteScreen> self) -> QCoro::Task<> {
            const bool discard = co_await confirmDiscardChanges();
            if (self && discard) Navigation::closeView(self);
        }(QPointer<DadosEmitenteScreen>(this)),
        QStringLiteral("sair dos dados do emitente"));
}

// Returns without calling the base class, whose handler ignores the key and would pass it on to
// the parent widget.
void DadosEmitenteScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}
