#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "features/employee/domain/models/employee_model.h"
#include "features/pos/domain/models/cart_model.h"
#include "features/profile/domain/models/restaurant.h"
#include "features/table/domain/models/restaurant_table_model.h"
#include "util/json.h"

class AuthController;
class ProfileController;

// The records a placement of the POS cart on a dine-in table makes and sends, and the names it
// gives them; TableCartPlacement places them.
namespace TableOrderPlacement {

// What one placement records and sends.
struct Draft final {
    std::shared_ptr<TableOrderData> order;
    Json body;
};

struct PlacementInput final {
    RestaurantTableModel table;
    QList<std::shared_ptr<CartModel>> cart;
    Restaurant restaurant;
    std::optional<EmployeeModel> employee;
    QString generalNote;
    QString creatorName;
    // Read once: every new line carries it.
    QDateTime addedAt;
};

Draft buildDraft(const PlacementInput& input);
// The printed and recorded form of a cart line, added at addedAt, by the employee when one is
// given. The add-ons count for every unit.
std::shared_ptr<TableOrderItem> itemFor(const CartModel& line, const QDateTime& addedAt,
                                        const std::optional<EmployeeModel>& employee);
// "[MESA n]", and the trimmed general note after a blank when there is one.
QString orderNoteFor(qint64 tableNumber, const QString& generalNote);
// The creator of an order when no name is known.
inline const QString unknownCreator = QStringLiteral("Desconhecido");
// The signed-in user as the order's creator: an employee's own name, else the profile's owner;
// unknownCreator when no name is known.
QString creatorName(const AuthController* auth, const ProfileController* profile);
// The name of the table on the order screen and its cart sheet.
QString tableOrderLabel(const RestaurantTableModel& table);
// The employee's first and last name joined with a blank and trimmed.
QString employeeFullName(const EmployeeModel& employee);

struct PlacementOptions final {
    std::optional<EmployeeModel> employee;
    QString generalNote;
    bool navigateToTables = true;
};

// The error snackbar text of an order the back end refused.
QString refusedOrderMessage(qint64 tableNumber);

}  // namespace TableOrderPlacement
