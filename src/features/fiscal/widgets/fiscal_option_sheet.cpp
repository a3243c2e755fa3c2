/*
 * Shows a bottom sheet of tappable lines and hands the chosen line's index back to a waiting
 * coroutine. pick() gives Navigation a factory that builds the sheet, then suspends until the view
 * closes. A click closes the view with the line's index, and pick() turns that result into an
 * optional.
 */
#include "features/fiscal/widgets/fiscal_option_sheet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"

FiscalOptionSheet::FiscalOptionSheet(const QString& name, const QList<FiscalSheetOption>& options,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    const BottomSheetPanel sheet = setUpBottomSheet(
        this, QString(), {.margins = {0, 10, 0, 12}, .spacing = 0, .atBottom = false});
    QFrame* panel = sheet.panel;
    QVBoxLayout* column = sheet.column;
    column->addSpacing(8);
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto* entry = new QPushButton(panel);
        entry->setObjectName(name + QStringLiteral("_") + QString::number(i));
        entry->setProperty("themeRole", QStringLiteral("sheetEntry"));
        entry->setCursor(Qt::PointingHandCursor);
        // A line with a subtitle stacks two labels and needs 58 pixels; a single label fits in 48.
        entry->setMinimumHeight(options[i].subtitle.isEmpty() ? 48 : 58);
        auto* lines = new QVBoxLayout(entry);
        lines->setContentsMargins(20, 6, 20, 6);
        lines->setSpacing(2);
        auto* label = new QLabel(options[i].label, entry);
        label->setFont(robotoMedium(14));
        label->setProperty("themeRole", QStringLiteral("bodyText"));
        // The label covers part of the button, so mouse events pass through it to the button
        // beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(label);
        if (!options[i].subtitle.isEmpty()) {
            auto* sub = new QLabel(options[i].subtitle, entry);
            sub->setFont(robotoRegular(12));
            sub->setProperty("themeRole", QStringLiteral("hint"));
            sub->setAttribute(Qt::WA_TransparentForMouseEvents);
            lines->addWidget(sub);
        }
        // Narrowed to int because pick() accepts only a result of that type; a 64-bit index would
        // read there as no choice.
        const int index = int(i);
        connect(entry, &QPushButton::clicked, this,
                [this, index] { Navigation::closeView(this, index); });
        column->addWidget(entry);
    }
}

FiscalOptionSheet::~FiscalOptionSheet() = default;

QCoro::Task<std::optional<int>> FiscalOptionSheet::pick(QString name,
                                                        QList<FiscalSheetOption> options) {
    // The factory captures copies, so it does not depend on the caller's arguments staying alive.
    ViewFactory factory = [name, options] { return new FiscalOptionSheet(name, options); };
    const QVariant result = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // The type is checked first because toInt() on an empty result gives 0, which is the first
    // line's index.
    if (result.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return result.toInt();
}
