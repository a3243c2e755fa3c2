#include "features/reports/widgets/employee_filter_dropdown.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "common/widgets/custom_dropdown_widget.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "theme/app_theme.h"

namespace {

QLabel* entryLabel(const QString& text, const char* role) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("employeeFilterEntry"));
    label->setProperty("themeRole", QLatin1String(role));
    label->setFont(robotoRegular(14));
    label->setTextFormat(Qt::PlainText);
    label->setText(QFontMetrics(label->font())
                       .elidedText(text, Qt::ElideRight, EmployeeFilterDropdown::labelWidth));
    // The visible text may be cut, so the full one is kept as the tooltip; shownText() reads it
    // from there.
    label->setToolTip(text);
    return label;
}

}  // namespace

EmployeeFilterDropdown::EmployeeFilterDropdown(
    QString hint, QList<EmployeeModel> employees,
    std::function<void(const std::optional<EmployeeModel>&)> onChange, QWidget* parent)
    : QWidget(parent),
      _hint(std::move(hint)),
      _employees(std::move(employees)),
      _onChange(std::move(onChange)) {
    setObjectName(QStringLiteral("employeeFilter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    rebuild(std::nullopt);
}

EmployeeFilterDropdown::~EmployeeFilterDropdown() = default;

void EmployeeFilterDropdown::rebuild(std::optional<int> shown) {
    if (_dropdown) {
        // The old button is hidden at once but deleted only later through the event loop, as
        // events for it may still be under way.
        _dropdown->hide();
        _dropdown->deleteLater();
    }
    QList<DropdownItem> items;
    items.append({0, [] { return entryLabel(QStringLiteral("Todos"), "bodyText"); }});
    for (int i = 0; i < _employees.size(); ++i) {
        const QString name = StaffEarningTexts::employeeLabel(_employees[i]);
        // The name is captured by value, so the entry does not depend on the employee list or this
        // loop once built.
        items.append({i + 1, [name] { return entryLabel(name, "bodyText"); }});
    }
    DropdownStyle look;
    look.borderRadius = 10;
    look.elevation = 4;
    look.padding = 4;
    _dropdown = new CustomDropdownWidget(
        std::move(items), entryLabel(_hint, "hint"), [this](int value, int) { picked(value); },
        look, DropdownButtonStyle{40}, std::nullopt, this);
    _dropdown->setObjectName(QStringLiteral("employeeFilterDropdown"));
    if (shown) _dropdown->showPicked(*shown);
    layout()->addWidget(_dropdown);
}

void EmployeeFilterDropdown::picked(int index) {
    if (index <= 0) {
        // The choice is cleared now and the button replaced on a later turn of the event loop, so
        // the listener below hears of the change before the hint is back.
        _chosen.reset();
        // The pick runs inside the button's own handler: it is replaced once that has returned.
        QTimer::singleShot(0, this, [this] { rebuild(std::nullopt); });
    } else {
        // Entry 3 is the employee at position 2.
        _chosen = _employees.value(index - 1);
    }
    if (_onChange) _onChange(_chosen);
}

bool EmployeeFilterDropdown::showChosen(qint64 employeeId) {
    for (int i = 0; i < _employees.size(); ++i) {
        if (_employees[i].id != employeeId) continue;
        _chosen = _employees[i];
        _dropdown->showPicked(i + 1);
        return true;
    }
    return false;
}

QString EmployeeFilterDropdown::shownText() const {
    // The shown entry is a label made by entryLabel(); without a button or a shown entry the
    // result is an empty string.
    const auto* label = _dropdown && _dropdown->shownEntry()
                            ? qobject_cast<const QLabel*>(_dropdown->shownEntry())
                            : nullptr;
    return label ? label->toolTip() : QString();
}

CustomDropdownWidget* EmployeeFilterDropdown::dropdown() const {
    return _dropdown;
}

void EmployeeFilterDropdown::choose(int index) {
    if (_dropdown) _dropdown->pick(index);
}
