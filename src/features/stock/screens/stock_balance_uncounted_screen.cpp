/*
 * Lists the products a stock count left out and lets the user count them all as 0 in one step. The
 * constructor builds the widgets once; what they show comes from _lines and _zeroed through
 * rebuild(), which has to run after either changes. Zeroing runs from the button through zeroAll()
 * into the coroutine zeroFlow(), which waits for the sheet's answer, hands the lines to the
 * controller, empties its own list and rebuilds. Closing the screen always goes through leave().
 */
#include "features/stock/screens/stock_balance_uncounted_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/widgets/stock_tint_band.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

QPushButton* uncountedTextButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("themeRole", QStringLiteral("textButton"));
    button->setFont(robotoBold(14));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame* uncountedLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    return line;
}

// The sheet that asks before every line is counted as 0: true for "Zerar todos".
class ZeroAllSheet final : public QFrame {
public:
    // The number of lines serves only the wording of the question; the sheet changes nothing
    // itself. Its answer is the bool it closes with, which zeroFlow() acts on. It is created
    // without a parent, so whoever shows it takes charge of its lifetime.
    explicit ZeroAllSheet(qsizetype lines) {
        setObjectName(QStringLiteral("zeroAllSheet"));
        setProperty("themeRole", QStringLiteral("bottomSheet"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 16, 12);
        column->setSpacing(10);
        auto* title = new QLabel(QStringLiteral("Zerar todos?"), this);
        title->setObjectName(QStringLiteral("zeroAllTitle"));
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoBold(17));
        column->addWidget(title);
        auto* text = new QLabel(StockBalanceLook::zeroAllQuestion(lines), this);
        text->setObjectName(QStringLiteral("zeroAllText"));
        text->setProperty("themeRole", QStringLiteral("secondaryText"));
        text->setFont(robotoRegular(14));
        text->setWordWrap(true);
        column->addWidget(text);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        QPushButton* cancel =
            uncountedTextButton(QStringLiteral("Cancelar"), QStringLiteral("zeroAllCancel"), this);
        connect(cancel, &QPushButton::clicked, this,
                [this] { Navigation::closeView(this, false); });
        buttons->addWidget(cancel);
        QPushButton* confirm = uncountedTextButton(QStringLiteral("Zerar todos"),
                                                   QStringLiteral("zeroAllConfirm"), this);
        // The only path that answers true. Cancelling gives false, and zeroFlow() leaves the lines
        // alone for both false and a missing answer.
        connect(confirm, &QPushButton::clicked, this,
                [this] { Navigation::closeView(this, true); });
        buttons->addWidget(confirm);
        column->addLayout(buttons);
    }
};

}  // namespace

// Keeps a reference to the controller, so deps.balances must not be null and must outlive the
// screen. The lines, names and products are taken by value and moved in: emptying _lines later
// does not touch the caller's list.
StockBalanceUncountedScreen::StockBalanceUncountedScreen(
    StockBalanceScreenDeps deps, QList<StockBalanceItemResult> lines, StockGroupNames groupNames,
    StockGroupNames subgroupNames, StockProductsById products, QWidget* parent)
    : QWidget(parent),
      _balances(*deps.balances),
      _lines(std::move(lines)),
      _groupNames(std::move(groupNames)),
      _subgroupNames(std::move(subgroupNames)),
      _products(std::move(products)) {
    setObjectName(QStringLiteral("stockBalanceUncountedScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Made before the app bar, which receives it as a constructor argument.
    _skip = uncountedTextButton(QStringLiteral("PULAR"), QStringLiteral("uncountedSkip"), this);
    connect(_skip, &QPushButton::clicked, this, &StockBalanceUncountedScreen::leave);
    page->addWidget(new CustomAppBarWidget(
        QStringLiteral("Produtos sem contagem"), true, [this] { leave(); }, _skip, this));

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("uncountedCard"));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBanner(card));
    column->addWidget(buildListHeader(card));
    column->addWidget(uncountedLine(card));
    // The rows come first because the view takes their address and the delegate a reference to
    // them. They start empty and are filled by rebuild().
    _rows = new StockLineRows(this);
    _view = new EntityGridView(_rows, std::make_unique<StockLineDelegate>(*_rows),
                               EntityGridView::Options{}, card);
    _view->setObjectName(QStringLiteral("uncountedList"));
    _view->setFrameShape(QFrame::NoFrame);
    // The list and the empty text below have the same stretch, and rebuild() shows exactly one of
    // them, so whichever is visible fills the space above the button.
    column->addWidget(_view, 1);
    _empty = new QLabel(QStringLiteral("Nenhum produto pendente."), card);
    _empty->setObjectName(QStringLiteral("uncountedEmpty"));
    _empty->setProperty("themeRole", QStringLiteral("hint"));
    _empty->setFont(robotoRegular(14));
    _empty->setAlignment(Qt::AlignCenter);
    column->addWidget(_empty, 1);
    column->addWidget(uncountedLine(card));
    // Starts with an empty handler; rebuild() gives it a real one once the products were zeroed.
    _continue = new CustomButtonWidget(QStringLiteral("Continuar"), {}, card);
    _continue->setObjectName(QStringLiteral("uncountedContinue"));
    _continue->setProperty("themeRole", QStringLiteral("stockPaleButton"));
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 12, 16, 16);
    bottom->addWidget(_continue);
    column->addLayout(bottom);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(card);
    page->addLayout(body, 1);
    // Has to stay last, since it uses the banner text, both buttons of the card, the rows, the
    // view and the empty text, which are null until built above.
    rebuild();
}

StockBalanceUncountedScreen::~StockBalanceUncountedScreen() = default;

// Creates _bannerText, _groupsText and _zeroAll, so it must run before the first rebuild(). The
// outer widget exists for the space around the band, because the card's own column has no margins.
QWidget* StockBalanceUncountedScreen::buildBanner(QWidget* parent) {
    auto* outer = new QWidget(parent);
    auto* margins = new QVBoxLayout(outer);
    margins->setContentsMargins(12, 12, 12, 8);
    auto* banner = new StockTintBand(QStringLiteral("primaryText"), true, outer);
    banner->setObjectName(QStringLiteral("uncountedBanner"));
    margins->addWidget(banner);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* icon = new QLabel(MaterialIcons::infoOutline, banner);
    icon->setProperty("themeRole", QStringLiteral("primaryText"));
    icon->setFont(AppFonts::iconFont(22));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    _bannerText = new QLabel(banner);
    _bannerText->setObjectName(QStringLiteral("uncountedBannerText"));
    _bannerText->setProperty("themeRole", QStringLiteral("primaryText"));
    _bannerText->setFont(robotoMedium(14));
    _bannerText->setWordWrap(true);
    texts->addWidget(_bannerText);
    // Read once, when the banner is built; rebuild() does not refresh it, so a later change in the
    // controller's groups would not show here.
    _groupsText = new QLabel(QStringLiteral("Grupos: ") + _balances.categoriesLabel(), banner);
    _groupsText->setObjectName(QStringLiteral("uncountedGroups"));
    _groupsText->setProperty("themeRole", QStringLiteral("primaryText"));
    _groupsText->setFont(robotoRegular(12));
    _groupsText->setWordWrap(true);
    texts->addWidget(_groupsText);
    _zeroAll = new QPushButton(QStringLiteral("Zerar todos"), banner);
    _zeroAll->setObjectName(QStringLiteral("uncountedZeroAll"));
    _zeroAll->setProperty("themeRole", QStringLiteral("filterChip"));
    _zeroAll->setFont(robotoMedium(13));
    _zeroAll->setCursor(Qt::PointingHandCursor);
    connect(_zeroAll, &QPushButton::clicked, this, &StockBalanceUncountedScreen::zeroAll);
    // The left alignment keeps the button at its natural width instead of stretching it across the
    // banner.
    texts->addWidget(_zeroAll, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    return outer;
}

QWidget* StockBalanceUncountedScreen::buildListHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(6);
    auto* icon = new QLabel(MaterialIcons::inventory2, header);
    icon->setProperty("themeRole", QStringLiteral("hint"));
    icon->setFont(AppFonts::iconFont(16));
    row->addWidget(icon);
    for (const QString& text : {QStringLiteral("Produtos"), QStringLiteral("Estoque")}) {
        auto* label = new QLabel(text, header);
        label->setProperty("themeRole", QStringLiteral("hint"));
        label->setFont(robotoMedium(12));
        row->addWidget(label);
        // The stretch goes in after the first label only, which pushes "Estoque" to the right
        // edge.
        if (text == QLatin1String("Produtos")) row->addStretch(1);
    }
    return header;
}

void StockBalanceUncountedScreen::rebuild() {
    const bool left = !_lines.isEmpty();
    _bannerText->setText(
        left ? QStringLiteral("Estes produtos possuem estoque no sistema, mas não foram "
                              "adicionados à contagem. Volte e edite a quantidade de algum item, "
                              "ou zere todos de uma vez.")
             : QStringLiteral("Todos os produtos com estoque nos grupos selecionados já foram "
                              "contados."));
    _zeroAll->setVisible(left);
    QList<StockLine> rows;
    rows.reserve(_lines.size());
    for (const StockBalanceItemResult& line : _lines) {
        StockLine row;
        row.title = StockBalanceLook::uncountedName(line, _products);
        // A line without a group label gets an empty subtitle.
        row.subtitle = groupSubgroupLabel(_groupNames, line.itemId, line.itemType, _products,
                                          line.categoryName, _subgroupNames)
                           .value_or(QString());
        row.value = StockBalanceLook::plainStockBefore(line) + u' ' + line.unit;
        rows.append(std::move(row));
    }
    _rows->setRows(std::move(rows));
    _view->setVisible(left);
    _empty->setVisible(!left);
    // Depends on _zeroed and not on the list being empty. Each call replaces the handler, so
    // repeated rebuilds do not stack up several.
    if (_zeroed)
        _continue->setOnPressed([this] { leave(); });
    else
        _continue->setOnPressed({});
}

// Passes no result, so the opener cannot tell from the closing whether the lines were zeroed.
void StockBalanceUncountedScreen::leave() {
    Navigation::closeView(this);
}

// Does nothing while a sheet is already open or when no lines are left. A QCoro task starts
// running at once, so zeroFlow() has set _asking before this returns and a second click cannot
// open another sheet.
void StockBalanceUncountedScreen::zeroAll() {
    if (_asking || _lines.isEmpty()) return;
    runDetached(zeroFlow(this), QStringLiteral("zerar produtos sem contagem"));
}

// Static, with the screen in a QPointer, because the screen can be destroyed while the sheet is
// open. The coroutine keeps its own copy of the pointer, which turns null then; a member coroutine
// would be left with a dangling this.
QCoro::Task<> StockBalanceUncountedScreen::zeroFlow(QPointer<StockBalanceUncountedScreen> screen) {
    screen->_asking = true;
    // Copied out so that the factory captures a plain number and never reaches into the screen.
    const qsizetype count = screen->_lines.size();
    const ViewFactory sheet = [count] { return new ZeroAllSheet(count); };
    QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::bottomSheet, sheet);
    const QVariant answer = co_await std::move(shown);
    // Must come before any use of the screen after the wait.
    if (!screen) co_return;
    // Cleared before the answer is looked at, so that a refused question can be asked again.
    screen->_asking = false;
    // Only a real bool that is true goes on. The type is checked as well because toBool() converts
    // other types: a string "true" would pass it, but is refused here.
    if (answer.metaType() != QMetaType::fromType<bool>() || !answer.toBool()) co_return;
    // The controller needs the lines before they are cleared; the other way round it would get an
    // empty list. The flag is set before rebuild(), which reads it to enable "Continuar".
    screen->_balances.zeroOutProducts(screen->_lines);
    screen->_lines.clear();
    screen->_zeroed = true;
    screen->rebuild();
}
