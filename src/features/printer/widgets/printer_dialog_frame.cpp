#include "features/printer/widgets/printer_dialog_frame.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "theme/app_theme.h"

namespace PrinterDialogFrame {

QVBoxLayout* setUp(QWidget* dialog, const char* objectName) {
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setProperty("themeRole", QStringLiteral("dialog"));
    dialog->setAttribute(Qt::WA_StyledBackground);
    // A failure or a warning must be read and answered, not lost to a stray click.
    dialog->setProperty("barrierDismissible", false);
    dialog->setProperty("edgeMargin", 30);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    return column;
}

QLabel* title(QWidget* dialog, const QString& text) {
    auto* label = new QLabel(text, dialog);
    label->setObjectName(QStringLiteral("dialogTitle"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(20));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* scrollingBody(QWidget* dialog, QVBoxLayout* column) {
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("dialogBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setProperty("themeRole", QStringLiteral("dialog"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    return body;
}

QLabel* paragraph(QWidget* parent, const QString& text, const char* objectName) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    // Names and reasons come from the printer records and the transports: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(robotoRegular(14));
    label->setWordWrap(true);
    return label;
}

}  // namespace PrinterDialogFrame
