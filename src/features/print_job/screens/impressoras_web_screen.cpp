/*
 * Shows how this device takes part in cloud printing and lets the user manage the accounts linked
 * to it. The screen is a column of cards redrawn as a whole from the controllers' current state
 * and from the day's jobs, which are loaded once the first drawing is done. Buttons start detached
 * coroutines that call the job controller and then report the outcome in a short message. Each
 * coroutine checks that the screen still exists after its wait, because the user can leave while a
 * request is running.
 */
#include "features/print_job/screens/impressoras_web_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/helpers/print_job_labels.h"
#include "features/print_job/screens/pairing_code_dialog.h"
#include "features/printer/controllers/printer_controller.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// A null role leaves themeRole unset; jobLine() uses that for a failed status, which brings its
// own colour.
QLabel* webText(const QString& value, QWidget* parent, const char* name, int px,
                const char* role = "bodyText") {
    auto* l = new QLabel(value, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPixelSize(px);
    l->setFont(f);
    if (role) l->setProperty("themeRole", QLatin1String(role));
    l->setWordWrap(true);
    return l;
}

QLabel* webGlyph(const QString& icon, int size, QWidget* parent, const char* role) {
    auto* l = new QLabel(icon, parent);
    l->setFont(AppFonts::iconFont(size));
    l->setProperty("themeRole", QLatin1String(role));
    return l;
}

void webTell(const QString& message, int durationMs = 4000) {
    AppSnackbarRequest options;
    options.durationMs = durationMs;
    showAppSnackbar(QString(), message, options);
}

// The column under a section's rows that holds its buttons.
QVBoxLayout* controlsColumn(QWidget* controls) {
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    return column;
}

// The parent may be null when the button is handed to card(), which adopts it.
QPushButton* webButton(const QString& label, const char* name, const char* role, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setObjectName(QLatin1String(name));
    b->setProperty("themeRole", QLatin1String(role));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    return b;
}

}  // namespace

ImpressorasWebScreen::ImpressorasWebScreen(ImpressorasWebDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("impressorasWebScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Impressões Web"), true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("impressorasWebBody"));
    body->setMaximumWidth(760);
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(16, 16, 16, 24);
    _column->setSpacing(14);
    scroll->setWidget(body);
    // The alignment shows once the viewport is wider than the body's 760 pixels: at 1000 it leaves
    // 120 on each side.
    scroll->setAlignment(Qt::AlignHCenter);
    column->addWidget(scroll, 1);
    // The job and printer controllers are followed, the activity source is not; its jobs reach the
    // screen through the load started below.
    new ControllerFollower(this, {_deps.jobs, _deps.printers}, [this] { rebuild(); });
    rebuild();
    runDetached(carregarAtividadeRecente(), QStringLiteral("atividade de impressão"));
}

ImpressorasWebScreen::~ImpressorasWebScreen() = default;

// Fetches the jobs of the day into _jobs and redraws. It does not raise _loadingJobs, it just
// lowers it when done.
QCoro::Task<> ImpressorasWebScreen::carregarAtividadeRecente() {
    // Without an activity source there is nothing to wait for; the flag is still lowered, or the
    // activity card would keep its spinner.
    if (!_deps.activity) {
        _loadingJobs = false;
        rebuild();
        co_return;
    }
    QPointer<ImpressorasWebScreen> self(this);
    // The program's clock is preferred; the system date serves when no clock function was given.
    const QDate today = _deps.today ? _deps.today() : QDate::currentDate();
    QList<PrintJobReportModel> jobs = co_await _deps.activity->jobsOfDay(today);
    if (!self) co_return;
    _jobs = std::move(jobs);
    // Lowered before the redraw, because the activity card tests this flag before it looks at
    // _jobs.
    _loadingJobs = false;
    rebuild();
}

// Throws the cards away and builds them anew, so whatever must survive a redraw belongs in a
// member and not in a widget. The column is emptied first, or the cards would pile up with each
// call.
void ImpressorasWebScreen::rebuild() {
    clearLayout(_column);
    _column->addWidget(whoCard());
    _column->addWidget(minhaImpressoraCard());
    // The two cards for requests and linked accounts appear just when they have entries. They use
    // _deps.jobs without testing it, so these conditions are also what protects them from a null
    // controller.
    if (_deps.jobs && !_deps.jobs->incomingRequests().isEmpty())
        _column->addWidget(pedidosDeVinculoCard());
    if (_deps.jobs && !_deps.jobs->connectedAccounts().isEmpty())
        _column->addWidget(conectadoComCard());
    _column->addWidget(gerarCodigoGatewayCard());
    _column->addWidget(atividadeRecenteCard());
    _column->addStretch(1);
}

// Common frame of the information cards: heading, label and value rows, an optional tinted note
// and optional buttons, from top to bottom. An empty footer or a null controls leaves that part
// out. The card takes ownership of controls.
QWidget* ImpressorasWebScreen::card(const QString& icon, const QString& title,
                                    const QList<Row>& rows, const QString& footer,
                                    QWidget* controls, const char* name) {
    auto* card = new QWidget(this);
    card->setObjectName(QLatin1String(name));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(webGlyph(icon, 22, card, "accentIcon"));
    QLabel* heading = webText(title, card, "cardTitle", 15);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    head->addWidget(heading, 1);
    column->addLayout(head);
    if (!rows.isEmpty()) {
        auto* divider = new QFrame(card);
        divider->setProperty("themeRole", QStringLiteral("divider"));
        divider->setFixedHeight(1);
        column->addWidget(divider);
    }
    // Separators go between rows and not after the last. Four rows get three of them, besides the
    // divider under the heading.
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame(card);
            line->setProperty("themeRole", QStringLiteral("divider"));
            line->setFixedHeight(1);
            column->addWidget(line);
        }
        auto* row = new QHBoxLayout;
        QLabel* label = webText(rows.at(i).label, card, "rowLabel", 13, "hint");
        QLabel* value = webText(rows.at(i).value, card, "rowValue", 13);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Label and value share the width two to three, so of 500 free pixels about 200 go to the
        // label and 300 to the value.
        row->addWidget(label, 2);
        row->addWidget(value, 3);
        column->addLayout(row);
    }
    if (!footer.isEmpty()) {
        auto* note = new QWidget(card);
        note->setObjectName(QStringLiteral("cardFooter"));
        note->setProperty("themeRole", QStringLiteral("tintedBox"));
        note->setAttribute(Qt::WA_StyledBackground);
        auto* noteRow = new QHBoxLayout(note);
        noteRow->setContentsMargins(10, 8, 10, 8);
        noteRow->addWidget(webGlyph(MaterialIcons::infoOutline, 16, note, "accentIcon"), 0,
                           Qt::AlignTop);
        noteRow->addWidget(webText(footer, note, "cardFooterText", 12), 1);
        column->addWidget(note);
    }
    if (controls) {
        // Callers create the controls before the card exists, so they arrive without a parent;
        // from here on they are deleted with the card.
        controls->setParent(card);
        column->addWidget(controls);
    }
    return card;
}

QWidget* ImpressorasWebScreen::whoCard() {
    // With no viewer function the rows are made from default facts, so the card is still drawn.
    const GatewayViewerRows who =
        gatewayViewerRows(_deps.viewer ? _deps.viewer() : GatewayViewerFacts{});
    return card(MaterialIcons::person, QStringLiteral("Quem está vendo esta tela"),
                {{QStringLiteral("Nome"), who.name},
                 {QStringLiteral("Função"), who.role},
                 {QStringLiteral("Restaurante"), who.restaurant},
                 {QStringLiteral("Dispositivo"), who.device}},
                QString(), nullptr, "whoCard");
}

// With a default printer the card has two rows and no note. Without one, or without a printer
// controller, it has a single row and the note on how to set one up.
QWidget* ImpressorasWebScreen::minhaImpressoraCard() {
    const std::optional<SavedPrinter> printer =
        _deps.printers ? _deps.printers->defaultPrinter() : std::nullopt;
    QList<Row> rows{{QStringLiteral("Impressora padrão"),
                     printer ? printer->name : QStringLiteral("Nenhuma configurada")}};
    if (printer)
        rows.append({QStringLiteral("Conexão"), connectionTypeName(printer->connectionType)});
    return card(MaterialIcons::print, QStringLiteral("Minha impressora"), rows,
                printer ? QString()
                        : QStringLiteral("Configure em \"Impressoras\" pra esse aparelho poder "
                                         "imprimir os pedidos."),
                nullptr, "myPrinterCard");
}

// Needs _deps.jobs, which rebuild() has tested. The names stand in the rows and the buttons in a
// column below them, both in the order of the requests: with two requests, the second pair of
// buttons answers the second row.
QWidget* ImpressorasWebScreen::pedidosDeVinculoCard() {
    const QList<PrintTargetModel> requests = _deps.jobs->incomingRequests();
    QList<Row> rows;
    // Left without a parent until card() adopts it at the end.
    auto* controls = new QWidget;
    QVBoxLayout* column = controlsColumn(controls);
    for (const PrintTargetModel& request : requests) {
        rows.append({gatewayAccountName(request.requesterName), QString()});
        auto* pair = new QHBoxLayout;
        QPushButton* no =
            webButton(QStringLiteral("Recusar"), "linkReject", "outlinedButton", controls);
        QPushButton* yes =
            webButton(QStringLiteral("Aceitar"), "linkAccept", "primaryButton", controls);
        // The request is captured by value: the list is local and gone by the time a button is
        // clicked.
        connect(no, &QPushButton::clicked, this, [this, request] {
            runDetached(recusarVinculo(request), QStringLiteral("recusar vínculo"));
        });
        connect(yes, &QPushButton::clicked, this, [this, request] {
            runDetached(aceitarVinculo(request), QStringLiteral("aceitar vínculo"));
        });
        pair->addWidget(no, 1);
        pair->addWidget(yes, 1);
        column->addLayout(pair);
    }
    return card(MaterialIcons::personAdd, QStringLiteral("Pedidos de vínculo"), rows,
                QStringLiteral("Aceitar faz os pedidos dessa conta virem sempre pra esse "
                               "dispositivo."),
                controls, "linkRequestsCard");
}

// Built like the request card, with one button per account in the order of the rows. It too relies
// on rebuild() having tested _deps.jobs.
QWidget* ImpressorasWebScreen::conectadoComCard() {
    const QList<PrintTargetModel> accounts = _deps.jobs->connectedAccounts();
    QList<Row> rows;
    auto* controls = new QWidget;
    QVBoxLayout* column = controlsColumn(controls);
    for (const PrintTargetModel& account : accounts) {
        rows.append({gatewayAccountName(account.requesterName), QStringLiteral("Conectado")});
        QPushButton* off = webButton(QStringLiteral("Desconectar"), "accountDisconnect",
                                     "outlinedButton", controls);
        // The account is copied into the handler, since the list ends with this method.
        connect(off, &QPushButton::clicked, this, [this, account] {
            runDetached(desconectarConta(account), QStringLiteral("desconectar conta"));
        });
        column->addWidget(off);
    }
    return card(MaterialIcons::people, QStringLiteral("Conectado com"), rows,
                QStringLiteral("Os pedidos dessas contas vêm sempre pra este dispositivo."),
                controls, "connectedCard");
}

QWidget* ImpressorasWebScreen::gerarCodigoGatewayCard() {
    QPushButton* generate = webButton(QStringLiteral("Gerar código de pareamento"),
                                      "pairingGenerate", "primaryButton", nullptr);
    connect(generate, &QPushButton::clicked, this,
            [this] { runDetached(gerarEExibirCodigo(), QStringLiteral("código de pareamento")); });
    // No rows are passed, so card() draws no divider under the heading. The ten minutes are fixed
    // text: the controller returns just the code, so a change of its lifetime has to be repeated
    // here by hand.
    return card(MaterialIcons::qrCode, QStringLiteral("Virar gateway de outra conta"), {},
                QStringLiteral("Gere um código e passe pro parceiro digitar na tela dele. Válido "
                               "por 10 minutos e de uso único."),
                generate, "pairingCard");
}

// Draws its own frame instead of calling card(), whose heading has no place for a button and whose
// rows are plain pairs of text.
QWidget* ImpressorasWebScreen::atividadeRecenteCard() {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("activityCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(webGlyph(MaterialIcons::history, 22, card, "accentIcon"));
    QLabel* heading = webText(QStringLiteral("Atividade de hoje"), card, "cardTitle", 15);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    head->addWidget(heading, 1);
    QPushButton* report =
        webButton(QStringLiteral("Ver relatório completo"), "activityReport", "textButton", card);
    connect(report, &QPushButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::printJobReport); });
    head->addWidget(report);
    column->addLayout(head);
    auto* divider = new QFrame(card);
    divider->setProperty("themeRole", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    // Loading is tested before emptiness; otherwise the card would say that nothing was printed
    // today while the answer is still on its way.
    if (_loadingJobs) {
        auto* spin = new CircularProgressWidget(card);
        spin->setObjectName(QStringLiteral("activityLoading"));
        spin->setFixedSize(24, 24);
        column->addWidget(spin, 0, Qt::AlignHCenter);
    } else if (_jobs.isEmpty()) {
        column->addWidget(webText(QStringLiteral("Nenhuma impressão hoje ainda."), card,
                                  "activityEmpty", 13, "hint"));
    } else {
        for (int i = 0; i < _jobs.size(); ++i) {
            if (i > 0) {
                auto* line = new QFrame(card);
                line->setProperty("themeRole", QStringLiteral("divider"));
                line->setFixedHeight(1);
                column->addWidget(line);
            }
            column->addWidget(jobLine(_jobs.at(i), card));
        }
    }
    return card;
}

// One job as two columns: what was printed and for whom on the left, which takes the spare width,
// and time and status on the right.
QWidget* ImpressorasWebScreen::jobLine(const PrintJobReportModel& job, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("activityJob"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    auto* left = new QVBoxLayout;
    left->setSpacing(1);
    left->addWidget(
        webText(PrintJobLabels::jobTypeLabel(job.jobType) + QStringLiteral(" — ") + job.creatorName,
                line, "activityJobTitle", 13));
    // The device line is left out when the job names none, and the entry is then one line shorter
    // on the left.
    if (job.deviceName)
        left->addWidget(webText(*job.deviceName, line, "activityJobDevice", 11, "hint"));
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(1);
    // The stored moment is turned into local time first: 14:05 UTC reads 11:05 on a device three
    // hours behind. The C locale keeps the format the same whatever the system language.
    QLabel* time =
        webText(QLocale::c().toString(job.createdAt.toLocalTime().time(), QStringLiteral("HH:mm")),
                line, "activityJobTime", 11, "hint");
    time->setAlignment(Qt::AlignRight);
    right->addWidget(time);
    const bool failed = PrintJobLabels::isFailed(job.status);
    // A failed job gets no theme role, so that the red set below is its one source of colour.
    QLabel* status = webText(PrintJobLabels::statusLabel(job.status), line, "activityJobStatus", 12,
                             failed ? nullptr : "hint");
    if (failed) status->setStyleSheet(QStringLiteral("color: #E53935;"));
    status->setAlignment(Qt::AlignRight);
    right->addWidget(status);
    row->addLayout(right);
    return line;
}

// Asks the controller for a code and shows it in a dialog. No code means the request failed, and
// the user is told to try again.
QCoro::Task<> ImpressorasWebScreen::gerarEExibirCodigo() {
    if (!_deps.jobs) co_return;
    QPointer<ImpressorasWebScreen> self(this);
    const std::optional<QString> code = co_await _deps.jobs->generatePairingCode();
    if (!self) co_return;
    if (!code) {
        webTell(QStringLiteral("Não foi possível gerar o código. Tente de novo."), 4000);
        co_return;
    }
    QCoro::Task<> shown = PairingCodeDialog::present(*code);
    // Nothing of the screen is used after the dialog closes, so self needs no second test.
    co_await std::move(shown);
}

// The request is taken by value so that it lives in the coroutine across the wait, even if a
// redraw has meanwhile removed the button and its handler. No redraw is started here; that is left
// to the follower set up in the constructor.
QCoro::Task<> ImpressorasWebScreen::aceitarVinculo(PrintTargetModel request) {
    if (!_deps.jobs) co_return;
    QPointer<ImpressorasWebScreen> self(this);
    const bool ok = co_await _deps.jobs->acceptIncoming(request.id);
    if (!self) co_return;
    // A missing name and one made of spaces both end up empty after trimming, and the message then
    // says "conta" in its place.
    const QString name = request.requesterName.value_or(QString()).trimmed();
    webTell(ok ? QStringLiteral("Conectado a ") +
                     (name.isEmpty() ? QStringLiteral("conta") : name) +
                     QStringLiteral(". Os pedidos dela vão vir pra cá.")
               : QStringLiteral("Não foi possível aceitar. Tente de novo."));
}

// Takes the same course as accepting: a copy of the request, a wait, a test of self, a message.
// Once the screen is gone, the outcome is not reported.
QCoro::Task<> ImpressorasWebScreen::recusarVinculo(PrintTargetModel request) {
    if (!_deps.jobs) co_return;
    QPointer<ImpressorasWebScreen> self(this);
    const bool ok = co_await _deps.jobs->rejectIncoming(request.id);
    if (!self) co_return;
    webTell(ok ? QStringLiteral("Pedido recusado.")
               : QStringLiteral("Não foi possível recusar. Tente de novo."));
}

// Ends the link by the id of the account's record and then reports the result.
QCoro::Task<> ImpressorasWebScreen::desconectarConta(PrintTargetModel account) {
    if (!_deps.jobs) co_return;
    QPointer<ImpressorasWebScreen> self(this);
    const bool ok = co_await _deps.jobs->disconnectAccount(account.id);
    if (!self) co_return;
    // The name comes from the same helper as the row in the card, so the message calls the account
    // what the card called it.
    webTell(ok ? gatewayAccountName(account.requesterName) + QStringLiteral(" desconectada.")
               : QStringLiteral("Não foi possível desconectar. Tente de novo."));
}
