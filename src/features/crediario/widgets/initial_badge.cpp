/*
 * Makes a fixed square label whose corner radius is half its side, so it looks round: size 40
 * gives 16 px text and a 20 px radius.
 */
#include "features/crediario/widgets/initial_badge.h"

#include <QLabel>

#include "common/widgets/themed_label.h"

QLabel* initialBadge(const QString& letter, int size, const char* role, QWidget* parent,
                     const char* objectName) {
    QLabel* l =
        themedLabel(letter, {role, size * 2 / 5, QFont::Bold}, parent, QLatin1String(objectName));
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(size / 2));
    return l;
}
