/*
 * Two awaitable prompts: a bottom sheet that lists choices and a dialog that picks a date range.
 * Each wraps the building of its widgets in a factory, hands that to the navigator and waits until
 * the view closes. The choice travels back as the view's result, while the period travels through
 * a shared optional that the confirm button fills. In both, closing without a choice ends in an
 * empty optional.
 */
#include "features/payment/widgets/payment_sheets.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "common/widgets/themed_label.h"
#include "helper/navigation/navigation.h"

namespace {

// Turns `owner` into an invisible host and returns the panel that carries the sheet's look. The
// owner gets its layout here, so callers lay out their content on the panel.
QFrame* sheetPanel(QWidget* owner) {
    owner->setAttribute(Qt::WA_TranslucentBackground, true);
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(owner);
    panel->setProperty("themeRole", QStringLiteral("bottomSheet"));
    outer->addWidget(panel);
    return panel;
}

QWidget* choiceSheet(const QString& header, const QString& subheader,
                     const QList<SheetChoice>& choices) {
    auto* sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("paymentChoiceSheet"));
    QFrame* panel = sheetPanel(sheet);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(2);
    QLabel* title = themedLabel(header, {"bodyText", 18, QFont::Bold}, panel);
    title->setContentsMargins(20, 0, 20, 0);
    column->addWidget(title);
    if (!subheader.isEmpty()) {
        QLabel* sub = themedLabel(subheader, {"secondaryText", 13}, panel);
        sub->setContentsMargins(20, 0, 20, 8);
        column->addWidget(sub);
    }
    for (int i = 0; i < choices.size(); ++i) {
        auto* entry = new QPushButton(panel);
        entry->setObjectName(QStringLiteral("paymentChoice%1").arg(i));
        entry->setProperty("themeRole", QStringLiteral("sheetEntry"));
        // The button itself has no text, only labels laid over it, so assistive tools need the
        // title given to them here.
        entry->setAccessibleName(choices[i].title);
        // A button's size hint ignores a layout placed on it, so the height for one or two lines
        // of text is set by hand.
        entry->setMinimumHeight(choices[i].subtitle.isEmpty() ? 48 : 60);
        auto* texts = new QVBoxLayout(entry);
        texts->setContentsMargins(20, 6, 20, 6);
        texts->setSpacing(1);
        QLabel* main = themedLabel(choices[i].title, {"bodyText", 15}, entry);
        // The labels let the mouse through, so a click on the text presses the button beneath it.
        main->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(main);
        if (!choices[i].subtitle.isEmpty()) {
            QLabel* sub = themedLabel(choices[i].subtitle, {"secondaryText", 12}, entry);
            sub->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(sub);
        }
        QObject::connect(entry, &QPushButton::clicked, sheet,
                         [sheet, i] { Navigation::closeView(sheet, i); });
        column->addWidget(entry);
    }
    return sheet;
}

}  // namespace

QCoro::Task<std::optional<int>> showChoiceSheet(QString header, QString subheader,
                                                QList<SheetChoice> choices) {
    ViewFactory factory = [header, subheader, choices] {
        return choiceSheet(header, subheader, choices);
    };
    const QVariant chosen =
        co_await Navigation::showView(ViewKind::bottomSheet, std::move(factory));
    // An invalid result means dismissed. It has to be tested before the conversion, because
    // `toInt()` on an invalid variant gives 0, which is also the index of the first choice.
    if (!chosen.isValid()) co_return std::nullopt;
    co_return chosen.toInt();
}

QCoro::Task<std::optional<std::pair<QDate, QDate>>> showPeriodPicker(QDate first, QDate last,
                                                                     QDate start, QDate end) {
    // Shared by this coroutine and the click handler, so the answer outlives the dialog. It stays
    // empty unless Aplicar is pressed.
    auto picked = std::make_shared<std::optional<std::pair<QDate, QDate>>>();
    ViewFactory factory = [=] {
        auto* dialog = new QWidget();
        dialog->setObjectName(QStringLiteral("expressPeriodPicker"));
        dialog->setProperty("themeRole", QStringLiteral("dialog"));
        dialog->setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(dialog);
        column->setContentsMargins(24, 20, 24, 16);
        column->addWidget(themedLabel(QStringLiteral("Período das vendas"),
                                      {"bodyText", 16, QFont::Bold}, dialog));
        auto* row = new QHBoxLayout();
        auto* from = new QDateEdit(start, dialog);
        auto* to = new QDateEdit(end, dialog);
        for (QDateEdit* edit : {from, to}) {
            edit->setCalendarPopup(true);
            edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            // A date outside the range is pulled to its nearest end, so a `start` before `first`
            // shows as `first`.
            edit->setDateRange(first, last);
            row->addWidget(edit);
        }
        from->setObjectName(QStringLiteral("expressPeriodStart"));
        to->setObjectName(QStringLiteral("expressPeriodEnd"));
        column->addLayout(row);
        auto* apply = new QPushButton(QStringLiteral("Aplicar"), dialog);
        apply->setObjectName(QStringLiteral("expressPeriodApply"));
        apply->setProperty("themeRole", QStringLiteral("primaryButton"));
        QObject::connect(apply, &QPushButton::clicked, dialog, [=] {
            // The two fields don't restrict each other, so the dates are put in order here: 20/03
            // to 05/03 comes back as 05/03 to 20/03.
            const QDate a = std::min(from->date(), to->date());
            const QDate b = std::max(from->date(), to->date());
            *picked = std::make_pair(a, b);
            Navigation::closeView(dialog);
        });
        column->addWidget(apply);
        return dialog;
    };
    co_await Navigation::showView(ViewKind::dialog, std::move(factory));
    co_return *picked;
}
