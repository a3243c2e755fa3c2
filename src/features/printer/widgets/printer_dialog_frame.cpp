#include "features/printer/widgets/printer_dialog_frame.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "theme/app_theme.h"

namespace {

// A body as tall as its wrapped text at the width it is given, so a short notice has no gap and
// no scroll bar; only past the window's room does it scroll. A plain scroll area asks for a fixed
// height of its own.
class FittingScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const QWidget* content = widget();
        if (!content) return QScrollArea::sizeHint();
        const int width =
            viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
        const int height = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                        : content->sizeHint().height();
        return {content->sizeHint().width(), height};
    }
    QSize minimumSizeHint() const override {
        return {0, qMin(sizeHint().height(), fontMetrics().height() * 3)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QWidget* content = widget();
        if (!content) return QScrollArea::heightForWidth(width);
        return content->hasHeightForWidth() ? content->heightForWidth(width)
                                            : content->sizeHint().height();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The toolkit judges wrapped labels by their narrowest form and shows a bar beside text
        // that fits; the bar is shown only when the text at this width is taller than the room.
        const QWidget* content = widget();
        const int full = content ? heightForWidth(event->size().width()) : 0;
        setVerticalScrollBarPolicy(full > event->size().height() ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
        QScrollArea::resizeEvent(event);
        // The wrapped height follows the width, so the dialog asks its size again.
        updateGeometry();
    }
};

}  // namespace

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
    auto* scroll = new FittingScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("dialogBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dialog's surface shows through the body by the theme's rule for scroll areas in dialogs.
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("dialogBodyContent"));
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
