/*
 * Makes the small widgets and strings from which the section builders assemble their cards. The
 * functions share no changing state, so they can be called in whatever order suits the caller. A
 * widget made here belongs to the parent passed in, while the layout from row() has no owner until
 * the caller adds it to another layout.
 */
#include "features/order/widgets/order_details_section_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QToolButton>

#include "common/models/config_model.h"
#include "features/order/widgets/order_details_ui.h"
#include "helper/text/date_converter_helper.h"
#include "util/messages.h"

namespace OrderDetailsParts {

QString text(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A date of the order as the screen shows it; an unreadable one shows as it came.
QString dateText(const std::optional<QString>& text) {
    // An absent date gives an empty string, so the label that shows it stays blank.
    if (!text) return {};
    try {
        return DateConverter::dateTimeStringToDateTime(*text);
    } catch (const DateFormatError&) {
        return *text;
    }
}

QString dayText(const std::optional<QString>& text) {
    if (!text) return {};
    try {
        return DateConverter::convertDateToDate(*text);
    } catch (const DateFormatError&) {
        return *text;
    }
}

QString imageAddress(const std::optional<BaseUrls>& urls, std::optional<QString> BaseUrls::*member,
                     const std::optional<QString>& name) {
    // The member pointer lets the caller choose which base address applies. The slash is added
    // even when a part is absent: base "b" and name "n.png" give "b/n.png", and an absent name
    // gives "b/".
    const QString base = urls ? (*urls.*member).value_or(QString()) : QString();
    return base + QLatin1Char('/') + name.value_or(QString());
}

const std::optional<BaseUrls>& baseUrls(const OrderDetailsView& view) {
    // Static because a reference is returned: without a configuration there must still be an
    // object that outlives the call.
    static const std::optional<BaseUrls> none;
    return view.config ? view.config->baseUrls : none;
}

// "Rótulo:" at the left and the value at the right of one line.
QHBoxLayout* row(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(left);
    row->addStretch(1);
    if (right) row->addWidget(right);
    return row;
}

QWidget* keyValue(const QString& key, const QString& separator, const QString& value,
                  const char* valueName, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Only the key goes through the message lookup; a value that needs translating must arrive
    // translated.
    layout->addWidget(
        OrderDetailsUi::label(Messages::text(key) + separator, holder, 14, QFont::Medium));
    QLabel* v = OrderDetailsUi::label(value, holder, 14);
    v->setObjectName(QString::fromLatin1(valueName));
    v->setWordWrap(true);
    layout->addWidget(v, 1);
    return holder;
}

void roundClip(QWidget* widget, int side, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    // A mask also cuts the child widgets and the mouse area. It is fixed at side by side pixels
    // from the top left corner, so a widget of another size needs a new call.
    widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QToolButton* chatButton(const char* name, const std::function<void()>& onChat, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text("chat"));
    button->setProperty("themeRole", QStringLiteral("toggleButton"));
    button->setProperty("selected", true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(30);
    button->setContentsMargins(12, 0, 12, 0);
    // The callback is copied into the connection, so the caller's own may go away; an empty one
    // makes the click do nothing.
    QObject::connect(button, &QToolButton::clicked, button, [onChat] {
        if (onChat) onChat();
    });
    return button;
}

// The proof photos' grid: each cell takes its share of the width and is 1.5 times as wide as
// high, whatever the width the column gives it.
ElidedLabel* elidedLine(const QString& text, const char* name, const char* role, QWidget* parent,
                        int pixelSize, QFont::Weight weight) {
    auto* line = new ElidedLabel(text, 1, parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setProperty("themeRole", QString::fromLatin1(role));
    // The weight is applied only together with a pixel size; with size 0 it is ignored.
    if (pixelSize > 0) {
        QFont font = line->font();
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        line->setFont(font);
    }
    return line;
}

bool chatClosed(const std::optional<OrderStatusValue>& status) {
    return isOneOf(status, {OrderStatus::delivered, OrderStatus::failed, OrderStatus::canceled,
                            OrderStatus::refunded});
}

}  // namespace OrderDetailsParts
