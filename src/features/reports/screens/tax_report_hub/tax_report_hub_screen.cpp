/*
 * Lays out a scrolling page of four report cards from a fixed table and turns a tap on a card into
 * a call of the callback given at construction, with that card's TaxReport value. The table's
 * order is both the order on the page and the order in _cards. The constructor does all the
 * building; afterwards the screen just forwards taps.
 */
#include "features/reports/screens/tax_report_hub/tax_report_hub_screen.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "features/reports/widgets/report_hub_card.h"
#include "theme/material_icons.h"

namespace {

struct HubEntry final {
    const char* objectName;
    TaxReport report;
    ReportHubCard::Face face;
};

// Builds a fresh list for each call, so the caller may move the faces out of it.
QList<HubEntry> hubEntries() {
    return {
        {"taxHubCommission",
         TaxReport::commission,
         {MaterialIcons::militaryTech, 0xFF7B1FA2, QStringLiteral("Comissão de Funcionários"),
          QStringLiteral("Comissões calculadas por pedido fechado")}},
        {"taxHubServiceFee",
         TaxReport::serviceFee,
         {MaterialIcons::percent, 0xFF00796B, QStringLiteral("Taxa de Serviço (10%)"),
          QStringLiteral("Distribuição proporcional por garçom")}},
        {"taxHubTotals",
         TaxReport::totals,
         {MaterialIcons::summarize, 0xFF303F9F, QStringLiteral("Resumo Geral"),
          QStringLiteral("Comissão + Taxa 10% por funcionário")}},
        {"taxHubNeighborhood",
         TaxReport::neighborhood,
         {MaterialIcons::locationOn, 0xFF5D4037, QStringLiteral("Taxas por Bairro"),
          QStringLiteral("Pedidos delivery e taxa de entrega por bairro")}},
    };
}

}  // namespace

TaxReportHubScreen::TaxReportHubScreen(std::function<void(TaxReport)> open, QWidget* parent)
    : QWidget(parent), _open(std::move(open)) {
    setObjectName(QStringLiteral("taxReportHubScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new CustomAppBarWidget(QStringLiteral("Relatório de Taxas"), true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("taxReportHubScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* cards = new QVBoxLayout(page);
    cards->setContentsMargins(16, 20, 16, 20);
    cards->setSpacing(14);
    // The temporary list lives until the loop ends. The entries are taken by non-const reference
    // so that their faces can be moved; a const one would make std::move copy.
    for (HubEntry& entry : hubEntries()) {
        auto* card =
            new ReportHubCard(QLatin1String(entry.objectName), std::move(entry.face), page);
        // Copied out because the lambda outlives the entry, which dies with the list after the
        // loop.
        const TaxReport report = entry.report;
        connect(card, &ReportHubCard::tapped, this, [this, report] {
            if (_open) _open(report);
        });
        cards->addWidget(card);
        _cards.append(card);
    }
    // Takes the height left over, so the cards stay together at the top of a tall window.
    cards->addStretch(1);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);
}

TaxReportHubScreen::~TaxReportHubScreen() = default;
