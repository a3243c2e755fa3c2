#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

#include "common/models/config_model.h"
#include "features/order/domain/models/order_status.h"
#include "features/order/widgets/order_details_sections.h"

class ElidedLabel;
class QHBoxLayout;
class QToolButton;
class QWidget;

// The small pieces the order details' section builders share.
namespace OrderDetailsParts {

QString text(const char* key);
// A date of the order as the screen shows it; an unreadable one shows as it came.
QString dateText(const std::optional<QString>& text);
QString dayText(const std::optional<QString>& text);
QString imageAddress(const std::optional<BaseUrls>& urls, std::optional<QString> BaseUrls::*member,
                     const std::optional<QString>& name);
const std::optional<BaseUrls>& baseUrls(const OrderDetailsView& view);
// "Rótulo:" at the left and the value at the right of one line.
QHBoxLayout* row(QWidget* left, QWidget* right = nullptr);
QWidget* keyValue(const QString& key, const QString& separator, const QString& value,
                  const char* valueName, QWidget* parent);
void roundClip(QWidget* widget, int side, double radius);
QToolButton* chatButton(const char* name, const std::function<void()>& onChat, QWidget* parent);
// One line of text cut with an ellipsis; a pixel size of 0 keeps the font's.
ElidedLabel* elidedLine(const QString& text, const char* name, const char* role, QWidget* parent,
                        int pixelSize = 0, QFont::Weight weight = QFont::Normal);
// No chat and no call once the order is over.
bool chatClosed(const std::optional<OrderStatusValue>& status);

}  // namespace OrderDetailsParts
