/*
 * Lists the register's sessions and lets the user narrow them by an opening and a closing date.
 * Picking a date only stores it in _dataInicio or _dataFim and shows it in the field; pesquisar()
 * then hands both to the controller, and limpar() drops them and loads without bounds. The loaded
 * sessions are not kept here: the controller holds them, and its changes bring rebuildList(),
 * which draws the list again from scratch.
 */
#include "features/caixa/screens/caixa_historico_screen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_telas_texto.h"
#include "features/caixa/widgets/caixa_glyph_button.h"
#include "features/caixa/widgets/caixa_session_card.h"
#include "helper/runtime/detached_task.h"
#include "platform/date_picker.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

// The C locale keeps the digits and the form independent of the user's settings: 5 March 2024
// always becomes 2024-03-05.
QString isoDay(const std::optional<QDate>& date) {
    return date ? QLocale::c().toString(*date, QStringLiteral("yyyy-MM-dd")) : QString();
}

// Keeps a date that was not picked as no value, so the controller can tell a missing bound from a
// text. isoDay() alone would turn it into an empty string.
std::optional<QString> dayOrNone(const std::optional<QDate>& date) {
    return date ? std::optional<QString>(isoDay(date)) : std::nullopt;
}

}  // namespace

CaixaHistoricoScreen::CaixaHistoricoScreen(CaixaScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("caixaHistoricoScreen"));
    setScaffoldBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(QStringLiteral("Histórico de Caixas"), true, {},
                                           nullptr, this));
    page->addWidget(buildFiltro());
    page->addWidget(horizontalDivider(this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("caixaHistoricoLista"));
    setScaffoldBackground(body);
    _list = new QVBoxLayout(body);
    _list->setContentsMargins(16, 8, 16, 16);
    _list->setSpacing(0);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    new ControllerFollower(this, {_deps.caixa}, [this] { rebuildList(); });
    // Draws the state the controller is in now. It needs _list, so it comes after the body is set
    // up.
    rebuildList();
    // After the first frame, as every screen of the register loads.
    QTimer::singleShot(0, this, [this] {
        if (_deps.caixa)
            runDetached(_deps.caixa->carregarHistorico(), QStringLiteral("caixa history load"));
    });
}

CaixaHistoricoScreen::~CaixaHistoricoScreen() = default;

QWidget* CaixaHistoricoScreen::buildFiltro() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addWidget(themedLabel(QStringLiteral("Filtrar por data"),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, panel));
    auto* fields = new QHBoxLayout;
    // Builds one date field. The flag inicio is captured by value in the click handler, because
    // the handler runs long after this call has returned.
    const auto field = [this, panel](const QString& hint, const char* name, bool inicio) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QLatin1String(name));
        edit->setProperty("themeRole", QStringLiteral("fiscalField"));
        // Text can come only from the picker, so what the field shows and the stored date do not
        // drift apart through typing.
        edit->setReadOnly(true);
        edit->setPlaceholderText(hint);
        edit->setMinimumHeight(40);
        QAction* calendar = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        calendar->setText(MaterialIcons::calendarToday);
        // A tap anywhere on the read-only field opens the picker.
        edit->installEventFilter(this);
        // The icon is a small button of its own inside the field, and its clicks do not pass
        // through the field's event filter. Without this connection a tap on the icon would do
        // nothing.
        connect(calendar, &QAction::triggered, this, [this, inicio] {
            runDetached(selecionarData(inicio), QStringLiteral("caixa history date"));
        });
        edit->setProperty("caixaInicio", inicio);
        return edit;
    };
    _dataInicioCtrl = field(QStringLiteral("Data de abertura (de)"), "caixaHistoricoInicio", true);
    _dataFimCtrl = field(QStringLiteral("Data de fechamento (até)"), "caixaHistoricoFim", false);
    fields->addWidget(_dataInicioCtrl, 1);
    fields->addWidget(_dataFimCtrl, 1);
    column->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    QPushButton* pesquisar =
        caixaGlyphButton(QStringLiteral("Pesquisar"), "primaryButton", MaterialIcons::search, panel,
                         "caixaHistoricoPesquisar");
    QPushButton* limpar = caixaGlyphButton(QStringLiteral("Limpar"), "outlinedButton",
                                           MaterialIcons::clear, panel, "caixaHistoricoLimpar");
    // The explicit this-> is needed because the local button pointers bear the same names as the
    // methods and hide them.
    connect(pesquisar, &QPushButton::clicked, this, [this] { this->pesquisar(); });
    connect(limpar, &QPushButton::clicked, this, [this] { this->limpar(); });
    buttons->addWidget(pesquisar, 1);
    buttons->addWidget(limpar, 1);
    column->addLayout(buttons);
    return panel;
}

bool CaixaHistoricoScreen::eventFilter(QObject* watched, QEvent* event) {
    // While the fields are still being built their pointers are null, so the comparison simply
    // fails and the event takes the normal path.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == _dataInicioCtrl || watched == _dataFimCtrl)) {
        // Comparing with the opening field gives the argument directly: true for that field, false
        // for the closing one.
        runDetached(selecionarData(watched == _dataInicioCtrl),
                    QStringLiteral("caixa history date"));
        // Consumes the release, so the line edit does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> CaixaHistoricoScreen::selecionarData(bool inicio) {
    if (!_deps.datePicker) co_return;
    QPointer<CaixaHistoricoScreen> self(this);
    // Read once, so both arguments made from it name the same day even if midnight passes in
    // between.
    const QDate hoje = Clock::now().date();
    const std::optional<QDate> picked =
        co_await _deps.datePicker->pickDate(hoje, QDate(2020, 1, 1), hoje);
    // A dismissed picker keeps the date chosen before; only limpar() removes one. The date is
    // stored for the search and written as day/month/year for the reader, so 5 March 2024 shows as
    // 05/03/2024 while the search sends 2024-03-05.
    if (!self || !picked) co_return;
    (inicio ? _dataInicio : _dataFim) = picked;
    (inicio ? _dataInicioCtrl : _dataFimCtrl)
        ->setText(QLocale::c().toString(*picked, QStringLiteral("dd/MM/yyyy")));
}

void CaixaHistoricoScreen::pesquisar() {
    if (!_deps.caixa) return;
    // Either bound may be absent. With only the opening date picked, the controller gets that day
    // and no closing date.
    runDetached(_deps.caixa->carregarHistorico(dayOrNone(_dataInicio), dayOrNone(_dataFim)),
                QStringLiteral("caixa history search"));
}

void CaixaHistoricoScreen::limpar() {
    // The text and the stored dates have to be cleared together: emptying just the fields would
    // leave the old bounds in force for the next search.
    _dataInicioCtrl->clear();
    _dataFimCtrl->clear();
    _dataInicio.reset();
    _dataFim.reset();
    if (_deps.caixa)
        runDetached(_deps.caixa->carregarHistorico(), QStringLiteral("caixa history clear"));
}

void CaixaHistoricoScreen::rebuildList() {
    clearLayout(_list, ClearedWidgets::takenOutAtOnce);
    // The widget the layout is installed on, used as parent for the new rows so that they belong
    // to the scrolled body.
    QWidget* body = _list->parentWidget();
    // A missing controller shows the loading text as well, so the code below may dereference it.
    if (!_deps.caixa || _deps.caixa->isLoading()) {
        QLabel* loading = themedLabel(QStringLiteral("Carregando..."),
                                      {"hint", 14, QFont::Normal, TextWrap::words}, body);
        loading->setObjectName(QStringLiteral("caixaHistoricoCarregando"));
        loading->setAlignment(Qt::AlignCenter);
        _list->addWidget(loading, 1);
        return;
    }
    const QList<CaixaSessionModel>& historico = _deps.caixa->historico();
    if (historico.isEmpty()) {
        QLabel* empty = themedLabel(QStringLiteral("Nenhum caixa encontrado."),
                                    {"hint", 14, QFont::Normal, TextWrap::words}, body);
        empty->setObjectName(QStringLiteral("caixaHistoricoVazio"));
        empty->setAlignment(Qt::AlignCenter);
        _list->addWidget(empty, 1);
        return;
    }
    // Dividers go between cards only, so three sessions get two of them and a single one gets
    // none.
    for (qsizetype i = 0; i < historico.size(); ++i) {
        if (i > 0) _list->addWidget(horizontalDivider(body));
        _list->addWidget(new CaixaSessionCard(historico.at(i), body));
    }
    // Takes up the spare height, so a few cards stay at the top at their natural size. The loading
    // and empty texts above claim that space themselves to sit in the middle.
    _list->addStretch(1);
}
