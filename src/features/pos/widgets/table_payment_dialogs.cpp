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

#include "features/payment/widgets/payment_widget_kit.h"
#include "features/pos/widgets/pos_ui_parts.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

const QColor dialogRed(0xFFF44336);
const QColor dialogGreen(0xFF43A047);

// A dialog of the sheet: a title row with an icon, the content, the actions at the right.
class PaymentDialog final : public QWidget {
public:
    PaymentDialog(const QString& name, const QString& glyph, const QColor& color,
                  const QString& title) {
        setObjectName(name);
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        _column = new QVBoxLayout(this);
        _column->setContentsMargins(24, 20, 24, 16);
        _column->setSpacing(14);
        auto* head = new QHBoxLayout;
        QLabel* icon = PaymentKit::icon(glyph, 24, this);
        PaymentKit::paint(icon, color);
        head->addWidget(icon);
        QLabel* caption = PaymentKit::text(title, 18, this, "bodyText", true);
        caption->setObjectName(name + QStringLiteral("Title"));
        caption->setWordWrap(true);
        head->addWidget(caption, 1);
        _column->addLayout(head);
        _actions = new QHBoxLayout;
        _actions->addStretch(1);
    }

    QVBoxLayout* column() { return _column; }
    void finish() { _column->addLayout(_actions); }
    QPushButton* action(const QString& text, const QString& name, const QVariant& answer,
                        std::optional<QColor> fill = std::nullopt) {
        QPushButton* button = fill ? PaymentKit::filledButton(text, *fill, this)
                                   : PaymentKit::outlinedButton(text, this);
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
        button->disconnect(this);
        connect(button, &QPushButton::clicked, this,
                [this, read = std::move(read)] { Navigation::closeView(this, read()); });
    }

    QSize sizeHint() const override { return {440, layout()->totalHeightForWidth(440)}; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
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
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 18);
    return field;
}

// A row of the other methods: tapping it answers its position.
class MethodRow final : public QFrame {
public:
    MethodRow(QWidget* sheet, int index, QWidget* parent)
        : QFrame(parent), _sheet(sheet), _index(index) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Navigation::closeView(_sheet, _index);
        QFrame::mouseReleaseEvent(event);
    }

private:
    QWidget* _sheet;
    int _index;
};

QWidget* otherMethodsSheet(const QList<PaymentMethodModel>& methods,
                           const std::optional<QString>& hint) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("otherPaymentMethodsSheet"));
    QVBoxLayout* column = nullptr;
    QFrame* panel = PosUiParts::sheetPanel(sheet, "otherPaymentMethodsPanel", column);
    column->addWidget(PaymentKit::text(QStringLiteral("Outras formas de pagamento"), 17, panel,
                                       "bodyText", true));
    for (int i = 0; i < methods.size(); ++i) {
        const PaymentMethodModel& method = methods[i];
        auto* row = new MethodRow(sheet, i, panel);
        row->setObjectName(QStringLiteral("otherMethod_%1").arg(method.method_key));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 10, 4, 10);
        QLabel* icon = PaymentKit::icon(method.icon(), 22, row);
        PaymentKit::paint(icon, method.color());
        line->addWidget(icon);
        line->addWidget(PaymentKit::text(method.method_name, 15, row), 1);
        if (hint) {
            QLabel* amount = PaymentKit::text(*hint, 14, row, "bodyText", true);
            PaymentKit::paint(amount, method.color());
            line->addWidget(amount);
        }
        column->addWidget(row);
    }
    return sheet;
}

}  // namespace

namespace TablePaymentDialogs {

QCoro::Task<std::optional<QString>> editEntryNote(QString icon, QColor color, QString label,
                                                  std::optional<QString> current) {
    const bool hasNote = current && !current->isEmpty();
    const ViewFactory factory = [=]() -> QWidget* {
        auto* dialog = new PaymentDialog(QStringLiteral("entryNoteDialog"), icon, color,
                                         QStringLiteral("Observação — ") + label);
        QPlainTextEdit* field =
            textField(current.value_or(QString()),
                      QStringLiteral("Ex: número do cartão final, autorização, troco…"), 3, dialog);
        field->setObjectName(QStringLiteral("entryNoteField"));
        QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
            const QString text = field->toPlainText();
            if (text.size() > 255) field->setPlainText(text.left(255));
        });
        dialog->column()->addWidget(field);
        dialog->action(QStringLiteral("Cancelar"), QStringLiteral("entryNoteCancel"), QVariant());
        if (hasNote)
            dialog->action(QStringLiteral("Remover"), QStringLiteral("entryNoteRemove"), QString(),
                           dialogRed);
        QPushButton* save =
            dialog->action(QStringLiteral("Salvar"), QStringLiteral("entryNoteSave"), QVariant(),
                           dialog->palette().color(QPalette::Highlight));
        dialog->actionReading(save, [field] { return QVariant(field->toPlainText().trimmed()); });
        dialog->finish();
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return dialog;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<std::optional<QString>> confirmReverse(QString amount, QString line) {
    const ViewFactory factory = [=]() -> QWidget* {
        auto* dialog =
            new PaymentDialog(QStringLiteral("reversePartialDialog"), MaterialIcons::warning,
                              PaymentKit::orange, QStringLiteral("Estornar pagamento?"));
        QLabel* text = PaymentKit::text(
            QStringLiteral("Valor: ") + amount + QLatin1Char('\n') + line, 14, dialog);
        text->setObjectName(QStringLiteral("reversePartialText"));
        text->setWordWrap(true);
        dialog->column()->addWidget(text);
        dialog->column()->addWidget(
            PaymentKit::text(QStringLiteral("Motivo (opcional)"), 12, dialog, "secondaryText"));
        QPlainTextEdit* reason = textField(QString(), QString(), 2, dialog);
        reason->setObjectName(QStringLiteral("reversePartialReason"));
        dialog->column()->addWidget(reason);
        dialog->action(QStringLiteral("Cancelar"), QStringLiteral("reversePartialCancel"),
                       QVariant());
        QPushButton* confirm =
            dialog->action(QStringLiteral("Estornar"), QStringLiteral("reversePartialConfirm"),
                           QVariant(), dialogRed);
        dialog->actionReading(confirm, [reason] { return QVariant(reason->toPlainText()); });
        dialog->finish();
        return dialog;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<bool> confirmClose(QString title, QString paid) {
    const ViewFactory factory = [=]() -> QWidget* {
        auto* dialog = new PaymentDialog(QStringLiteral("closeTableDialog"),
                                         MaterialIcons::checkCircle, dialogGreen, title);
        auto* box = new QFrame(dialog);
        box->setStyleSheet(QStringLiteral("background: #E8F5E9; border-radius: 8px;"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        QLabel* caption = PaymentKit::text(QStringLiteral("Total pago"), 15, box);
        PaymentKit::paint(caption, QColor(0xFF1B5E20));
        row->addWidget(caption, 1);
        QLabel* amount = PaymentKit::text(paid, 17, box, "bodyText", true);
        amount->setObjectName(QStringLiteral("closeTablePaid"));
        PaymentKit::paint(amount, dialogGreen);
        row->addWidget(amount);
        dialog->column()->addWidget(box);
        dialog->action(QStringLiteral("Cancelar"), QStringLiteral("closeTableCancel"), false);
        dialog->action(QStringLiteral("Confirmar"), QStringLiteral("closeTableConfirm"), true,
                       dialogGreen);
        dialog->finish();
        return dialog;
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<std::optional<int>> pickOtherMethod(QList<PaymentMethodModel> methods,
                                                std::optional<QString> amountHint) {
    const ViewFactory factory = [=] { return otherMethodsSheet(methods, amountHint); };
    const QVariant answer = co_await Navigation::showView(ViewKind::bottomSheet, factory);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toInt();
}

}  // namespace TablePaymentDialogs
