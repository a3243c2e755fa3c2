/*
 * Logs that the action is about to run although binding to Wi-Fi failed.
 */
#include "features/printer/helpers/wifi_route.h"

#include <QDebug>

void WifiRoute::warnNotBound() {
    qDebug().noquote() << QStringLiteral(
        "[WifiRoute] AVISO: socket NÃO está vinculado ao Wi-Fi — conexão pode ir pelo 4G e nunca "
        "chegar no IP local!");
}
