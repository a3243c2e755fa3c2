/*
 * Shows the questions of the table payment sheet and turns what was tapped into a typed answer.
 * Each public coroutine builds a factory holding copies of its arguments, hands it to the
 * navigator and suspends until the view closes. Inside the view, a button or row calls `closeView`
 * with a `QVariant`, which the coroutine receives. An invalid variant means the question was
 * dismissed, so an empty text or position 0 remains a real answer.
 */
#include "features/pos/widgets/table_payment_dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/filled_colour_button.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/label_colour.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/payment/widgets/payment_colours.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Red fills the buttons that remove or reverse something, green marks the closing of a table.
const QColor dialogRed(0xFFF44336);
const QColor dialogGreen(0xFF43A047);

// A dialog of the sheet: a title row with an icon, the content, the actions at the right.
class PaymentDialog final : public QWidget {
public:
    // Builds the title row and prepares the action row, which is not yet part of the dialog.
    // Content goes into `column()` first and `finish()` comes last, so that the buttons end up
    // below it.
    PaymentDialog(const QString& name, const QString& glyph, const QColor& color,
                  const QString& title) {
        setObjectName(name);
        setProperty("themeRole", QStringLiteral("dialog"));
        // A plain `QWidget` subclass does not paint its style sheet background without this
        // attribute.
        setAttribute(Qt::WA_StyledBackground);
        _column = new QVBoxLayout(this);
        _column->setContentsMargins(24, 20, 24, 16);
        _column->setSpacing(14);
        auto* head = new QHBoxLayout;
        QLabel* icon = glyphLabel(glyph, "accentIcon", 24, this);
        setLabelColour(icon, color);
        head->addWidget(icon);
        QLabel* caption = themedLabel(title, {"bodyText", 18, QFont::Bold}, this);
        caption->setObjectName(name + QStringLiteral("Title"));
        caption->setWordWrap(true);
        head->addWidget(caption, 1);
        _column->addLayout(head);
        _actions = new QHBoxLayout;
        // The leading stretch keeps the buttons at the right, in the order they are added.
        _actions->addStretch(1);
    }

    QVBoxLayout* column() { return _column; }
    // To be called once, after the content is in the column. Until then the action row belongs to
    // no widget's layout and its buttons are not arranged.
    void finish() { _column->addLayout(_actions); }
    // Adds a button that closes the dialog with a fixed answer, copied when the button is made.
    // Pass an invalid `QVariant` for a dismissal. With `fill` the button is a solid one in that
    // colour, without it a quiet grey text button.
    QPushButton* action(const QString& text, const QString& name, const QVariant& answer,
                        std::optional<QColor> fill = std::nullopt) {
        QPushButton* button = fill ? filledColourButton(text, *fill, this)
                                   : themedButton(text, "outlinedButton", this, {}, 46);
        // The role and colour set here replace the outlined look the button was created with.
        if (!fill) {
            button->setProperty("themeRole", QStringLiteral("textButton"));
            button->setStyleSheet(QStringLiteral("color: #757575;"));
        }
        button->setObjectName(name);
        button->setMinimumHeight(38);
        connect(button, &QPushButton::clicked, this,
                [this, answer] { Navigation::closeView(this, answer); });
        _actions->addWidget(button);
        return button;
    }
    // The answer of an action is read from the dialog when it is pressed.
    void actionReading(QPushButton* button, std::function<QVariant()> read) {
        // Drops the connection made by `action()`, which would otherwise run first and close the
        // dialog with the fixed answer. Connections to other receivers stay.
        button->disconnect(this);
        connect(button, &QPushButton::clicked, this,
                [this, read = std::move(read)] { Navigation::closeView(this, read()); });
    }

    // The width is fixed and the height follows from it, because the wrapped title and texts need
    // more lines the longer they are. It relies on the layout set in the constructor.
    QSize sizeHint() const override { return {440, layout()->totalHeightForWidth(440)}; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Escape closes without an answer, so the callers treat it just like "Cancelar".
        if (event->key() == Qt::Key_Escape) return void(Navigation::closeView(this));
        QWidget::keyPressEvent(event);
    }

private:
    QVBoxLayout* _column;
    QHBoxLayout* _actions;
};

QPlainTextEdit* textField(const QString& text, const QString& hint, int lines, QWidget* parent) {
    auto* field = new QPlainTextEdit(text, parent);
    field->setPlaceholderText(hint);
    field->setProperty("themeRole", QStringLiteral("textField"));
    field->setFont(robotoRegular(14));
    // Sized to show `lines` lines plus 18 pixels: a line spacing of 17 and 3 lines give 69. The
    // font has to be set before this, since the measure is taken from it.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 18);
    return field;
}

// A row of the other methods: tapping it answers its position.
class MethodRow final : public QFrame {
public:
    // `sheet` is the view to be closed, which is not the row's direct parent, so it is passed
    // separately.
    MethodRow(QWidget* sheet, int index, QWidget* parent)
        : QFrame(parent), _sheet(sheet), _index(index) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The index travels as an int in the answer, and `pickOtherMethod` reads it back.
        if (event->button() == Qt::LeftButton) Navigation::closeView(_sheet, _index);
        QFrame::mouseReleaseEvent(event);
    }

private:
    QWidget* _sheet;
    int _index;
};

// Builds one row for each method in list order. The optional hint is the same text on each row,
// drawn in that method's own colour.
QWidget* otherMethodsSheet(const QList<PaymentMethodModel>& methods,
                           const std::optional<QString>& hint) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("otherPaymentMethodsSheet"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(sheet, QStringLiteral("otherPaymentMethodsPanel"));
    QVBoxLayout* column = sheetPanel.column;
    QFrame* panel = sheetPanel.panel;
    column->addWidget(themedLabel(QStringLiteral("Outras formas de pagamento"),
                                  {"bodyText", 17, QFont::Bold}, panel));
    for (int i = 0; i < methods.size(); ++i) {
        const PaymentMethodModel& method = methods[i];
        // The loop index is the answer, so the caller has to look it up in the same list, in the
        // same order.
        auto* row = new MethodRow(sheet, i, panel);
        row->setObjectName(QStringLiteral("otherMethod_%1").arg(method.method_key));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 10, 4, 10);
        QLabel* icon = glyphLabel(method.icon(), "accentIcon", 22, row);
        setLabelColour(icon, method.color());
        line->addWidget(icon);
        line->addWidget(themedLabel(method.method_name, {"bodyText", 15}, row), 1);
        if (hint) {
            QLabel* amount = themedLabel(*hint, {"bodyText", 14, QFont::Bold}, row);
            setLabelColour(amount, method.color());
            line->addWidget(amount);
        }
        column->addWidget(row);
    }
    return sheet;
}

}  // namespace

namespace TablePaymentDialogs {

// The arguments are taken by value because the coroutine still needs them after it has suspended,
// when the caller's own strings may be gone.
QCoro::Task<std::optional<QString>> editEntryNote(QString icon, QColor color, QString label,
                                                  std::optional<QString> current) {
    // An empty note counts as no note, so there is nothing to remove and "Remover" is left out.
    const bool hasNote = current && !current->isEmpty();
    // A named factory: a lambda made inside the awaited call would be destroyed twice.
    const ViewFactory factory = [=]() -> QWidget* {
        auto* dialog = new PaymentDialog(QStringLiteral("entryNoteDialog"), icon, color,
                                         QStringLiteral("Observação — ") + label);
        QPlainTextEdit* field =
            textField(current.value_or(QString()),
                      QStringLiteral("Ex: número do cartão final, autorização, troco…"), 3, dialog);
        field->setObjectName(QStringLiteral("entryNoteField"));
        // Cuts the text at 255 UTF-16 units. `setPlainText` raises `textChanged` again, but by
        // then the size is 255 and the nested call does nothing: 300 units become 255 in one step.
        QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
            const QString text = field->toPlainText();
            if (text.size() > 255) field->setPlainText(text.left(255));
        });
        dialog->column()->addWidget(field);
        dialog->action(QStringLiteral("Cancelar"), QStringLiteral("entryNoteCancel"), QVariant());
        // "Remover" answers an empty string in a valid variant, whereas "Cancelar" answers an
        // invalid one; this is what lets the caller tell them apart.
        if (hasNote)
            dialog->action(QStringLiteral("Remover"), QStringLiteral("entryNoteRemove"), QString(),
                           dialogRed);
        // The empty answer given here is only a placeholder, replaced by `actionReading` just
        // below.
        QPushButton* save =
            dialog->action(QStringLiteral("Salvar"), QStringLiteral("entryNoteSave"), QVariant(),
                           dialog->palette().color(QPalette::Highlight));
        // Trimming makes a note of blanks alone come out as "", the same answer as removing it.
        dialog->actionReading(save, [field] { return QVariant(field->toPlainText().trimmed()); });
        dialog->finish();
        // The focus is set from the event loop, after the factory has returned the dialog. With
        // the field as context, nothing runs if it is destroyed before that.
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return dialog;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // Validity is tested instead of emptiness, because "" is the answer for a removed note.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

// Confirming with the reason left blank still gives a value, namely "". A caller must therefore
// test whether the result is set, not whether it has text.
QCoro::Task<std::optional<QString>> confirmReverse(QString amount, QString line) {
    // A named factory: a lambda made inside the awaited call would be destroyed twice.
    const ViewFactory factory = [=]() -> QWidget* {
        auto* dialog =
            new PaymentDialog(QStringLiteral("reversePartialDialog"), MaterialIcons::warning,
                              PaymentColours::orange, QStringLiteral("Estornar pagamento?"));
        QLabel* text = themedLabel(QStringLiteral("Valor: ") + amount + QLatin1Char('\n') + line,
                                   {"bodyText", 14}, dialog);
        text->setObjectName(QStringLiteral("reversePartialText"));
        text->setWordWrap(true);
        dialog->column()->addWidget(text);
        dialog->column()->addWidget(
            themedLabel(QStringLiteral("Motivo (opcional)"), {"secondaryText", 12}, dialog));
        QPlainTextEdit* reason = textField(QString(), QString(), 2, dialog);
        reason->setObjectName(QStringLiteral("reversePartialReason"));
        dialog->column()->addWidget(reason);
        dialog->action(QStringLiteral("Cancelar"), QStringLiteral("reversePartialCancel"),
                       QVariant());
        QPushButton* confirm =
            dialog->action(QStringLiteral("Estornar"), QStringLiteral("reversePartialConfirm"),
                           QVariant(), dialogRed);
        // Read on the click, so it holds what was typed up to then, with surrounding blanks kept.
        dialog->actionReading(confirm, [reason] { return QVariant(reason->toPlainText()); });
        dialog->finish();
        return dialog;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<bool> confirmClose(QString title, QString paid) {
    // A named factory: a lambda made inside the awaited call would be destroyed twice.
    const ViewFactory factory = [=]() -> QWidget* {
        auto* dialog = new PaymentDialog(QStringLiteral("closeTableDialog"),
                                         MaterialIcons::checkCircle, dialogGreen, title);
        auto* box = new QFrame(dialog);
        box->setStyleSheet(QStringLiteral("background: #E8F5E9; border-radius: 8px;"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        QLabel* caption = themedLabel(QStringLiteral("Total pago"), {"bodyText", 15}, box);
        setLabelColour(caption, QColor(0xFF1B5E20));
        row->addWidget(caption, 1);
        QLabel* amount = themedLabel(paid, {"bodyText", 17, QFont::Bold}, box);
        amount->setObjectName(QStringLiteral("closeTablePaid"));
        setLabelColour(amount, dialogGreen);
        row->addWidget(amount);
        dialog->column()->addWidget(box);
        // The answers are booleans here: "Cancelar" gives a valid false, and Escape gives an
        // invalid variant.
        dialog->action(QStringLiteral("Cancelar"), QStringLiteral("closeTableCancel"), false);
        dialog->action(QStringLiteral("Confirmar"), QStringLiteral("closeTableConfirm"), true,
                       dialogGreen);
        dialog->finish();
        return dialog;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // Both the false answer and the missing one end up as false, so a dismissed dialog does not
    // close the table.
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<std::optional<int>> pickOtherMethod(QList<PaymentMethodModel> methods,
                                                std::optional<QString> amountHint) {
    // The method list is copied into the factory, so the rows do not depend on the caller's list.
    const ViewFactory factory = [=] { return otherMethodsSheet(methods, amountHint); };
    const QVariant answer = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    // Without this test a dismissed sheet would turn into 0, the position of the first method.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toInt();
}

}  // namespace TablePaymentDialogs
