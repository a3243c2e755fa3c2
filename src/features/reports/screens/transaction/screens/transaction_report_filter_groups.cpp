/*
 * Describes the report's filter panel through closures over the report controller: each group
 * pairs a getter for the picked values with a toggle that writes the change back, so the choices
 * live in the controller. source() bundles these with the search text, the period and a call to
 * groups(). The closures hold the controller by reference, so it must outlive the returned source.
 */
#include "features/reports/screens/transaction/screens/transaction_report_filter_groups.h"

#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/reports/helpers/report_period_texts.h"
#include "features/reports/helpers/transaction_report_texts.h"
#include "theme/material_icons.h"

namespace TransactionReportFilterGroups {

QList<ReportFilterGroup> groups(CaixaReportController& c) {
    using Option = ReportFilterGroup::Option;
    QList<ReportFilterGroup> out;
    out.append({QStringLiteral("Tipo"), MaterialIcons::category,
                QStringLiteral("Tipo de lançamento"),
                {Option{QStringLiteral("mesa"), QStringLiteral("Mesa")},
                 Option{QStringLiteral("delivery"), QStringLiteral("Delivery")},
                 Option{QStringLiteral("pdv"), QStringLiteral("PDV avulso")},
                 Option{QStringLiteral("retirada"), QStringLiteral("Retirada")},
                 Option{QStringLiteral("suprimento"), QStringLiteral("Suprimento")},
                 Option{QStringLiteral("sangria"), QStringLiteral("Sangria")}},
                [&c] { return c.tipos(); },
                [&c](const QString& v) { c.toggleTipo(v); }});
    // This group exists only while "delivery" is picked: with mesa and delivery picked the list is
    // type, delivery origin, payment. Toggling a type changes what the next call returns, not a
    // list already handed out.
    if (c.tipos().contains(QLatin1String("delivery")))
        out.append(ReportFilterGroup::deliveryOrigin(
            [&c] { return c.login(); }, [&c](const QString& v) { c.toggleLogin(v); }));
    if (c.tipos().contains(QLatin1String("retirada")))
        out.append({QStringLiteral("Retirada"), MaterialIcons::shoppingBag,
                    QStringLiteral("Retirada: comer ou levar"),
                    {Option{QStringLiteral("comer"), QStringLiteral("Comer no local")},
                     Option{QStringLiteral("levar"), QStringLiteral("Para levar")}},
                    [&c] { return c.retiradaTipo(); },
                    [&c](const QString& v) { c.toggleRetiradaTipo(v); }});
    out.append(ReportFilterGroup::paymentMethod(
        [&c] { return c.paymentMethods(); }, [&c](const QString& v) { c.togglePaymentMethod(v); }));
    return out;
}

ReportFilterPanelSource source(CaixaReportController& c, std::function<void()> pickPeriod) {
    ReportFilterPanelSource source;
    source.namePrefix = QStringLiteral("transactionReport");
    source.accent = QColor::fromRgba(TransactionReportTexts::accent);
    source.searchHint = QStringLiteral("Pesquisar por pedido ou descrição");
    source.filterGlyph = MaterialIcons::tune;
    source.tintedWhileOpen = true;
    source.searchText = [&c] { return c.searchText(); };
    // A missing text becomes an empty string, so the controller is given a string either way.
    source.setSearchText = [&c](std::optional<QString> text) {
        c.setSearchText(text.value_or(QString()));
    };
    source.periodText = [&c] { return ReportPeriodTexts::chip(c.dateFrom(), c.dateTo()); };
    source.pickPeriod = std::move(pickPeriod);
    // Handed over as a call, not a list: which groups exist depends on the types picked at that
    // moment, and a list taken here would keep the groups of the time the panel was built.
    source.groups = [&c] { return groups(c); };
    return source;
}

}  // namespace TransactionReportFilterGroups
