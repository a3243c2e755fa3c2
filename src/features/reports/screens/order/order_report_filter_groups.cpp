/*
 * Adapts the order report's controller to the shared filter panel. Each filter pairs a closure
 * that reads the current selection with one that toggles a value, so the selection itself stays in
 * the controller. The closures hold the controller by reference, which must therefore outlive the
 * returned source.
 */
#include "features/reports/screens/order/order_report_filter_groups.h"

#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/helpers/report_period_texts.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace OrderReportFilterGroups {

QList<ReportFilterGroup> groups(OrderReportController& c) {
    using Option = ReportFilterGroup::Option;
    QList<ReportFilterGroup> out;
    out.append({QStringLiteral("Tipo"), MaterialIcons::category, QStringLiteral("Tipo de pedido"),
                {Option{QStringLiteral("mesa"), QStringLiteral("Mesa")},
                 Option{QStringLiteral("delivery"), QStringLiteral("Delivery")}},
                [&c] { return c.types(); },
                [&c](const QString& v) { c.toggleType(v); }});
    // The origin filter depends on the types selected at the moment of the call. With only "mesa"
    // selected the list has three groups; with "delivery" selected too it has four, origin in
    // second place.
    if (c.types().contains(QLatin1String("delivery")))
        out.append(ReportFilterGroup::deliveryOrigin(
            [&c] { return c.logins(); }, [&c](const QString& v) { c.toggleLogin(v); }));
    out.append({QStringLiteral("Status"), MaterialIcons::flag, QStringLiteral("Status do pedido"),
                {Option{QStringLiteral("in_progress"), QStringLiteral("Em andamento")},
                 Option{QStringLiteral("completed"), QStringLiteral("Concluído")},
                 Option{QStringLiteral("canceled"), QStringLiteral("Cancelado/Reembolsado")}},
                [&c] { return c.statusGroups(); },
                [&c](const QString& v) { c.toggleStatusGroup(v); }});
    out.append(ReportFilterGroup::paymentMethod(
        [&c] { return c.paymentMethods(); }, [&c](const QString& v) { c.togglePaymentMethod(v); }));
    return out;
}

ReportFilterPanelSource source(OrderReportController& c, std::function<void()> pickPeriod) {
    ReportFilterPanelSource source;
    source.namePrefix = QStringLiteral("orderReport");
    source.accent = QColor::fromRgba(OrderReportTexts::accent);
    source.searchHint = Messages::text(QStringLiteral("search_with_order_id"));
    source.filterGlyph = MaterialIcons::filterList;
    source.searchText = [&c] { return c.searchText(); };
    // The controller's setter returns a task while this callback returns nothing, so the task is
    // started detached.
    source.setSearchText = [&c](std::optional<QString> text) {
        runDetached(c.setSearchText(std::move(text)),
                    QStringLiteral("busca do relatório de pedidos"));
    };
    source.periodText = [&c] { return ReportPeriodTexts::chip(c.dateFrom(), c.dateTo()); };
    source.pickPeriod = std::move(pickPeriod);
    // Handed over as a closure rather than a finished list, so toggling "delivery" can add or
    // remove the origin group the next time it is called.
    source.groups = [&c] { return groups(c); };
    return source;
}

}  // namespace OrderReportFilterGroups
