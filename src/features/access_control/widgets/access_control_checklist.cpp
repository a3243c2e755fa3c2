/*
 * Shows one checkbox row per flag and keeps _settings as the single source for what is ticked. A
 * click on a box or a tap on a row ends in set, which replaces _settings, has refresh bring the
 * boxes and the dependent row into line, and then reports the new settings. The read-only mode
 * adds a banner, disables the boxes and makes set refuse changes.
 */
#include "features/access_control/widgets/access_control_checklist.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// A row that takes a tap anywhere on it.
class ChecklistTapRow final : public QWidget {
public:
    ChecklistTapRow(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The tap counts on release and only inside the row, so pressing and then dragging off the row
    // cancels it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            _onTap)
            _onTap();
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

QLabel* checklistLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoRegular(14));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // The row under it takes the tap.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

AccessControlChecklist::AccessControlChecklist(
    const AccessControlSettingsModel& settings, bool readOnly,
    std::function<void(const AccessControlSettingsModel&)> onChanged, QWidget* parent)
    : QWidget(parent), _settings(settings), _readOnly(readOnly), _onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("accessControlChecklist"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    if (_readOnly) {
        auto* banner = new QWidget(this);
        banner->setObjectName(QStringLiteral("accessControlReadOnlyBanner"));
        auto* bannerRow = new QHBoxLayout(banner);
        bannerRow->setContentsMargins(0, 4, 0, 8);
        bannerRow->setSpacing(6);
        auto* lock = new QLabel(MaterialIcons::lock, banner);
        lock->setFont(AppFonts::iconFont(14));
        lock->setProperty("themeRole", QStringLiteral("hint"));
        bannerRow->addWidget(lock);
        auto* text = new QLabel(
            QStringLiteral("Somente visualização — configurado pelo restaurante"), banner);
        text->setProperty("themeRole", QStringLiteral("hint"));
        text->setFont(robotoRegular(12));
        text->setTextFormat(Qt::PlainText);
        bannerRow->addWidget(text, 1);
        column->addWidget(banner);
    }

    for (const AccessControlFlag flag : AccessControlSettingsModel::flags()) {
        // This flag refines cancelItems. It gets a plain row indented by 32 pixels, where only the
        // box itself changes the value.
        const bool sub = flag == AccessControlFlag::cancelItemsUnconfirmed;
        QWidget* row = nullptr;
        if (sub) {
            row = new QWidget(this);
        } else {
            row = new ChecklistTapRow(
                [this, flag] {
                    if (!_readOnly) set(flag, !_settings.value(flag));
                },
                this);
        }
        row->setObjectName(QStringLiteral("accessControlRow_") +
                           AccessControlSettingsModel::keyOf(flag));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(sub ? 32 : 0, 6, 0, 6);
        line->setSpacing(10);
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("accessControlCheck_") +
                           AccessControlSettingsModel::keyOf(flag));
        box->setProperty("themeRole", QStringLiteral("checkBox"));
        box->setChecked(_settings.value(flag));
        box->setEnabled(!_readOnly);
        // Room for the whole indicator and its border.
        box->setFixedSize(24, 24);
        // Connected after the initial setChecked, so filling in the starting values does not run
        // set or report a change.
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { set(flag, on); });
        line->addWidget(box, 0, Qt::AlignTop);
        QLabel* label = checklistLabel(labelOf(flag), row);
        if (sub) label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        line->addWidget(label, 1);
        column->addWidget(row);
        // The flag's numeric value is the index. The arrays hold 7 entries, so a flag numbered 7
        // or higher makes at() throw until they are enlarged.
        _boxes.at(slot(flag)) = box;
        _rows.at(slot(flag)) = row;
    }
    // Must wait until the loop has filled both arrays, because refresh dereferences the box of
    // each flag and the refinement's row.
    refresh();
}

AccessControlChecklist::~AccessControlChecklist() = default;

// There is no default case, so a compiler can warn when a new flag has no label. A value outside
// the enumeration gives an empty string.
QString AccessControlChecklist::labelOf(AccessControlFlag flag) {
    switch (flag) {
        case AccessControlFlag::cancelItems:
            return QStringLiteral("Cancelamento de itens, vendas e pagamentos");
        case AccessControlFlag::cancelItemsUnconfirmed:
            return QStringLiteral(
                "Aplicar também a itens adicionados antes da confirmação do pedido");
        case AccessControlFlag::reopenTable:
            return QStringLiteral("Reabrir mesa");
        case AccessControlFlag::reprintConferencia:
            return QStringLiteral("Reimpressão de conferência");
        case AccessControlFlag::reprintComanda:
            return QStringLiteral("Reimpressão de comanda");
        case AccessControlFlag::transferOrder:
            return QStringLiteral("Transferência de produtos entre mesas");
        case AccessControlFlag::groupTables:
            return QStringLiteral("Agrupar/Desagrupar mesas");
    }
    return {};
}

// Follows the same rules as a mouse tap: the refinement's row and a read-only list do not react.
void AccessControlChecklist::tapRow(AccessControlFlag flag) {
    if (flag == AccessControlFlag::cancelItemsUnconfirmed || _readOnly) return;
    set(flag, !_settings.value(flag));
}

// The comparison stops repeated reports of an unchanged value. Tapping an unticked row calls
// set(flag, true), which updates _settings, ticks the box silently and calls _onChanged once.
// Clicking the box itself arrives here through toggled, with the box already right.
void AccessControlChecklist::set(AccessControlFlag flag, bool on) {
    if (_readOnly || _settings.value(flag) == on) return;
    _settings = _settings.with(flag, on);
    refresh();
    // Called last, so a callback that reads this widget already finds the boxes and settings() in
    // agreement.
    if (_onChanged) _onChanged(_settings);
}

void AccessControlChecklist::refresh() {
    for (const AccessControlFlag flag : AccessControlSettingsModel::flags()) {
        QCheckBox* box = _boxes.at(slot(flag));
        if (box->isChecked() != _settings.value(flag)) {
            // Blocks toggled while the box is corrected from code, so that set is not entered
            // again from within its own refresh.
            const QSignalBlocker quiet(box);
            box->setChecked(_settings.value(flag));
        }
    }
    // Unticking the main row hides its refinement but keeps its value.
    row(AccessControlFlag::cancelItemsUnconfirmed)->setVisible(_settings.cancelItems());
}
