#pragma once

// The day's printing by the settings: the kitchen's and the bar's print points, each serving its
// half of the menu, and what each printer received, counted from the bytes that reached it.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include "e2e/restaurant_day_shift.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/models/print_point_model.h"
#include "helper/get_di.h"
#include "support/print_listener.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace RestaurantDay {

// The kitchen's station is a raw queue of the spooler, the bar's a printer on the network.
const QString kitchenPointQueue = QStringLiteral("cozinha");
// The menu's products alternate between the stations: the kitchen makes the even ones.
inline bool madeInTheKitchen(qsizetype menuIndex) {
    return menuIndex % 2 == 0;
}

// The two print points as the print point form saves them: the comandas of the tables and of the
// platform's orders, none of the counter's (the counter hands its sales over at once).
inline bool setUpPrintPoints(const QList<MenuItem>& menu, quint16 barPort) {
    QList<qint64> kitchenProducts;
    QList<qint64> barProducts;
    for (qsizetype i = 0; i < menu.size(); ++i)
        (madeInTheKitchen(i) ? kitchenProducts : barProducts).append(menu.at(i).id);
    const PrintPointModel kitchen{.id = QStringLiteral("ponto-cozinha"),
                                  .printerName = QStringLiteral("Cozinha"),
                                  .connectionType = PrinterConnectionType::windows,
                                  .address = kitchenPointQueue,
                                  .port = QString(),
                                  .paperSize = QStringLiteral("80mm"),
                                  .productIds = kitchenProducts,
                                  .comandaCaixa = false,
                                  .beepOnPrint = false};
    const PrintPointModel bar{.id = QStringLiteral("ponto-bar"),
                              .printerName = QStringLiteral("Bar"),
                              .connectionType = PrinterConnectionType::wifi,
                              .address = QStringLiteral("127.0.0.1"),
                              .port = QString::number(barPort),
                              .paperSize = QStringLiteral("80mm"),
                              .productIds = barProducts,
                              .comandaCaixa = false,
                              .beepOnPrint = false};
    PrinterController& printers = Get::find<PrinterController>();
    awaitTask(printers.addPrintPoint(kitchen));
    awaitTask(printers.addPrintPoint(bar));
    return printers.printPoints().size() == 2;
}

// One line of a platform order as the order's details carry it.
inline Json platformLine(qint64 lineId, qint64 orderId, const MenuItem& item) {
    return Json{{"id", lineId},
                {"food_id", item.id},
                {"order_id", orderId},
                {"price", item.price},
                {"food_details",
                 {{"id", item.id}, {"name", item.name.toStdString()}, {"price", item.price}}},
                {"variation", Json::array()},
                {"add_ons", Json::array()},
                {"discount_on_food", 0},
                {"discount_type", "amount"},
                {"quantity", 1},
                {"tax_amount", 0},
                {"variant", ""},
                {"total_add_on_price", 0}};
}

// The jobs a printer received that hold the pattern.
inline int jobsHolding(const PrintListener& printer, const QRegularExpression& pattern) {
    int count = 0;
    for (const QByteArray& job : printer.jobs())
        if (QString::fromLatin1(job).contains(pattern)) ++count;
    return count;
}

// The bytes a printer received, all its jobs together.
inline qint64 bytesOf(const PrintListener& printer) {
    qint64 bytes = 0;
    for (const QByteArray& job : printer.jobs()) bytes += job.size();
    return bytes;
}

// An order's number as the receipts print it, not the start of a longer one.
inline QRegularExpression orderMark(qint64 id) {
    return QRegularExpression(QStringLiteral("#%1(?!\\d)").arg(id));
}

// A table line's mark as the comanda prints it, its note after a star.
inline QRegularExpression lineMark(const QString& mark) {
    return QRegularExpression(QStringLiteral("\\* ?") + QRegularExpression::escape(mark) +
                              QStringLiteral("(?!\\d)"));
}

}  // namespace RestaurantDay
