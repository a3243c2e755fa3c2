#include "features/reports/screens/order/order_report_filter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/widgets/custom_ink_well_widget.h"
#include "common/widgets/flow_layout.h"
#include "common/widgets/theme_role_colors.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

// The panel header's arrow: half a turn in 200 ms as the panel opens or closes.
class TurningArrow final : public QWidget {
public:
    static constexpr int turnMs = 200;

    explicit TurningArrow(QWidget* parent)
        : QWidget(parent), _colors(this), _turn(new QVariantAnimation(this)) {
        setFixedSize(24, 24);
        _turn->setDuration(turnMs);
        connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
            _angle = angle.toReal();
            update();
        });
    }
    void setOpen(bool open) {
        _turn->stop();
        _turn->setStartValue(_angle);
        _turn->setEndValue(open ? 180.0 : 0.0);
        _turn->start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(_angle);
        p.setPen(_colors.text(QStringLiteral("hint")));
        p.setFont(AppFonts::iconFont(22));
        p.drawText(QRectF(-12, -12, 24, 24), Qt::AlignCenter, MaterialIcons::expandMore);
    }

private:
    ThemeRoleColors _colors;
    QVariantAnimation* _turn;
    qreal _angle = 0;
};

namespace {

QColor accent() {
    return QColor::fromRgba(OrderReportTexts::accent);
}

}  // namespace

OrderReportFilterPanel::OrderReportFilterPanel(OrderReportController& controller,
                                               std::function<void()> pickPeriod, QWidget* parent)
    : QWidget(parent), _controller(controller), _pickPeriod(std::move(pickPeriod)) {
    setObjectName(QStringLiteral("orderReportFilterPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 6);
    column->setSpacing(8);
    column->addWidget(buildSearch());
    column->addWidget(buildHeader());
    _filters = new QWidget(this);
    _filters->setObjectName(QStringLiteral("orderReportFilters"));
    auto* flow = new FlowLayout(8, 8, _filters);
    _periodChip = new QPushButton(_filters);
    _periodChip->setObjectName(QStringLiteral("orderReportPeriodChip"));
    _periodChip->setCursor(Qt::PointingHandCursor);
    _periodChip->setFixedHeight(34);
    _periodChip->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: none; border-radius: 17px; }"
                       "QLabel { color: #FFFFFF; background: transparent; }")
            .arg(ReportUi::css(accent())));
    auto* inside = new QHBoxLayout(_periodChip);
    inside->setContentsMargins(12, 0, 14, 0);
    inside->setSpacing(6);
    inside->addWidget(ReportUi::glyph(MaterialIcons::calendarToday, "orderReportPeriodIcon", 16,
                                      nullptr, _periodChip));
    _periodText = ReportUi::label(QString(), "orderReportPeriodText", robotoMedium(12), nullptr,
                                  _periodChip);
    inside->addWidget(_periodText);
    connect(_periodChip, &QPushButton::clicked, this, [this] {
        if (_pickPeriod) _pickPeriod();
    });
    flow->addWidget(_periodChip);
    column->addWidget(_filters);
    _filters->setVisible(false);
    refresh();
}

OrderReportFilterPanel::~OrderReportFilterPanel() {
    if (_dropdown) _dropdown->close();
}

QWidget* OrderReportFilterPanel::buildSearch() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _search = new QLineEdit(box);
    _search->setObjectName(QStringLiteral("orderReportSearch"));
    _search->setProperty("themeRole", QStringLiteral("reportSearch"));
    _search->setPlaceholderText(Messages::text(QStringLiteral("search_with_order_id")));
    _search->setFixedHeight(36);
    _search->setFont(robotoRegular(13));
    connect(_search, &QLineEdit::returnPressed, this, [this] {
        const QString text = _search->text();
        runDetached(_controller.setSearchText(text.isEmpty() ? std::nullopt
                                                             : std::optional<QString>(text)),
                    QStringLiteral("busca do relatório de pedidos"));
    });
    row->addWidget(_search, 1);
    _searchAction = new QToolButton(box);
    _searchAction->setObjectName(QStringLiteral("orderReportSearchAction"));
    _searchAction->setProperty("themeRole", QStringLiteral("iconButton"));
    _searchAction->setFont(AppFonts::iconFont(22));
    _searchAction->setCursor(Qt::PointingHandCursor);
    connect(_searchAction, &QToolButton::clicked, this, &OrderReportFilterPanel::submitSearch);
    row->addWidget(_searchAction);
    return box;
}

QWidget* OrderReportFilterPanel::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("orderReportFilterHeader"));
    header->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    row->addWidget(
        ReportUi::glyph(MaterialIcons::filterList, "orderReportFilterIcon", 20, "hint", header));
    row->addWidget(ReportUi::label(QStringLiteral("Filtros"), "orderReportFilterTitle",
                                   robotoMedium(13), "bodyText", header));
    _badge = ReportUi::label(QString(), "orderReportFilterBadge", robotoBold(11), nullptr, header);
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setMinimumWidth(20);
    _badge->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background-color: %1; "
                                         "border-radius: 10px; padding: 1px 6px; }")
                              .arg(ReportUi::css(accent())));
    row->addWidget(_badge);
    row->addStretch(1);
    _arrow = new TurningArrow(header);
    row->addWidget(_arrow);
    return new CustomInkWellWidget(header, [this] { toggleOpen(); }, 8, std::nullopt, this);
}

void OrderReportFilterPanel::submitSearch() {
    if (_controller.searchText()) {
        _search->clear();
        runDetached(_controller.setSearchText(std::nullopt),
                    QStringLiteral("busca do relatório de pedidos"));
        return;
    }
    const QString text = _search->text();
    if (text.isEmpty()) return;
    runDetached(_controller.setSearchText(text), QStringLiteral("busca do relatório de pedidos"));
}

void OrderReportFilterPanel::toggleOpen() {
    _open = !_open;
    _filters->setVisible(_open);
    _arrow->setOpen(_open);
}

int OrderReportFilterPanel::activeFilterCount(const OrderReportController& c) {
    int count = 0;
    if (c.types().size() < OrderReportController::allTypes.size()) ++count;
    if (c.statusGroups().size() < OrderReportController::allStatusGroups.size()) ++count;
    if (c.paymentMethods().size() < OrderReportController::allPaymentMethods.size()) ++count;
    if (c.types().contains(QLatin1String("delivery")) &&
        c.logins().size() < OrderReportController::allLogins.size())
        ++count;
    return count;
}

QList<ReportFilterGroup> OrderReportFilterPanel::groups(OrderReportController& c) {
    using Option = ReportFilterGroup::Option;
    QList<ReportFilterGroup> out;
    out.append({QStringLiteral("Tipo"), MaterialIcons::category, QStringLiteral("Tipo de pedido"),
                {Option{QStringLiteral("mesa"), QStringLiteral("Mesa")},
                 Option{QStringLiteral("delivery"), QStringLiteral("Delivery")}},
                [&c] { return c.types(); },
                [&c](const QString& v) { c.toggleType(v); }});
    if (c.types().contains(QLatin1String("delivery")))
        out.append({QStringLiteral("Origem"), MaterialIcons::person,
                    QStringLiteral("Origem do delivery"),
                    {Option{QStringLiteral("guest"), QStringLiteral("Sem login")},
                     Option{QStringLiteral("logged"), QStringLiteral("Com login")},
                     Option{QStringLiteral("app"), QStringLiteral("Feito pelo app")}},
                    [&c] { return c.logins(); },
                    [&c](const QString& v) { c.toggleLogin(v); }});
    out.append({QStringLiteral("Status"), MaterialIcons::flag, QStringLiteral("Status do pedido"),
                {Option{QStringLiteral("in_progress"), QStringLiteral("Em andamento")},
                 Option{QStringLiteral("completed"), QStringLiteral("Concluído")},
                 Option{QStringLiteral("canceled"), QStringLiteral("Cancelado/Reembolsado")}},
                [&c] { return c.statusGroups(); },
                [&c](const QString& v) { c.toggleStatusGroup(v); }});
    out.append({QStringLiteral("Pagamento"), MaterialIcons::payments,
                QStringLiteral("Forma de pagamento"),
                {Option{QStringLiteral("dinheiro"), QStringLiteral("Dinheiro")},
                 Option{QStringLiteral("pix"), QStringLiteral("PIX")},
                 Option{QStringLiteral("credito"), QStringLiteral("Cartão de crédito")},
                 Option{QStringLiteral("debito"), QStringLiteral("Cartão de débito")},
                 Option{QStringLiteral("crediario"), QStringLiteral("Crediário")}},
                [&c] { return c.paymentMethods(); },
                [&c](const QString& v) { c.togglePaymentMethod(v); }});
    return out;
}

void OrderReportFilterPanel::rebuildButtons() {
    // Buttons that stay are kept (an open dropdown hangs from one); the others come and go.
    QList<ReportFilterButton*> kept;
    for (const ReportFilterGroup& group : groups(_controller)) {
        ReportFilterButton* button = nullptr;
        for (ReportFilterButton* existing : std::as_const(_buttons))
            if (existing->group().name == group.name) button = existing;
        if (!button) {
            button = new ReportFilterButton(group, accent(), _filters);
            button->setObjectName(QStringLiteral("orderReportFilter_") + group.name);
            connect(button, &QAbstractButton::clicked, this, [this, button] {
                if (_dropdown) _dropdown->close();
                _dropdown = ReportFilterDropdown::openUnder(button, accent());
            });
        }
        kept.append(button);
    }
    for (ReportFilterButton* button : std::as_const(_buttons))
        if (!kept.contains(button)) button->deleteLater();
    QLayout* flow = _filters->layout();
    for (ReportFilterButton* button : std::as_const(kept)) flow->removeWidget(button);
    for (ReportFilterButton* button : std::as_const(kept)) {
        flow->addWidget(button);
        button->updateGeometry();
        button->update();
    }
    _buttons = kept;
}

void OrderReportFilterPanel::refresh() {
    _periodText->setText(
        OrderReportTexts::periodChip(_controller.dateFrom(), _controller.dateTo()));
    // A button does not size itself by the labels laid inside it.
    _periodChip->setFixedWidth(_periodChip->layout()->sizeHint().width());
    const int narrowed = activeFilterCount(_controller);
    _badge->setText(QString::number(narrowed));
    _badge->setVisible(narrowed > 0);
    _searchAction->setText(_controller.searchText() ? MaterialIcons::close : MaterialIcons::search);
    rebuildButtons();
    if (_dropdown) _dropdown->refresh();
}
