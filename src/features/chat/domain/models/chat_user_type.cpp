/*
 * Gives the word a chat request carries for a participant kind; a value outside the enum yields an
 * empty text.
 */
#include "features/chat/domain/models/chat_user_type.h"

QString userTypeName(UserType type) {
    switch (type) {
        case UserType::customer:
            return QStringLiteral("customer");
        case UserType::user:
            return QStringLiteral("user");
        case UserType::deliveryMan:
            return QStringLiteral("delivery_man");
    }
    return QString();
}
