/*
 * Opens the transaction report through its route against a scripted cash register back end and
 * checks requests, blocks, tiles, filters, paging, selection, export and deletion. A Report signs
 * a user in, installs the back end double and registers the features. A test fills it with
 * addShift() before show(), because opening the screen already fetches page 1. From then on it
 * acts through widgets or the shared controller, lets the requests settle and compares the last
 * query with what is on screen. Expected figures follow from addShift(): seven movements a round,
 * shown as five blocks.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/date_basis_toggle.h"
#include "features/auth/auth_registration.h"
#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/caixa_registration.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/order/order_registration.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/reports/reports_registration.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/reports_routes.h"
#include "features/reports/screens/reports_screen.h"
#include "features/reports/screens/transaction/screens/transaction_report_screen.h"
#include "features/reports/widgets/report_card_column.h"
#include "features/reports/widgets/report_card_widget.h"
#include "features/reports/widgets/report_filter_panel.h"
#include "features/reports/widgets/transaction_totals_card.h"
#include "features/reports/widgets/tx_block_tile.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/text/price_converter.h"
#include "interface/caixa_exclusao_prompts.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"
#include "support/wiring_fixture.h"
#include "support/xlsx_sheet.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "theme/material_icons.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace TransactionReportScreenTest {

namespace {

// The report's rows come from this path; lastQuery() and pageRequests() look at its requests
// alone.
const QString periodPath = QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo");
const QString orderPath = QStringLiteral("/api/v1/vendor/order");
// The clock stands here in each test. It gives the end date of the first query, the "last month"
// preset and the 1405 in the export's file name.
const QDateTime now(QDate(2026, 3, 18), QTime(14, 5));
constexpr qint64 openSession = 8;
constexpr qint64 closedSession = 7;

// Both themes are built from the default accent colour, so the pictures differ in brightness only.
void applyTheme(bool dark) {
    const QColor accent = ThemeController::defaultTheme().primary;
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

// A deletion that is always confirmed, and what was asked.
class ConfirmingPrompts final : public CaixaExclusaoPrompts {
public:
    QCoro::Task<bool> confirmarExclusao(QString nome) override {
        asked << nome;
        co_return true;
    }
    QCoro::Task<std::optional<QString>> perguntarCancelamentoVenda(double, QString, bool) override {
        // No value means the prompt was dismissed, so a flow that needs a reason does not go on by
        // itself.
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pedirJustificativa() override { co_return std::nullopt; }
    QStringList asked;
};

// The report through its route, against the double's cash register: a closed shift and the open
// one, with the orders of their deliveries.
struct Report {
    // A restricted report signs in an employee whose only module is the cash register; the default
    // is the owner. The body leaves the report ready to open, but with no movements and no window
    // yet.
    explicit Report(bool restricted = false) {
        Clock::set(now);
        if (restricted) {
            w.signIn(QStringLiteral("employee-token"), QStringLiteral("vendor_employee"));
            w.store().setString(AppConstants::employeeModulesKey, R"(["caixa"])");
        } else {
            w.signIn(QStringLiteral("owner-token"));
        }
        state = CaixaBackendDouble::install(w.backend());
        // Two sessions, so that tiles of a closed shift can be told from those of the open one.
        // Movements refer to them by these ids.
        state->sessions.push_back(Json{{"id", closedSession},
                                       {"status", "closed"},
                                       {"operador_nome", "João"},
                                       {"fundo_inicial", "150.00"},
                                       {"opened_at", "2026-03-17 08:00:00"},
                                       {"closed_at", "2026-03-17 22:00:00"}});
        state->sessions.push_back(Json{{"id", openSession},
                                       {"status", "open"},
                                       {"operador_nome", "Maria"},
                                       {"fundo_inicial", "100.00"},
                                       {"opened_at", "2026-03-18 08:00:00"}});
        // Answers any order with a delivery to the same customer, echoing the id asked for. The id
        // is read from all the text after "order_id=", so that parameter has to come last in the
        // query: with more text behind it the number would read as 0.
        w.backend().on("GET", orderPath, [](const RecordedRequest& r) {
            const qint64 id = r.query.section(QStringLiteral("order_id="), 1).toLongLong();
            return ScriptedResponse::json(200,
                                          Json{{"id", id},
                                               {"order_type", "delivery"},
                                               {"delivery_address",
                                                {{"contact_person_name", "Helena Prado"},
                                                 {"contact_person_number", "+5511955554444"},
                                                 {"address", "Rua Augusta, 1500 - Consolação"}}}});
        });
        // The save dialog answers with this path whatever name is suggested. Tests therefore check
        // the suggested name on the dialog and read the bytes from here.
        w.saveFileDialog().nextPath = QDir(saved.path()).filePath(QStringLiteral("saved"));
        registerAuth();
        registerCaixa();
        registerOrder();
        registerReports();
        // Put in after the feature registrations, so that none of them comes later with prompts of
        // its own.
        Get::put<CaixaExclusaoPrompts>(prompts);
    }

    // Adds one movement to the double and returns it for further fields. Finish with the reference
    // before the next add(), because the list it points into grows.
    Json& add(qint64 session, const char* tipo, const char* metodo, double valor,
              const QString& descricao) {
        Json& m = CaixaBackendDouble::addMovement(*state, session, tipo, metodo, valor, descricao);
        // One minute apart, the newest last, as the server lists them newest first.
        minute += 1;
        // The time follows the order of the calls, whichever session is named: the first movement
        // is 119 minutes before now, at 12:06, the ninth 111 minutes before, at 12:14. The count
        // has to stay within 120 or movements would lie in the future; the longest test uses 84.
        m["created_at"] =
            QLocale::c()
                .toString(now.addSecs(-60 * (120 - minute)), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .toStdString();
        m["employee_name"] = "Maria Souza";
        return m;
    }

    // `cycles` rounds of a shift, seven movements each: a counter sale paid in cash and PIX with
    // change handed back, a table, a delivery, a top-up and a withdrawal.
    void addShift(qint64 session, int cycles) {
        for (int i = 0; i < cycles; ++i) {
            // Taken before the round adds anything, so it is a multiple of seven across both
            // shifts. The first round gives sale 5000, table 900 and delivery 700, the next one
            // 5007, 907 and 707.
            const int n = int(state->movements.size());
            const QString sale = QStringLiteral("Venda PDV ") + QString::number(5000 + n);
            // Each movement of the sale carries its items, as the back end lists them.
            const Json items = Json::parse(
                R"([{"nome":"Coxinha","quantidade":2,"subtotal":17},
                    {"nome":"Suco de Laranja","quantidade":1,"subtotal":13}])");
            // Both payments share the sale's description and the change row names it too. The
            // report shows the three rows as one block worth 30 + 20 - 5 = 45.
            add(session, "venda", "dinheiro", 30, sale)["itens"] = items;
            add(session, "venda", "pix", 20, sale)["itens"] = items;
            add(session, "sangria", "dinheiro", 5, QStringLiteral("Troco de ") + sale);
            Json& mesa = add(session, "venda", "credito", 80,
                             QStringLiteral("Mesa 4 #") + QString::number(900 + n));
            // The order id repeats the number in the description, so a block's title and the order
            // fetched for it belong together.
            mesa["order_id"] = 900 + n;
            Json& delivery = add(session, "venda", "pix", 42,
                                 QStringLiteral("Delivery #") + QString::number(700 + n));
            delivery["order_id"] = 700 + n;
            add(session, "suprimento", "dinheiro", 100, QStringLiteral("Reforço de troco"));
            add(session, "sangria", "dinheiro", 50, QStringLiteral("Depósito bancário"));
        }
    }

    // Opens the report through its route in a window of that size.
    TransactionReportScreen* show(QSize size) {
        navigator = std::make_unique<HostedNavigator>(size);
        if (!navigator->exposed()) return nullptr;
        registerReportsRoutes();
        return open();
    }
    // Also used alone for a second visit in the same window, where the registered controller is
    // still the one of the first.
    TransactionReportScreen* open() {
        Navigation::toNamed(RouteHelper::transactionReport);
        HostedNavigator& nav = *navigator;
        EventLoop::waitUntil([&nav] { return nav.top<TransactionReportScreen>() != nullptr; },
                             60'000);
        TransactionReportScreen* screen = nav.top<TransactionReportScreen>();
        // Waits for the first page and the requests that go with it; without this a test could
        // read an empty list.
        if (screen) EventLoop::waitUntil([this] { return w.idle(); }, 60'000);
        return screen;
    }
    HostedNavigator& nav() { return *navigator; }

    // The controller the screen itself uses, so a change made here goes the same way as one made
    // through the filter panel.
    CaixaReportController& report() { return Get::find<CaixaReportController>(); }
    // Needs at least one request on the path, because last() may not be called on an empty list;
    // show() has made one by then.
    QString lastQuery() { return w.backend().requestsTo(periodPath).last().query; }
    int pageRequests() { return w.backend().requestCount(periodPath); }

    WiringFixture w;
    std::shared_ptr<CaixaBackendDouble::State> state;
    std::shared_ptr<ConfirmingPrompts> prompts = std::make_shared<ConfirmingPrompts>();
    // Removed together with the Report, so each test saves into a folder of its own.
    QTemporaryDir saved;
    int minute = 0;
    // Declared last and therefore destroyed first: the window and its screens go while the fixture
    // and the double they talk to still exist.
    std::unique_ptr<HostedNavigator> navigator;
};

// Searches the whole tree below root and returns null when no object has both the type and the
// name. A check for absence can therefore use it directly.
template <class T>
T* child(QWidget* root, const char* name) {
    return root->findChild<T*>(QLatin1String(name));
}

// False for a missing widget as well as for a hidden one, and for one inside a hidden parent.
// Where a widget must not exist at all, the tests use child() instead.
bool shown(QWidget* root, const char* name) {
    const QWidget* w = child<QWidget>(root, name);
    return w && w->isVisible();
}

// Looks at built tiles only and takes the first match. The list runs newest first, so among
// several "Sangria" tiles this is the newest one built.
TxBlockTile* tileTitled(TransactionReportScreen* screen, const QString& title) {
    for (TxBlockTile* tile : screen->tiles())
        if (tile->block().title == title) return tile;
    return nullptr;
}

// The titles of the list's blocks, built into tiles or not.
QStringList titles(TransactionReportScreen* screen) {
    QStringList out;
    for (const TxBlock& block : screen->blocks()) out << block.title;
    return out;
}

// A file that cannot be opened reads as empty, which then fails in the checks on its content.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestTransactionReportScreen final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // Runs once before the first test. Texts and fonts have to be in place before a screen is
    // built, since labels are compared word for word and pictures are taken.
    void initTestCase() {
        ProgramAssets::installTexts();
        AppFonts::load();
    }
    // Runs after each data row, so neither the dark theme nor the fixed clock reaches the next
    // one.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void theReportAtTwoWidths_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // 360 lies below and 1100 above the width of 400 at which the totals cards start to show
        // their label.
        QTest::newRow("light, narrow") << false << 360;
        QTest::newRow("light, wide") << false << 1100;
        QTest::newRow("dark, narrow") << true << 360;
        QTest::newRow("dark, wide") << true << 1100;
    }
    // The first visit asks for everything since 2020 with every kind, origin, mode and method;
    // the cards show the server's totals, the tiles the blocks of the loaded rows.
    void theReportAtTwoWidths() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        applyTheme(dark);
        Report r;
        QVERIFY(r.w.ready());
        // The closed shift goes in first and so gets the older times; the open shift's blocks must
        // then lead the list.
        r.addShift(closedSession, 1);
        r.addShift(openSession, 1);
        TransactionReportScreen* screen = r.show(QSize(width, 1000));
        QVERIFY(screen);
        // Page 1 of twenty rows. The start date is the fixed first day of 2020 and the end date
        // comes from the clock, and each filter group is spelled out in full although nothing is
        // narrowed.
        QCOMPARE(r.lastQuery(),
                 QStringLiteral("limit=20&offset=1&from=2020-01-01&to=2026-03-18"
                                "&tipos[]=mesa&tipos[]=delivery&tipos[]=pdv&tipos[]=retirada"
                                "&tipos[]=suprimento&tipos[]=sangria"
                                "&login[]=guest&login[]=logged&login[]=app"
                                "&retirada_tipo[]=comer&retirada_tipo[]=levar"
                                "&payment_methods[]=dinheiro&payment_methods[]=pix"
                                "&payment_methods[]=credito&payment_methods[]=debito"
                                "&payment_methods[]=crediario"));
        // The session history and the active session are fetched once for the whole list, not once
        // per tile.
        QCOMPARE(r.w.backend().requestCount("/api/v1/vendor/caixa/historico"), 1);
        QCOMPARE(r.w.backend().requestCount("/api/v1/vendor/caixa/ativo"), 1);
        QVERIFY(!shown(screen, "transactionReportFilterBadge"));
        QVERIFY(!shown(screen, "transactionReportSelectionBar"));
        // Newest first: the open shift's blocks, then the closed one's.
        QCOMPARE(titles(screen).size(), 10);
        // Ten blocks come from fourteen movements, as each sale folds its two payments and its
        // change into one. The 707 and 907 belong to the second round, which started at movement
        // 7.
        QCOMPARE(titles(screen).mid(0, 5), (QStringList{"Sangria", "Suprimento", "Delivery #707",
                                                        "Mesa 4 #907", "Venda PDV avulso"}));
        QCOMPARE(child<TransactionTotalsCard>(screen, "transactionReportVendas")->showsLabel(),
                 width > 400);
        // Two rounds: sales 2 x (30 + 20 + 80 + 42) = 344, money in 2 x 100 = 200, money out 2 x
        // (50 + 5) = 110. The change handed back counts as money out and is not taken off the
        // sales.
        for (const auto& [name, amount] : {std::pair{"transactionReportVendas", 344.0},
                                           std::pair{"transactionReportEntradas", 200.0},
                                           std::pair{"transactionReportSaidas", 110.0}}) {
            auto* card = child<TransactionTotalsCard>(screen, name);
            QVERIFY(card);
            QCOMPARE(child<ElidedLabel>(card, "txTotalsAmount")->fullText(),
                     PriceConverter::convertPrice(amount));
        }
        // The closed shift's withdrawal names its session; its tile offers no deletion.
        TxBlockTile* older = screen->tiles().at(5);
        QCOMPARE(older->block().title, QStringLiteral("Sangria"));
        QTRY_VERIFY(shown(older, "txSessionCaixa"));
        QVERIFY(shown(older, "caixaAcoesFechado"));
        // The contrast to the closed tile: a movement of the open shift does offer deletion.
        QVERIFY(shown(screen->tiles().first(), "caixaAcaoExcluir"));
        // The deliveries name their customer from their orders.
        QTRY_VERIFY(shown(tileTitled(screen, "Delivery #707"), "txBlockCustomer"));
        // A picture taken during an animation would differ from run to run, so each one here waits
        // until the animations have stopped.
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav().host()));
        const QString name =
            QStringLiteral("transaction_report_%1_%2").arg(dark ? "dark" : "light").arg(width);
        QVERIFY(Screenshot::save(r.nav().host(), name));

        // The counter sale unfolds into its items, its payments and its change.
        TxBlockTile* sale = tileTitled(screen, "Venda PDV avulso");
        sale->tapHeader();
        QTRY_VERIFY(shown(sale, "txTroco"));
        // The unfolded rows are laid out in the next turn.
        QTRY_VERIFY(sale->height() >= sale->sizeHint().height());
        // The scroll bar cuts a value down to its current maximum. The list must have grown past
        // the unfolded tile first, or the scroll would stop short of it.
        QTRY_VERIFY(screen->list()->widget()->height() > sale->geometry().bottom());
        screen->list()->verticalScrollBar()->setValue(sale->y() - 6);
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav().host()));
        QVERIFY(Screenshot::save(r.nav().host(), name + QStringLiteral("_unfolded")));

        // The panel open, one type chosen through its dropdown.
        ReportFilterPanel* panel = screen->filterPanel();
        // The filters are folded away until the header is clicked, so the period text and the
        // dropdown buttons are looked at only afterwards.
        QTest::mouseClick(child<QWidget>(panel, "transactionReportFilterHeader"), Qt::LeftButton);
        QTRY_VERIFY(shown(panel, "transactionReportFilters"));
        QCOMPARE(child<QLabel>(panel, "transactionReportPeriodText")->text(),
                 QStringLiteral("01/01/20 – 18/03/26"));
        QTest::mouseClick(child<QAbstractButton>(panel, "transactionReportFilter_Tipo"),
                          Qt::LeftButton);
        // The dropdown may not exist yet right after the click, so the pointer is tested before
        // its visibility.
        QTRY_VERIFY(panel->openDropdown() && panel->openDropdown()->isVisible());
        // Six chips wrap onto rows the popup makes room for.
        ReportFilterDropdown* dropdown = panel->openDropdown();
        // A chip's bottom right corner, mapped into the popup, has to lie inside it. A row of
        // chips cut off at the lower edge would fail here, with the chip's value as the message.
        for (const char* value : {"mesa", "delivery", "pdv", "retirada", "suprimento", "sangria"}) {
            ReportChip* chip = dropdown->chip(QLatin1String(value));
            QTRY_VERIFY2(chip->isVisible() && dropdown->rect().contains(chip->mapTo(
                                                  dropdown, chip->rect().bottomRight())),
                         value);
        }
        QTest::mouseClick(panel->openDropdown()->chip(QStringLiteral("suprimento")),
                          Qt::LeftButton);
        // All types start chosen, so a click takes one away: the type group is now narrowed and
        // counts as 1.
        QTRY_COMPARE(child<QLabel>(panel, "transactionReportFilterBadge")->text(),
                     QStringLiteral("1"));
        QVERIFY(r.w.settle());
        QVERIFY(!r.lastQuery().contains("tipos[]=suprimento"));
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav().host()));
        QVERIFY(Screenshot::save(r.nav().host(), name + QStringLiteral("_filters")));
        // The dropdown is captured by itself, in a picture of its own, and so its own animations
        // are waited for.
        QTRY_VERIFY(EventLoop::animationsStopped(*panel->openDropdown()));
        QVERIFY(Screenshot::save(*panel->openDropdown(), name + QStringLiteral("_dropdown")));
        panel->openDropdown()->close();
        QVERIFY(r.w.settle());
    }

    void theFilterBadgeCountsNarrowedGroups_data() {
        // Each toggle is "kind:value" and flips one filter value. Since everything starts switched
        // on, the listed values are the ones taken away.
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("buttons");
        const QStringList allButtons{"Tipo", "Origem", "Retirada", "Pagamento"};
        const QStringList notTables{"tipo:delivery", "tipo:pdv", "tipo:retirada", "tipo:suprimento",
                                    "tipo:sangria"};
        const QStringList tablesAndDeliveries{"tipo:pdv", "tipo:retirada", "tipo:suprimento",
                                              "tipo:sangria", "login:app"};
        QTest::newRow("everything") << QStringList{} << QString() << allButtons;
        // Neither the search nor the period is a group of choices, so the badge stays hidden.
        QTest::newRow("only the period and a search")
            << QStringList{"search:Mesa", "period"} << QString() << allButtons;
        // Five types off make one narrowed group, not five. The origin button needs deliveries and
        // the mode button needs pickups, so with tables alone both go.
        QTest::newRow("tables only")
            << notTables << QStringLiteral("1") << QStringList{"Tipo", "Pagamento"};
        // Switching off the only type left has no effect; the outcome is the same as in the row
        // above.
        QTest::newRow("the last type left stays")
            << notTables + QStringList{"tipo:mesa"} << QStringLiteral("1")
            << QStringList{"Tipo", "Pagamento"};
        // Types and origins are both narrowed, which makes 2. The origin button is there because
        // deliveries are still chosen.
        QTest::newRow("tables and deliveries of two origins")
            << tablesAndDeliveries << QStringLiteral("2")
            << QStringList{"Tipo", "Origem", "Pagamento"};
        // Turning deliveries off also brings back the origin taken away, so the count falls from 2
        // to 1 instead of keeping a filter whose button is gone.
        QTest::newRow("deliveries off again")
            << tablesAndDeliveries + QStringList{"tipo:delivery"} << QStringLiteral("1")
            << QStringList{"Tipo", "Pagamento"};
        // Two payment methods count once and the pickup mode once: 2. All types are still on, so
        // all four buttons stay.
        QTest::newRow("two methods and one mode")
            << QStringList{"pay:dinheiro", "pay:pix", "retirada:comer"} << QStringLiteral("2")
            << allButtons;
    }
    void theFilterBadgeCountsNarrowedGroups() {
        QFETCH(QStringList, toggles);
        QFETCH(QString, badge);
        QFETCH(QStringList, buttons);
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(openSession, 1);
        TransactionReportScreen* screen = r.show(QSize(720, 900));
        QVERIFY(screen);
        CaixaReportController& c = r.report();
        for (const QString& toggle : toggles) {
            // Splits at the first colon. "period" has none, so its value is empty and its dates
            // are fixed below.
            const QString kind = toggle.section(':', 0, 0);
            const QString value = toggle.section(':', 1);
            if (kind == "tipo") c.toggleTipo(value);
            if (kind == "login") c.toggleLogin(value);
            if (kind == "retirada") c.toggleRetiradaTipo(value);
            if (kind == "pay") c.togglePaymentMethod(value);
            if (kind == "search") c.setSearchText(value);
            if (kind == "period")
                c.setDateRange(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                               QDateTime(QDate(2026, 3, 18), QTime(0, 0)));
            // Each toggle's reload finishes before the next toggle, so the final state does not
            // depend on overlapping answers.
            QVERIFY(r.w.settle());
        }
        ReportFilterPanel* panel = screen->filterPanel();
        panel->toggleOpen();
        QTRY_VERIFY(shown(panel, "transactionReportFilters"));
        // With nothing narrowed the badge must be hidden rather than show a zero.
        QCOMPARE(shown(panel, "transactionReportFilterBadge"), !badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(child<QLabel>(panel, "transactionReportFilterBadge")->text(), badge);
        QStringList present;
        for (const char* group : {"Tipo", "Origem", "Retirada", "Pagamento"})
            if (shown(panel, qPrintable(QStringLiteral("transactionReportFilter_") + group)))
                present << group;
        QCOMPARE(present, buttons);
        // A delivery switched off brings every origin back.
        if (!c.tipos().contains(QStringLiteral("delivery")))
            QCOMPARE(c.login(), (QStringList{"guest", "logged", "app"}));
    }

    // The magnifier applies what was typed and turns into the clear mark, which empties the field
    // and reloads without the search. A second visit keeps the search but not the typed text.
    void theSearchAppliesAndClears() {
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(closedSession, 1);
        r.addShift(openSession, 1);
        TransactionReportScreen* screen = r.show(QSize(720, 900));
        QVERIFY(screen);
        QLineEdit* field = screen->filterPanel()->searchField();
        auto* action = child<QToolButton>(screen, "transactionReportSearchAction");
        QCOMPARE(field->placeholderText(), QStringLiteral("Pesquisar por pedido ou descrição"));
        QCOMPARE(action->text(), MaterialIcons::search);
        // The baseline for the next click: with an empty field and no search applied, the
        // magnifier must not reload.
        const int asked = r.pageRequests();
        QTest::mouseClick(action, Qt::LeftButton);
        QVERIFY(r.w.settle());
        QCOMPARE(r.pageRequests(), asked);

        // A fragment from the middle of "Depósito bancário", so it matches the one withdrawal of
        // each shift and nothing else. The space reaches the query as %20.
        QTest::keyClicks(field, QStringLiteral("sito banc"));
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_COMPARE(action->text(), MaterialIcons::close);
        QVERIFY(r.w.settle());
        QVERIFY(r.lastQuery().endsWith("&search=sito%20banc"));
        QTRY_COMPARE(titles(screen), (QStringList{"Sangria", "Sangria"}));

        // The screen goes but the controller stays, which is why the reopened report still asks
        // with the search and starts with the clear mark over an empty field.
        Navigation::back();
        QTRY_VERIFY(!r.nav().top<TransactionReportScreen>());
        screen = r.open();
        QVERIFY(screen);
        QVERIFY(r.lastQuery().endsWith("&search=sito%20banc"));
        field = screen->filterPanel()->searchField();
        action = child<QToolButton>(screen, "transactionReportSearchAction");
        QVERIFY(field->text().isEmpty());
        QCOMPARE(action->text(), MaterialIcons::close);

        // With a search applied, the button clears even though new text was typed: "Mesa" is
        // thrown away, not searched for.
        QTest::keyClicks(field, QStringLiteral("Mesa"));
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_COMPARE(action->text(), MaterialIcons::search);
        QVERIFY(field->text().isEmpty());
        QVERIFY(r.w.settle());
        QVERIFY(!r.lastQuery().contains("search="));
        QTRY_COMPARE(titles(screen).size(), 10);

        // Enter applies the field as it stands.
        QTest::keyClicks(field, QStringLiteral("Mesa 4"));
        // Return works without the button and applies the text directly. Both table blocks match,
        // the newer one first.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(r.w.settle());
        QVERIFY(r.lastQuery().endsWith("&search=Mesa%204"));
        QTRY_COMPARE(titles(screen), (QStringList{"Mesa 4 #907", "Mesa 4 #900"}));
    }

    // Scrolled near its end the list asks for the next twenty rows, shows a spinner entry
    // meanwhile, joins a sale cut by the page boundary, and stops once every row is in.
    void scrollingLoadsThePagesUntilAllAreIn() {
        Report r;
        QVERIFY(r.w.ready());
        // Seven rounds are 49 rows: pages of 20, 20 and 9.
        r.addShift(openSession, 7);
        TransactionReportScreen* screen = r.show(QSize(560, 700));
        QVERIFY(screen);
        QCOMPARE(r.pageRequests(), 1);
        // The third round's sale lost its cash share to page 2.
        QString cutKey;
        // Each match overwrites the one before, so the key ends up as the oldest counter sale
        // loaded. Newest first, the third round fills rows 15 to 21, and its cash payment is row
        // 21, just past the page.
        for (const TxBlock& block : screen->blocks())
            if (block.kind == "pdv") cutKey = block.subtitle;
        // A key that is not found gives an empty block, whose missing payments then fail the
        // comparison.
        const auto blockOf = [screen](const QString& key) {
            for (const TxBlock& block : screen->blocks())
                if (block.subtitle == key) return block;
            return TxBlock();
        };
        const auto tileOf = [screen](const QString& key) -> TxBlockTile* {
            for (TxBlockTile* tile : screen->tiles())
                if (tile->block().subtitle == key) return tile;
            return nullptr;
        };
        // Only the PIX payment of 20 and the change of 5 are in so far: one method and a total of
        // 15.
        QCOMPARE(blockOf(cutKey).metodos.size(), 1);
        QCOMPARE(blockOf(cutKey).total, 15.0);

        // Set only after page 1 is in. From here the double keeps back each page, which gives the
        // test time to see the spinner entry.
        r.state->holdPeriodPages = true;
        QScrollBar* bar = screen->list()->verticalScrollBar();
        TxBlockTile* cut = nullptr;
        for (int page = 2; page <= 3; ++page) {
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
            QVERIFY(r.w.backend().waitForHeld(1, 60'000));
            // The offset counts pages, not rows: the second request says 2, not 21.
            QVERIFY(r.lastQuery().startsWith(QStringLiteral("limit=20&offset=%1&").arg(page)));
            QTRY_VERIFY(shown(screen, "transactionReportLoadingMore"));
            // Scrolled to the end, the cut sale's tile is built.
            if (page == 2) QVERIFY((cut = tileOf(cutKey)) != nullptr);
            r.w.backend().releaseHeld();
            if (page == 2) {
                // The same tile, its block joined.
                QTRY_COMPARE(cut->block().total, 45.0);
                // The pointer must be the same. The tile is given its new block in place; a
                // rebuilt one would lose its state, such as being unfolded.
                QCOMPARE(tileOf(cutKey), cut);
                QCOMPARE(cut->block().ids.size(), 3);
            }
            // A list still at its end when the page came in may already ask for the next one,
            // which the double holds: the next turn takes that request.
            QTRY_VERIFY(!shown(screen, "transactionReportLoadingMore") ||
                        r.w.backend().heldCount() > 0);
            // Settling makes sense only with nothing held back; a request already held is released
            // in the next turn.
            if (r.w.backend().heldCount() == 0) QVERIFY(r.w.settle());
        }
        r.state->holdPeriodPages = false;
        QCOMPARE(r.report().transacoes()->size(), 49);
        // Five blocks for each round. Page 2 ends with the change row of the sixth round's sale,
        // so this count also shows that the second cut was joined.
        QCOMPARE(screen->blocks().size(), 7 * 5);
        // Scrolling to the end once more must not cause a fourth request.
        bar->setValue(bar->maximum());
        QVERIFY(r.w.settle());
        QCOMPARE(r.pageRequests(), 3);
    }

    // A long list builds the tiles near the part shown only; a tile scrolled far away goes and
    // comes back folded, while the list keeps every block in its place.
    void aLongListBuildsOnlyTheTilesNearView() {
        Report r;
        QVERIFY(r.w.ready());
        // Twelve rounds make 84 rows and 60 blocks, far more than a window 700 high can show.
        r.addShift(openSession, 12);
        TransactionReportScreen* screen = r.show(QSize(560, 700));
        QVERIFY(screen);
        QScrollBar* bar = screen->list()->verticalScrollBar();
        // Goes to the end until all rows are in. Waiting for the request count to rise first
        // matters: settling straight after the scroll could pass before the next page was even
        // asked for.
        while (r.report().transacoes()->size() < 84) {
            const int asked = r.pageRequests();
            bar->setValue(bar->maximum());
            QTRY_VERIFY(r.pageRequests() > asked);
            QVERIFY(r.w.settle());
        }
        QTRY_COMPARE(screen->blocks().size(), 12 * 5);
        // The last page may have grown the list past the part shown: go to its end again.
        bar->setValue(bar->maximum());
        QVERIFY(r.w.settle());
        // Fewer tiles than blocks shows that tiles are built on demand, and the entry above the
        // first tile stands for those left out.
        QVERIFY(screen->tiles().size() < screen->blocks().size());
        QVERIFY(shown(screen, "transactionReportListAbove"));
        // The built tiles are the blocks around the end, in the list's order.
        const QList<TxBlock>& blocks = screen->blocks();
        QTRY_COMPARE(screen->tiles().last()->block(), blocks.last());
        // Finds where the built stretch starts, then compares tile by tile from there. A gap, a
        // repeat or a swapped pair would fail.
        const qsizetype first = blocks.indexOf(screen->tiles().first()->block());
        for (qsizetype k = 0; k < screen->tiles().size(); ++k)
            QCOMPARE(screen->tiles().at(k)->block(), blocks.at(first + k));

        bar->setValue(0);
        // At the top nothing is left out above the first tile, so the placeholder has to go.
        QTRY_VERIFY(!shown(screen, "transactionReportListAbove"));
        TxBlockTile* sale = tileTitled(screen, "Venda PDV avulso");
        QVERIFY(sale);
        sale->tapHeader();
        QVERIFY(sale->isExpanded());
        // A guarded pointer turns null when the tile is deleted, which a plain pointer could not
        // show.
        const QPointer<TxBlockTile> unfolded(sale);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(!unfolded);
        bar->setValue(0);
        // Looked up again, because the old tile no longer exists. The new one starts folded: the
        // unfolded state belongs to the tile, not to the block.
        sale = tileTitled(screen, "Venda PDV avulso");
        QVERIFY(sale);
        QVERIFY(!sale->isExpanded());
        QCOMPARE(screen->tiles().first()->block(), blocks.first());
        QVERIFY(r.w.settle());
    }

    // A filter change while rows are shown puts the centred spinner in their place until page 1
    // is back; an empty period or a refused page shows the empty state.
    void aFilterChangeShowsTheSpinnerThenTheAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("rows");
        QTest::newRow("rows") << 200 << true;
        QTest::newRow("none in the period") << 200 << false;
        QTest::newRow("refused") << 500 << false;
    }
    void aFilterChangeShowsTheSpinnerThenTheAnswer() {
        QFETCH(int, status);
        QFETCH(bool, rows);
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(openSession, 1);
        TransactionReportScreen* screen = r.show(QSize(720, 900));
        QVERIFY(screen);
        QVERIFY(shown(screen, "transactionReportList"));
        // Both branches hold the next page back so that the spinner can be seen. The refusal
        // replaces the double's answer on that path; the other rows keep the double and only delay
        // it.
        if (status != 200)
            r.w.backend().respond("GET", periodPath,
                                  ScriptedResponse::json(status, Json{{"message", "Erro"}}).held());
        else
            r.state->holdPeriodPages = true;
        // Switching credit off narrows the list but leaves rows. January 2025 lies well before the
        // movements, so that range is empty.
        if (rows)
            r.report().togglePaymentMethod(QStringLiteral("credito"));
        else
            r.report().setDateRange(QDateTime(QDate(2025, 1, 1), QTime(0, 0)),
                                    QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
        QVERIFY(r.w.backend().waitForHeld(1, 60'000));
        QTRY_VERIFY(shown(screen, "transactionReportLoading"));
        // The old rows must not stay on view beside the spinner, since they no longer match the
        // filter.
        QVERIFY(!shown(screen, "transactionReportList"));
        // Lifted before the release, so that a later request would not be held back as well.
        r.state->holdPeriodPages = false;
        r.w.backend().releaseHeld();
        QVERIFY(r.w.settle());
        QTRY_VERIFY(!shown(screen, "transactionReportLoading"));
        QCOMPARE(shown(screen, "transactionReportList"), rows);
        QCOMPARE(shown(screen, "transactionReportEmpty"), !rows);
        if (rows) {
            // Only the table was paid by credit, so four of the five blocks remain.
            QCOMPARE(titles(screen).size(), 4);
            return;
        }
        QCOMPARE(child<QLabel>(screen, "transactionReportEmpty")->text(),
                 QStringLiteral("Nenhuma transação encontrada"));
        QCOMPARE(child<QLabel>(screen, "transactionReportEmptyHint")->text(),
                 QStringLiteral("Altere o período ou os filtros"));
        QVERIFY(screen->tiles().isEmpty());
    }

    void aRestrictedViewerOnlyLooks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // An employee without the report module sees the list, the filters and the totals, but no
    // selection, no export and no tile actions.
    void aRestrictedViewerOnlyLooks() {
        QFETCH(bool, dark);
        applyTheme(dark);
        // Signs in the employee who has the cash register module only.
        Report r(true);
        QVERIFY(r.w.ready());
        r.addShift(openSession, 2);
        TransactionReportScreen* screen = r.show(QSize(560, 900));
        QVERIFY(screen);
        // These have to be absent, not just hidden, so child() is used and not shown().
        QVERIFY(!child<QToolButton>(screen, "transactionReportSelectButton"));
        QVERIFY(!child<QToolButton>(screen, "transactionReportExportButton"));
        QVERIFY(shown(screen, "transactionReportFilterHeader"));
        QVERIFY(shown(screen, "transactionReportVendas"));
        QCOMPARE(titles(screen).size(), 10);
        for (const char* action : {"caixaAcaoImprimir", "caixaAcaoExcluir", "caixaAcoesFechado"})
            QVERIFY(!child<QWidget>(screen, action));
        // Unfolding is still allowed: it only reads. The items have to appear.
        TxBlockTile* sale = tileTitled(screen, "Venda PDV avulso");
        QVERIFY(sale);
        sale->tapHeader();
        QTRY_VERIFY(shown(sale, "txItem"));
        // Looked for once more after unfolding, since the tile now shows rows it did not show
        // before.
        QVERIFY(!child<QWidget>(sale, "caixaAcaoImprimir"));
        QTRY_VERIFY(sale->height() >= sale->sizeHint().height());
        QTRY_VERIFY(screen->list()->widget()->height() > sale->geometry().bottom());
        screen->list()->verticalScrollBar()->setValue(sale->y() - 6);
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav().host()));
        QVERIFY(Screenshot::save(r.nav().host(), QStringLiteral("transaction_report_restricted_") +
                                                     (dark ? "dark" : "light")));
        QVERIFY(r.w.settle());
    }

    void picksBlocksAndExportsThem_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // From the hub's card: whole blocks are picked, the selection is exported to a workbook of
    // exactly those movements, and the loaded blocks are picked and let go at once.
    void picksBlocksAndExportsThem() {
        QFETCH(bool, dark);
        applyTheme(dark);
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(closedSession, 1);
        r.addShift(openSession, 1);
        // Built here and not through show(), which would go straight to the report and skip the
        // hub.
        r.navigator = std::make_unique<HostedNavigator>(QSize(720, 1000));
        HostedNavigator& nav = *r.navigator;
        QVERIFY(nav.exposed());
        registerReportsRoutes();
        Navigation::toNamed(RouteHelper::reports);
        EventLoop::waitUntil([&nav] { return nav.top<ReportsScreen>() != nullptr; }, 60'000);
        ReportsScreen* hub = nav.top<ReportsScreen>();
        QVERIFY(hub);
        ReportCardWidget* card = nullptr;
        // The hub's cards may come in after the screen does, so the search is repeated until the
        // one with this key is found.
        QTRY_VERIFY([&] {
            for (ReportCardWidget* c : hub->column()->cards())
                if (c->definition().key == QLatin1String("transactions")) card = c;
            return card != nullptr;
        }());
        QTest::mouseClick(card, Qt::LeftButton);
        EventLoop::waitUntil([&nav] { return nav.top<TransactionReportScreen>() != nullptr; },
                             60'000);
        TransactionReportScreen* screen = nav.top<TransactionReportScreen>();
        QVERIFY(screen);
        QVERIFY(r.w.settle());

        auto* select = child<QToolButton>(screen, "transactionReportSelectButton");
        auto* exportButton = child<QToolButton>(screen, "transactionReportExportButton");
        QCOMPARE(select->toolTip(), QStringLiteral("Selecionar transações"));
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar (filtro atual)"));
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_VERIFY(shown(screen, "transactionReportSelectionBar"));
        QCOMPARE(select->toolTip(), QStringLiteral("Cancelar seleção"));
        QCOMPARE(child<QLabel>(screen, "transactionReportSelectionText")->text(),
                 QStringLiteral("Toque nas transações pra selecionar"));
        // With nothing picked there is nothing to clear, so the button stays hidden.
        QVERIFY(!shown(screen, "transactionReportClearSelection"));
        TxBlockTile* sale = tileTitled(screen, "Venda PDV avulso");
        TxBlockTile* topUp = tileTitled(screen, "Suprimento");
        // While selecting, a click on the header picks the block instead of unfolding it, which
        // the check on isExpanded() below confirms.
        for (TxBlockTile* tile : {sale, topUp})
            QTest::mouseClick(child<QWidget>(tile, "txBlockHeader"), Qt::LeftButton);
        // The count is in movements, not blocks: three for the sale and one for the top-up.
        QTRY_COMPARE(child<QLabel>(screen, "transactionReportSelectionText")->text(),
                     QStringLiteral("4 lançamento(s) selecionado(s)"));
        QCOMPARE(exportButton->toolTip(), QStringLiteral("Exportar 4 selecionado(s)"));
        QVERIFY(!sale->isExpanded());
        QVERIFY(shown(screen, "transactionReportClearSelection"));
        QTRY_VERIFY(EventLoop::animationsStopped(nav.host()));
        QVERIFY(Screenshot::save(nav.host(), QStringLiteral("transaction_report_selection_") +
                                                 (dark ? "dark" : "light")));

        QTest::mouseClick(exportButton, Qt::LeftButton);
        EventLoop::waitUntil(
            [&nav] {
                // The export menu is a view of its own on top of the report, so the entry is
                // searched for in the top view and not in the screen.
                return nav.topView() && nav.topView()->findChild<QWidget*>("exportExcelEntry");
            },
            60'000);
        QVERIFY(nav.topView()->findChild<QWidget*>("exportExcelEntry"));
        QTest::mouseClick(nav.topView()->findChild<QWidget*>("exportExcelEntry"), Qt::LeftButton);
        // Writing the workbook may take longer than the default wait, so this one gets a longer
        // limit.
        QTRY_COMPARE_WITH_TIMEOUT(r.w.saveFileDialog().asked.size(), 1, 60'000);
        QCOMPARE(r.w.saveFileDialog().asked.first().suggestedName,
                 QStringLiteral("transacoes_20260318_1405.xlsx"));
        QVERIFY(r.w.settle());
        const QByteArray xlsx = fileBytes(*r.w.saveFileDialog().nextPath);
        const XlsxSheet sales = XlsxSheet::read(xlsx, 1);
        // The sale's two payments, newest first: PIX is the ninth movement, at 12:14, and cash the
        // eighth. An empty A4 shows that no unpicked sale got in.
        QCOMPARE(sales.row(2, 4),
                 (QStringList{"Venda PDV 5007", "PDV avulso", "2026-03-18 12:14:00", "PIX"}));
        QCOMPARE(sales.row(3, 4).at(3), QStringLiteral("Dinheiro"));
        QVERIFY(!sales.cells.contains("A4"));
        const XlsxSheet cash = XlsxSheet::read(xlsx, 2);
        // The second sheet holds the movements that are not sales. The change is there because it
        // belongs to the picked sale block; the withdrawal is not, as it was never picked.
        QCOMPARE(cash.row(2, 2), (QStringList{"Reforço de troco", "Suprimento"}));
        QCOMPARE(cash.row(3, 2), (QStringList{"Troco de Venda PDV 5007", "Troco"}));
        QVERIFY(!cash.cells.contains("A4"));

        // The first press picks all fourteen loaded movements, the four already chosen included;
        // the second lets go of all of them.
        QTest::mouseClick(child<QPushButton>(screen, "transactionReportSelectLoaded"),
                          Qt::LeftButton);
        QTRY_COMPARE(child<QLabel>(screen, "transactionReportSelectionText")->text(),
                     QStringLiteral("14 lançamento(s) selecionado(s)"));
        QTest::mouseClick(child<QPushButton>(screen, "transactionReportSelectLoaded"),
                          Qt::LeftButton);
        // With an empty selection the export goes back to the current filter, although selecting
        // is still switched on until the next click.
        QTRY_COMPARE(exportButton->toolTip(), QStringLiteral("Exportar (filtro atual)"));
        QTest::mouseClick(select, Qt::LeftButton);
        QTRY_VERIFY(!shown(screen, "transactionReportSelectionBar"));
        QVERIFY(r.w.settle());
    }

    // Without the session list (its request refused) the tiles show no session lines; the rest of
    // the report stands.
    void withoutTheSessionListTilesShowNoSession() {
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(closedSession, 1);
        // Set before the screen opens, because the session list is asked for once on opening.
        r.w.backend().respond("GET", AppConstants::caixaHistoricoUri,
                              ScriptedResponse::json(500, Json{{"message", "Erro"}}));
        TransactionReportScreen* screen = r.show(QSize(720, 900));
        QVERIFY(screen);
        QVERIFY(r.w.settle());
        QCOMPARE(r.w.backend().requestCount(AppConstants::caixaHistoricoUri), 1);
        QCOMPARE(titles(screen).size(), 5);
        for (TxBlockTile* tile : screen->tiles()) QVERIFY(!child<QWidget>(tile, "txSessionCaixa"));
        // The closed shift's mark still shows, so it does not depend on the session list.
        QVERIFY(shown(tileTitled(screen, "Suprimento"), "caixaAcoesFechado"));
    }

    // The period chip opens the sheet with the report's dates and no basis; the confirmed range
    // is asked for by its calendar dates.
    void thePeriodChipAsksForTheChosenRange() {
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(openSession, 1);
        TransactionReportScreen* screen = r.show(QSize(720, 900));
        QVERIFY(screen);
        // The period chip sits inside the folded filter panel, which has to be open before the
        // click.
        screen->filterPanel()->toggleOpen();
        QTest::mouseClick(child<QPushButton>(screen, "transactionReportPeriodChip"),
                          Qt::LeftButton);
        EventLoop::waitUntil([&r] { return r.nav().top<DateRangePickerSheet>() != nullptr; },
                             60'000);
        DateRangePickerSheet* sheet = r.nav().top<DateRangePickerSheet>();
        QVERIFY(sheet);
        QCOMPARE(sheet->basis(), std::optional<DateBasis>());
        QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
        // The clock stands on 18 March 2026, so last month is 1 to 28 February. The query starts
        // at page 1 again.
        QTRY_VERIFY(r.lastQuery().startsWith("limit=20&offset=1&from=2026-02-01&to=2026-02-28&"));
        QTRY_COMPARE(child<QLabel>(screen, "transactionReportPeriodText")->text(),
                     QStringLiteral("01/02/26 – 28/02/26"));
        QVERIFY(r.w.settle());
        // The movements all date from 18 March, so the chosen month has none.
        QTRY_VERIFY(shown(screen, "transactionReportEmpty"));
    }

    // Deleting a withdrawal of the open shift from its tile removes it from the server and the
    // report loads page 1 again without it.
    void aDeletedMovementLeavesTheReport() {
        Report r;
        QVERIFY(r.w.ready());
        r.addShift(openSession, 1);
        TransactionReportScreen* screen = r.show(QSize(720, 900));
        QVERIFY(screen);
        // The only "Sangria" block is the cash deposit; the change of 5 is also a withdrawal but
        // sits inside the sale's block.
        TxBlockTile* withdrawal = tileTitled(screen, "Sangria");
        // Read before the click, because the reload takes this tile's block off the list.
        const qint64 id = withdrawal->block().ids.first();
        const int asked = r.pageRequests();
        QTest::mouseClick(child<QAbstractButton>(withdrawal, "caixaAcaoExcluir"), Qt::LeftButton);
        QTRY_COMPARE(r.prompts->asked.size(), 1);
        QVERIFY(r.w.settle());
        QCOMPARE(
            r.w.backend().requestCount("/api/v1/vendor/caixa/transacao/" + QString::number(id)), 1);
        // Exactly one page request more: the list is fetched again once, and the five blocks
        // become four.
        QCOMPARE(r.pageRequests(), asked + 1);
        QTRY_COMPARE(titles(screen), (QStringList{"Suprimento", "Delivery #700", "Mesa 4 #900",
                                                  "Venda PDV avulso"}));
    }
};

}  // namespace TransactionReportScreenTest

// The moc output included after this line belongs to the class above, which is declared in a
// source file and not in a header.
QTEST_MAIN(TransactionReportScreenTest::TestTransactionReportScreen)
#include "tst_transaction_report_screen.moc"
