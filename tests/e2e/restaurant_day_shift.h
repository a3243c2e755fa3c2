#pragma once

// What a PC of the restaurant does over the day, the same on both PCs: the counter's sales as
// the cashier rings them up, the drawer's top-ups and withdrawals, and what each of them booked,
// counted in cents by the test on its own, never by the program's sums.

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <variant>

#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/helpers/customization_state.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "interface/credit_accounts.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "util/clock.h"
#include "util/json.h"

namespace RestaurantDay {

inline qint64 cents(double amount) {
    return std::llround(amount * 100);
}
inline double money(qint64 cents) {
    return double(cents) / 100;
}

// What one PC booked, as the test counted it.
struct Booked final {
    QMap<QString, qint64> salesByMethod;  // cents kept per payment method
    qint64 changeGiven = 0;
    qint64 topUps = 0;
    qint64 withdrawals = 0;
    int sales = 0;
    // The marks of the table lines this PC served, each line's note.
    QStringList tableLines;
    // What the tables' payments put in the register, cents per payment method, and the marks of
    // the lines that left the floor in a closed bill.
    QMap<QString, qint64> tablePaidByMethod;
    QStringList closedLines;
    // Presses of "Registrar" that did not book, and had to be pressed again.
    int retries = 0;
    // What each table line costs as the test counts it (cents, by its mark), the menu entry it
    // is of, and how many were dressed with a size and add-ons, and of those with two flavours.
    QMap<QString, qint64> lineCents;
    QMap<QString, qint64> lineMenu;
    int dressedLines = 0;
    int twoFlavourLines = 0;
    // Moves of a line to another table pressed again after a failure.
    int failedMoves = 0;

    Json toJson() const {
        Json methods = Json::object();
        for (auto it = salesByMethod.begin(); it != salesByMethod.end(); ++it)
            methods[it.key().toStdString()] = it.value();
        Json tableMethods = Json::object();
        for (auto it = tablePaidByMethod.begin(); it != tablePaidByMethod.end(); ++it)
            tableMethods[it.key().toStdString()] = it.value();
        Json costs = Json::object();
        for (auto it = lineCents.begin(); it != lineCents.end(); ++it)
            costs[it.key().toStdString()] = it.value();
        Json menus = Json::object();
        for (auto it = lineMenu.begin(); it != lineMenu.end(); ++it)
            menus[it.key().toStdString()] = it.value();
        return Json{{"sales_by_method", methods},
                    {"line_cents", costs},
                    {"line_menu", menus},
                    {"dressed_lines", dressedLines},
                    {"two_flavour_lines", twoFlavourLines},
                    {"failed_moves", failedMoves},
                    {"table_paid_by_method", tableMethods},
                    {"closed_lines", closedLines.join(QLatin1Char(',')).toStdString()},
                    {"change", changeGiven},
                    {"top_ups", topUps},
                    {"withdrawals", withdrawals},
                    {"sales", sales},
                    {"retries", retries},
                    {"table_lines", tableLines.join(QLatin1Char(',')).toStdString()}};
    }
    static Booked fromJson(const Json& j) {
        Booked b;
        if (!j.is_object()) return b;
        for (auto it = j["sales_by_method"].begin(); it != j["sales_by_method"].end(); ++it)
            b.salesByMethod.insert(QString::fromStdString(it.key()), it.value().get<qint64>());
        const Json tableMethods = j.value("table_paid_by_method", Json::object());
        for (auto it = tableMethods.begin(); it != tableMethods.end(); ++it)
            b.tablePaidByMethod.insert(QString::fromStdString(it.key()), it.value().get<qint64>());
        b.closedLines = QString::fromStdString(j.value("closed_lines", std::string()))
                            .split(QLatin1Char(','), Qt::SkipEmptyParts);
        const Json costs = j.value("line_cents", Json::object());
        for (auto it = costs.begin(); it != costs.end(); ++it)
            b.lineCents.insert(QString::fromStdString(it.key()), it.value().get<qint64>());
        const Json menus = j.value("line_menu", Json::object());
        for (auto it = menus.begin(); it != menus.end(); ++it)
            b.lineMenu.insert(QString::fromStdString(it.key()), it.value().get<qint64>());
        b.dressedLines = j.value("dressed_lines", 0);
        b.twoFlavourLines = j.value("two_flavour_lines", 0);
        b.failedMoves = j.value("failed_moves", 0);
        b.changeGiven = j.value("change", qint64(0));
        b.topUps = j.value("top_ups", qint64(0));
        b.withdrawals = j.value("withdrawals", qint64(0));
        b.sales = j.value("sales", 0);
        b.retries = j.value("retries", 0);
        const QString lines = QString::fromStdString(j.value("table_lines", std::string()));
        b.tableLines = lines.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return b;
    }
    void add(const Booked& other) {
        for (auto it = other.salesByMethod.begin(); it != other.salesByMethod.end(); ++it)
            salesByMethod[it.key()] += it.value();
        for (auto it = other.tablePaidByMethod.begin(); it != other.tablePaidByMethod.end(); ++it)
            tablePaidByMethod[it.key()] += it.value();
        closedLines += other.closedLines;
        changeGiven += other.changeGiven;
        topUps += other.topUps;
        withdrawals += other.withdrawals;
        sales += other.sales;
        retries += other.retries;
        tableLines += other.tableLines;
        lineCents.insert(other.lineCents);
        lineMenu.insert(other.lineMenu);
        dressedLines += other.dressedLines;
        twoFlavourLines += other.twoFlavourLines;
        failedMoves += other.failedMoves;
    }
    // What the lines of those marks cost, as the test counted them; -1 when one is not known.
    qint64 costOf(const QStringList& marks) const {
        qint64 sum = 0;
        for (const QString& mark : marks) {
            if (!lineCents.contains(mark)) return -1;
            sum += lineCents.value(mark);
        }
        return sum;
    }
};

// A product of the menu the counter sells, as the catalogue holds it.
struct MenuItem final {
    qint64 id = 0;
    QString name;
    double price = 0;
};

// The first products of the catalogue with a price: what the counter sells all day.
inline QList<MenuItem> counterMenu(int count = 40) {
    RestaurantController& catalogue = Get::find<RestaurantController>();
    awaitTask(catalogue.loadAllProducts());
    QList<MenuItem> menu;
    if (!catalogue.productList()) return menu;
    for (const Product& p : *catalogue.productList()) {
        if (!p.id || !p.name || !p.price || *p.price <= 0) continue;
        menu.append({*p.id, *p.name, *p.price});
        if (menu.size() == count) break;
    }
    return menu;
}

// The pause between two presses of "Registrar" when a sale did not book: the cashier looks at
// the message and tries again; the clock the program reads moves with it.
constexpr qint64 retryPauseMs = 10'000;
// After this many presses the cashier gives up: the day's test fails on the sale.
constexpr int maxPresses = 12;

// What moves on while the staff waits to press again (the platform's outage coming to its end);
// nothing unless the day sets it.
inline std::function<void()>& betweenPresses() {
    static std::function<void()> hook;
    return hook;
}

// What this PC does between two of its counter's sales besides the floor (the platform's orders
// on the first PC); nothing unless the day sets it. False stops the day.
inline std::function<bool()>& betweenSales() {
    static std::function<bool()> hook;
    return hook;
}

// Presses the button of a command until it answers true, as the staff does after an error; the
// presses that failed, or -1 when it never answered true.
inline int pressUntilDone(const std::function<bool()>& press) {
    for (int presses = 0; presses < maxPresses; ++presses) {
        if (press()) return presses;
        Clock::advance(retryPauseMs);
        if (betweenPresses()) betweenPresses()();
        // A real pause as well, longer at each press: the outage is ended by the other PC's
        // test, in its own time, and this PC keeps pressing through it (twelve presses wait
        // half a minute in all).
        QTest::qWait(400 * (presses + 1));
    }
    return -1;
}

// Sale `n` of the day, rung up at the counter and registered: a few lines of the menu, paid as
// the plan of the day varies it (cash with change, PIX, credit or debit card charged on the
// terminal, PIX and cash, the house account). False when it never booked.
inline bool ringUpSale(int n, const QList<MenuItem>& menu,
                       const std::optional<CreditAccountCustomer>& creditCustomer, Booked& booked) {
    CaixaController& caixa = Get::find<CaixaController>();
    caixa.limparCarrinho();
    qint64 total = 0;
    for (int k = 0; k < 1 + n % 3; ++k) {
        const MenuItem& item = menu.at((n * 7 + k * 3) % menu.size());
        caixa.adicionarAoCarrinho(item.name, item.id, item.price);
        total += cents(item.price);
        if ((n + k) % 4 == 0) {
            caixa.alterarQuantidade(caixa.carrinho().last().id, 2);
            total += cents(item.price);
        }
    }
    if (cents(caixa.totalCarrinho()) != total) return false;
    QMap<QString, qint64> kept;
    qint64 change = 0;
    const int kind = n % 10;
    if (kind == 0 || kind == 5) {
        // Cash, with a note larger than the bill: the change comes out of the drawer.
        const qint64 tendered = (total / 5000 + 1) * 5000;
        caixa.setValorPagamento(QStringLiteral("dinheiro"), money(tendered));
        kept[QStringLiteral("dinheiro")] = total;
        change = tendered - total;
    } else if (kind == 1 || kind == 6) {
        caixa.setValorPagamento(QStringLiteral("pix"), money(total));
        kept[QStringLiteral("pix")] = total;
    } else if (kind == 2 || kind == 7 || kind == 8) {
        // The terminal's seam: the charge was approved for the whole amount.
        const QString card = kind == 7 ? QStringLiteral("debito") : QStringLiteral("credito");
        caixa.setValorPagamento(card, money(total));
        caixa.registrarCobrancaCartao(card, money(total));
        kept[card] = total;
    } else if (kind == 3 || kind == 9 || !creditCustomer) {
        // Split: part by PIX, the rest in cash with change.
        const qint64 pix = total / 2;
        const qint64 tendered = ((total - pix) / 1000 + 1) * 1000;
        caixa.setValorPagamento(QStringLiteral("pix"), money(pix));
        caixa.setValorPagamento(QStringLiteral("dinheiro"), money(tendered));
        kept[QStringLiteral("pix")] = pix;
        kept[QStringLiteral("dinheiro")] = total - pix;
        change = tendered - (total - pix);
    } else {
        caixa.setCrediarioCliente(creditCustomer);
        caixa.setValorPagamento(QStringLiteral("crediario"), money(total));
        kept[QStringLiteral("crediario")] = total;
    }
    if (cents(caixa.trocoAtual()) != change) return false;
    const int failed = pressUntilDone([&caixa] { return awaitTask(caixa.registrarVenda()); });
    if (failed < 0) return false;
    booked.retries += failed;
    for (auto it = kept.begin(); it != kept.end(); ++it)
        booked.salesByMethod[it.key()] += it.value();
    booked.changeGiven += change;
    ++booked.sales;
    return caixa.carrinho().isEmpty();
}

// A top-up or a withdrawal of the drawer, pressed until booked; false when it never was.
inline bool moveCash(bool topUp, qint64 amount, const QString& why, Booked& booked) {
    CaixaController& caixa = Get::find<CaixaController>();
    const int failed = pressUntilDone([&] {
        return topUp ? awaitTask(caixa.registrarSuprimento(why, money(amount)))
                     : awaitTask(caixa.registrarSangria(why, money(amount)));
    });
    if (failed < 0) return false;
    booked.retries += failed;
    (topUp ? booked.topUps : booked.withdrawals) += amount;
    return true;
}

// A price as the catalogue writes it ("30.9", "6.5"), in reais.
inline double catalogueAmount(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("0")).trimmed().toDouble();
}

// The product's list price less its own discount, as the test reads the catalogue.
inline double afterItsDiscount(const Product& product) {
    const double price = product.price.value_or(0);
    const double off = product.discount.value_or(0);
    return product.discountType == QStringLiteral("amount") ? price - off : price * (1 - off / 100);
}

// The variation of that name (any case), -1 when the product has none.
inline int variationNamed(const Product& product, const QString& name) {
    if (!product.variations) return -1;
    for (int i = 0; i < product.variations->size(); ++i)
        if ((*product.variations)[i].name.value_or(QString()).trimmed().compare(
                name, Qt::CaseInsensitive) == 0 &&
            (*product.variations)[i].variationValues &&
            !(*product.variations)[i].variationValues->isEmpty())
            return i;
    return -1;
}

// The product's whole price in the size of that label; its price less its discount when it is
// not sold in sizes.
inline double priceInSize(const Product& product, const QString& label) {
    const int size = variationNamed(product, QStringLiteral("Tamanho"));
    if (size >= 0)
        for (const VariationOption& option : *(*product.variations)[size].variationValues)
            if (option.label == label) return catalogueAmount(option.optionPrice);
    return afterItsDiscount(product);
}

// A line of the floor as the waiter chose it on the customisation sheet, and what it costs as
// the test counts it: the size's whole price, or for a pizza of two flavours the group's rule
// over the two flavours' prices in that size (their average or the higher), a border's price
// when there is one flavour, and each add-on's price for every unit.
struct TableRound final {
    ProductSelections chosen;
    qint64 cents = 0;
    bool dressed = false;
    bool twoFlavours = false;
    // Empty when the sheet took every choice, else the one it refused.
    QString refused;
};

// The product sold in sizes with add-ons: the first of the menu from `from` on, -1 when none.
inline qsizetype dressableFrom(const QList<MenuItem>& menu, qsizetype from) {
    const QList<Product>* products = ProductPricing::loadedProducts();
    for (qsizetype k = 0; k < menu.size(); ++k) {
        const qsizetype at = (from + k) % menu.size();
        const std::optional<Product> p = ProductPricing::findProductById(products, menu.at(at).id);
        if (p && !p->multiSaborSlot && p->addOns && p->addOns->size() >= 2 &&
            variationNamed(*p, QStringLiteral("Tamanho")) >= 0)
            return at;
    }
    return -1;
}

// Round `n`'s choices for the product: one in two is dressed with a size, add-ons and, where a
// flavour group lists the product, a second flavour; the others are the product as it is.
inline TableRound roundOf(int n, const Product& product, const QString& mark, bool dress) {
    TableRound round;
    if (!dress) {
        round.chosen.product = product;
        round.chosen.itemNote = mark;
        round.cents = cents(afterItsDiscount(product));
        return round;
    }
    FlavorGroupController* flavours = Get::tryFind<FlavorGroupController>();
    AddonGroupController* addOnGroups = Get::tryFind<AddonGroupController>();
    if (flavours && !flavours->flavorGroupList()) awaitTask(flavours->getFlavorGroupList());
    if (addOnGroups && !addOnGroups->addonGroupList()) awaitTask(addOnGroups->getAddonGroupList());
    CustomizationState sheet = ProductCustomizationSheet::stateFor(product, {flavours, addOnGroups},
                                                                   std::nullopt, std::nullopt);
    const int size = variationNamed(product, QStringLiteral("Tamanho"));
    const int sizeOption = (n / 4) % 3;
    sheet.tapVariation(size, sizeOption);
    const VariationOption& sized = (*(*product.variations)[size].variationValues)[sizeOption];
    double unit = catalogueAmount(sized.optionPrice);
    const QList<Product> others = sheet.otherFlavorOptions();
    const std::optional<FlavorGroup>& group = sheet.flavorGroup();
    round.twoFlavours = group && !others.isEmpty() && (n / 8) % 2 == 0;
    if (round.twoFlavours) {
        const Product& second = others.first();
        sheet.setMultiFlavor(true);
        if (const auto no = sheet.toggleFlavor(second.id.value_or(0))) round.refused = *no;
        const double theirs = priceInSize(second, sized.label.value_or(QString()));
        unit = group->pricingRule == FlavorGroup::highestRule ? std::max(unit, theirs)
                                                              : (unit + theirs) / 2;
        // Two of them: a half cent of the average makes a whole one.
        sheet.setQuantity(2);
    } else {
        sheet.setQuantity(1 + (n / 16) % 2);
        const int border = variationNamed(product, QStringLiteral("Borda"));
        if (border >= 0 && (n / 4) % 2 == 1) {
            sheet.tapVariation(border, 0);
            unit +=
                catalogueAmount((*(*product.variations)[border].variationValues)[0].optionPrice);
        }
    }
    // The first add-on once a unit, the second twice on every other round.
    double addOns = 0;
    if (const auto no = sheet.tickAddOn(0)) round.refused = *no;
    addOns += (*product.addOns)[0].price.value_or(0);
    if ((n / 4) % 2 == 0) {
        for (int k = 0; k < 2; ++k)
            if (const auto no = sheet.plusAddOn(1)) round.refused = *no;
        addOns += 2 * (*product.addOns)[1].price.value_or(0);
    }
    const int quantity = sheet.quantity();
    const auto confirmed = sheet.confirm(mark);
    if (const QString* no = std::get_if<QString>(&confirmed)) {
        round.refused = *no;
        return round;
    }
    round.chosen = std::get<ProductSelections>(confirmed);
    round.cents = std::llround((unit + addOns) * quantity * 100);
    round.dressed = true;
    return round;
}

// A waiter puts a product on a table from this PC, the line marked by its note: the menu's
// entry of round `n` as it is, or, dressed, the first product sold in sizes from there on; false
// when the table's order does not hold it. A table another PC joined to a party is served at
// its leader, as the floor's member sheet leads there.
inline bool serveTable(qint64 tableId, const QList<MenuItem>& menu, int n, const QString& mark,
                       bool dress, Booked& booked, QString* why = nullptr) {
    qsizetype menuIndex = n % menu.size();
    RestaurantController& catalogue = Get::find<RestaurantController>();
    TableController& tables = Get::find<TableController>();
    if (const TableController::TablePtr member = tables.getTable(tableId);
        member && member->groupedWithTableId)
        tableId = *member->groupedWithTableId;
    const TableController::TablePtr table = tables.getTable(tableId);
    if (dress) {
        const qsizetype dressable = dressableFrom(menu, menuIndex);
        if (dressable < 0)
            dress = false;
        else
            menuIndex = dressable;
    }
    const std::optional<Product> product = ProductPricing::findProductById(
        catalogue.productList() ? &*catalogue.productList() : nullptr, menu.at(menuIndex).id);
    if (!table || !product) return false;
    const TableRound round = roundOf(n, *product, mark, dress);
    if (!round.refused.isEmpty()) {
        if (why) *why = round.refused;
        return false;
    }
    ProductPricing::addProductToPosCart(round.chosen);
    TableCartPlacement::PlacementOptions options;
    options.navigateToTables = false;
    // The cart stays when the placement fails: the waiter sends it again.
    const int failed = pressUntilDone([&] {
        return awaitTask(
            Get::find<TableCartPlacement>().recordCartOnTable(*tables.getTable(tableId), options));
    });
    if (failed < 0) return false;
    booked.retries += failed;
    booked.tableLines.append(mark);
    booked.lineCents.insert(mark, round.cents);
    booked.lineMenu.insert(mark, menuIndex);
    booked.dressedLines += round.dressed;
    booked.twoFlavourLines += round.twoFlavours;
    return true;
}

// The customer of the house account that the day's credit sales go to; none when the accounts
// cannot be read.
inline std::optional<CreditAccountCustomer> creditCustomer() {
    CreditAccounts* accounts = Get::tryFind<CreditAccounts>();
    if (!accounts) return std::nullopt;
    awaitTask(accounts->loadCustomers(true));
    const auto customers = accounts->customers();
    if (!customers || customers->isEmpty()) return std::nullopt;
    return customers->first();
}

// The program's requests on their way, and the process's resident memory in KiB from /proc.
inline qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

}  // namespace RestaurantDay
