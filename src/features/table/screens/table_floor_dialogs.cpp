/*
 * Shows the floor's questions and returns the answers to the awaiting flows. Each question is a
 * factory that builds the common frame, adds its own content and connects the confirm button; the
 * value given to Navigation::closeView comes back from showView as a QVariant. The text questions
 * accept only a QString, so an empty text is an answer and anything else becomes nullopt, while
 * the yes-or-no questions accept only a true bool. The frame connects the cancel button alone, so
 * a new dialog must connect goOn itself or through floorYesDialog, or its confirm button does
 * nothing.
 */
#include "features/table/screens/table_floor_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "features/table/helpers/table_floor_rules.h"
#include "features/table/widgets/floor_colour_button.h"
#include "features/table/widgets/floor_glyph.h"
#include "features/table/widgets/floor_info_box.h"
#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// A dialog's frame: an optional icon before the title, the content, and the two buttons at the
// right end; the second one closes the dialog with `answer()`.
struct FloorDialogParts {
    // Created without a parent and returned by the factory. The other pointers lie inside it, so
    // none of them may be used once it is destroyed.
    QWidget* view = nullptr;
    QVBoxLayout* content = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* goOn = nullptr;
};

FloorDialogParts floorDialogFrame(const char* name, const QString& icon, quint32 iconColour,
                                  const QString& title, const QString& cancelText,
                                  const QString& goOnText, quint32 goOnColour) {
    FloorDialogParts parts;
    parts.view = new QWidget;
    QVBoxLayout* column = DialogFrame::setUp(parts.view, name);
    column->setContentsMargins(22, 20, 22, 16);
    column->setSpacing(12);
    parts.view->setMinimumWidth(420);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    // Without an icon the title starts at the left edge and iconColour is not read, which is why
    // such callers can pass 0.
    if (!icon.isEmpty()) head->addWidget(floorGlyph(icon, iconColour, 24, parts.view));
    auto* heading = new QLabel(title, parts.view);
    heading->setObjectName(QStringLiteral("floorDialogTitle"));
    // QLabel guesses the format by default and could read a title as markup; this shows it as
    // written.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setFont(robotoBold(18));
    heading->setProperty("themeRole", QStringLiteral("bodyText"));
    head->addWidget(heading, 1);
    column->addLayout(head);
    parts.content = new QVBoxLayout;
    parts.content->setSpacing(10);
    // Added empty and ahead of the buttons, so what a caller puts in later still lands between the
    // title and the buttons.
    column->addLayout(parts.content);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    parts.cancel = new QPushButton(cancelText, parts.view);
    parts.cancel->setObjectName(QStringLiteral("floorDialogCancel"));
    parts.cancel->setProperty("themeRole", QStringLiteral("textButton"));
    parts.cancel->setCursor(Qt::PointingHandCursor);
    parts.goOn =
        floorColourButton(QString(), goOnText, "floorDialogConfirm", goOnColour, true, parts.view);
    parts.goOn->setMinimumWidth(110);
    buttons->addWidget(parts.cancel);
    buttons->addWidget(parts.goOn);
    column->addLayout(buttons);
    // The handler runs long after this function has returned, so it copies the one pointer it
    // needs and does not refer to the local parts.
    QWidget* view = parts.view;
    QObject::connect(parts.cancel, &QPushButton::clicked, view,
                     [view] { Navigation::closeView(view); });
    return parts;
}

QLabel* floorDialogMessage(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("floorDialogMessage"));
    // Plain text also keeps line breaks as they are, which confirmTransfer relies on for its blank
    // line.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(robotoRegular(15));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    return label;
}

// The factory is taken by value, so it lives in this coroutine's frame until it is moved on to
// showView.
QCoro::Task<bool> askFloorYes(ViewFactory factory) {
    auto step1 = Navigation::showView(ViewKind::dialog, std::move(factory));
    const QVariant answer = co_await std::move(step1);
    // Both tests are needed: toBool alone would also accept a number such as 1 or most non-empty
    // strings, and a dialog left without an answer has to count as no.
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}

// Meant as the last step of a factory: it binds the confirm button to a true answer and returns
// the finished view.
QWidget* floorYesDialog(FloorDialogParts parts) {
    QWidget* view = parts.view;
    QObject::connect(parts.goOn, &QPushButton::clicked, view,
                     [view] { Navigation::closeView(view, QVariant(true)); });
    return view;
}

}  // namespace

QCoro::Task<std::optional<QString>> TableFloorDialogs::askWalkInName() {
    ViewFactory factory = [] {
        FloorDialogParts parts = floorDialogFrame(
            "walkInDialog", QString(), 0, QStringLiteral("Pedido avulso"),
            QStringLiteral("Cancelar"), QStringLiteral("Criar"), TableFloorRules::walkInColour);
        auto* field = new QLineEdit(parts.view);
        field->setObjectName(QStringLiteral("walkInName"));
        field->setPlaceholderText(QStringLiteral("Nome do cliente (opcional)"));
        field->setAccessibleName(QStringLiteral("Nome do cliente (opcional)"));
        field->setMinimumHeight(40);
        parts.content->addWidget(field);
        QWidget* view = parts.view;
        // The text is passed on as typed, without trimming. An empty field gives an empty QString,
        // which still differs from no answer.
        QObject::connect(parts.goOn, &QPushButton::clicked, view,
                         [view, field] { Navigation::closeView(view, QVariant(field->text())); });
        // Enter in the field does nothing: only "Criar" creates the order.
        QObject::connect(field, &QLineEdit::returnPressed, view, [] {});
        // The factory runs before the dialog is on screen, so the focus is requested in the next
        // turn of the event loop. The field is also the timer's context, so the call is dropped if
        // the field is gone by then.
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return view;
    };
    auto step2 = Navigation::showView(ViewKind::dialog, std::move(factory));
    const QVariant answer = co_await std::move(step2);
    // The type decides, not the content: a name or an empty text is returned, and anything else
    // tells createWalkIn to create nothing.
    if (answer.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<std::optional<QString>> TableFloorDialogs::askTableNote(QString current) {
    // The current note is copied into the factory, so the field can be filled whenever the view is
    // built.
    ViewFactory factory = [current] {
        FloorDialogParts parts = floorDialogFrame(
            "tableNoteDialog", MaterialIcons::editNote, 0xFFFFA000,
            Messages::text(QStringLiteral("table_note")), Messages::text(QStringLiteral("cancel")),
            Messages::text(QStringLiteral("save")), 0xFF2196F3);
        auto* field = new QPlainTextEdit(parts.view);
        field->setObjectName(QStringLiteral("tableNoteField"));
        field->setPlaceholderText(QStringLiteral("Ex: Cliente aniversariante, mesa reservada..."));
        field->setPlainText(current);
        // Room for three lines of text plus 16 pixels: with a line spacing of 18 the height is 18
        // * 3 + 16 = 70. Being fixed, it makes a longer note scroll instead of growing the dialog.
        field->setFixedHeight(QFontMetrics(field->font()).lineSpacing() * 3 + 16);
        parts.content->addWidget(field);
        QWidget* view = parts.view;
        // Trimmed here, so a note made only of spaces comes back as an empty string, and editNote
        // stores that in place of the old note.
        QObject::connect(parts.goOn, &QPushButton::clicked, view, [view, field] {
            Navigation::closeView(view, QVariant(field->toPlainText().trimmed()));
        });
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
        return view;
    };
    auto step3 = Navigation::showView(ViewKind::dialog, std::move(factory));
    const QVariant answer = co_await std::move(step3);
    if (answer.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return answer.toString();
}

QCoro::Task<bool> TableFloorDialogs::confirmRemoveItem() {
    ViewFactory factory = [] {
        FloorDialogParts parts = floorDialogFrame(
            "removeItemDialog", QString(), 0, QStringLiteral("Excluir item"),
            QStringLiteral("Cancelar"), QStringLiteral("Excluir"), TableFloorRules::occupiedColour);
        parts.content->addWidget(
            floorDialogMessage(QStringLiteral("Deseja remover este item do pedido?"), parts.view));
        return floorYesDialog(parts);
    };
    auto step4 = askFloorYes(std::move(factory));
    co_return co_await std::move(step4);
}

QCoro::Task<bool> TableFloorDialogs::confirmDeleteOrder(bool groupLeader) {
    ViewFactory factory = [groupLeader] {
        FloorDialogParts parts = floorDialogFrame(
            "deleteOrderDialog", MaterialIcons::bin, TableFloorRules::occupiedColour,
            Messages::text(QStringLiteral("delete_order")),
            Messages::text(QStringLiteral("cancel")), Messages::text(QStringLiteral("delete")),
            TableFloorRules::occupiedColour);
        parts.content->addWidget(floorDialogMessage(
            Messages::text(QStringLiteral("delete_order_confirmation")), parts.view));
        // deleteOrder passes the table's isGroupLeader() here, so the extra warning appears for a
        // leader only; the question and its answer stay the same.
        if (groupLeader) {
            QFrame* box = floorInfoBox(Messages::text(QStringLiteral("delete_grouped_warning")),
                                       TableFloorRules::occupiedColour, parts.view);
            box->setObjectName(QStringLiteral("deleteGroupedWarning"));
            parts.content->addWidget(box);
        }
        return floorYesDialog(parts);
    };
    auto step5 = askFloorYes(std::move(factory));
    co_return co_await std::move(step5);
}

QCoro::Task<bool> TableFloorDialogs::confirmReopen(qint64 tableNumber) {
    ViewFactory factory = [tableNumber] {
        FloorDialogParts parts =
            floorDialogFrame("reopenDialog", MaterialIcons::lockOpen, 0xFF2196F3,
                             QStringLiteral("Reabrir Mesa ") + QString::number(tableNumber),
                             QStringLiteral("Cancelar"), QStringLiteral("Reabrir"), 0xFF2196F3);
        // Gives the button the theme's primary look. The style sheet is cleared because rules set
        // on the widget itself would win over those that the theme applies by role.
        parts.goOn->setProperty("themeRole", QStringLiteral("primaryButton"));
        parts.goOn->setStyleSheet(QString());
        parts.content->addWidget(
            floorDialogMessage(QStringLiteral("A mesa volta para \"ocupada\" com os "
                                              "itens atuais. Confirmar?"),
                               parts.view));
        return floorYesDialog(parts);
    };
    auto step6 = askFloorYes(std::move(factory));
    co_return co_await std::move(step6);
}

QCoro::Task<bool> TableFloorDialogs::confirmTransfer(qint64 fromNumber, qint64 toNumber,
                                                     std::optional<qsizetype> lineCount) {
    ViewFactory factory = [fromNumber, toNumber, lineCount] {
        FloorDialogParts parts = floorDialogFrame(
            "confirmTransferDialog", MaterialIcons::swapHoriz, TableFloorRules::reservedColour,
            Messages::text(QStringLiteral("confirm_transfer")),
            Messages::text(QStringLiteral("cancel")), Messages::text(QStringLiteral("confirm")),
            TableFloorRules::reservedColour);
        // A count announces a transfer of selected lines, and nullopt asks the general question. A
        // count of 0 is still a value and would be shown as 0. For 3 lines from table 4 to table
        // 9, the message starts with 3 and the items text and ends, after a blank line, with the
        // route from 4 to 9.
        const QString what = lineCount
                                 ? QString::number(*lineCount) + QLatin1Char(' ') +
                                       Messages::text(QStringLiteral("items_selected_for_transfer"))
                                 : Messages::text(QStringLiteral("transfer_confirmation_msg"));
        const QString route = Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
                              QString::number(fromNumber) + QStringLiteral(" → ") +
                              Messages::text(QStringLiteral("table")) + QLatin1Char(' ') +
                              QString::number(toNumber);
        parts.content->addWidget(
            floorDialogMessage(what + QStringLiteral("\n\n") + route, parts.view));
        return floorYesDialog(parts);
    };
    auto step7 = askFloorYes(std::move(factory));
    co_return co_await std::move(step7);
}
