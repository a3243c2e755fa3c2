#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "features/print_template/domain/models/print_template_model.h"
#include "features/print_template/helpers/table_receipt_input.h"

struct DeliveryAddress;
struct OrderDetailsModel;
struct OrderModel;

// The plain text of every printed document at a column width (32 on 58 mm paper, 48 on other
// printers, 42 for an order shared as text). Lines are joined with "\n"; the first line is empty
// and two empty lines end the text. Size commands travel inside the text as characters below 256,
// one byte each on the way to the printer. Stateless: a document can be built anywhere.
class ReceiptBuilder final {
public:
    ReceiptBuilder() = delete;

    using Sections = std::optional<QList<PrintSectionDef>>;
    // The amounts of a closing by payment method, in the order the server sent them.
    using TotalsByMethod = QList<std::pair<QString, double>>;

    // The conferência and the comanda of an order.
    static QString buildFullReceipt(const QList<OrderDetailsModel>& items, bool isCancelled,
                                    const OrderModel& order, const QString& restaurantName,
                                    const Sections& sections, int width);
    static QString buildPartialReceipt(const QList<OrderDetailsModel>& items, bool isCancelled,
                                       const OrderModel& order, const Sections& sections,
                                       const QString& stationName, int width);

    // The bill of a table and the comanda of one station's items.
    static QString buildTableOrderFullReceipt(const QList<TableReceiptFee>& fees,
                                              const TableReceiptOrder& tableOrder,
                                              const QString& orderId, const QString& restaurantName,
                                              const Sections& sections, int width,
                                              bool isCancelled = false);
    static QString buildTableOrderPartialReceipt(const QList<TableReceiptItem>& items,
                                                 const TableReceiptOrder& tableOrder,
                                                 const QString& orderId, const Sections& sections,
                                                 const QString& stationName, int width,
                                                 bool isCancelled = false, bool isReprint = false);

    // One item taken off a table order: the notice and the fixed kitchen ticket. Both print the
    // moment they are built (Clock::now()).
    static QString buildSingleItemCancelReceipt(const TableReceiptItem& item,
                                                const TableReceiptOrder& tableOrder,
                                                const QString& orderId,
                                                const QString& restaurantName,
                                                const Sections& sections, int width);
    static QString buildSingleItemCancelPartialReceipt(const TableReceiptItem& item,
                                                       const TableReceiptOrder& tableOrder,
                                                       const QString& orderId,
                                                       const QString& stationName, int width);

    // The cash-register documents: one movement, the opening and the closing of a session. The
    // session's times print as the server sent them.
    static QString buildCaixaMovimentoReceipt(const QString& dateText, const QString& description,
                                              const std::optional<QString>& paymentMethod,
                                              const QString& restaurantName,
                                              const Sections& sections,
                                              const QString& movementLabel, double amount,
                                              int width);
    static QString buildCaixaAberturaReceipt(const std::optional<QString>& openedAt,
                                             const QString& operatorName,
                                             const QString& restaurantName, int width,
                                             std::optional<double> openingFloat);
    static QString buildCaixaFechamentoReceipt(
        const std::optional<QString>& closedAt, const std::optional<QString>& openedAt,
        const QString& operatorName, const QString& restaurantName,
        std::optional<double> expectedCash, const std::optional<TotalsByMethod>& totalsByMethod,
        std::optional<double> openingFloat, std::optional<double> withdrawals,
        std::optional<double> topUps, std::optional<double> sales, int width);

    // The line primitives every document shares.
    static QString _sep(int width);
    static QString _sepDouble(int width);
    static QString _truncate(const QString& text, int width);
    static QString _center(const QString& text, int width);
    static QString _bigCenter(const QString& text, int width);
    static QString _lr(const QString& left, const QString& right, int width);
    // "R$ 1234,50": two decimals, a decimal comma, no thousands separator; none prints as zero.
    static QString _fmtPrice(std::optional<double> amount);
    static QStringList _sized(const QStringList& lines, int sizeLevel);
    static QStringList _footerLines(int width);
    static QList<PrintSectionDef> _resolveSections(const Sections& sections, const QString& kind);
    static QList<PrintSectionDef> _defaultSections(const QString& kind);

    // Labels several documents print.
    static QString _dateTime(const std::optional<QString>& text);
    static QString _localDateTime(const QDateTime& moment);
    static QString _customerName(const OrderModel& order);
    static std::optional<QString> _customerPhone(const OrderModel& order);
    static QStringList _addressLines(const DeliveryAddress& address, int width);
    static QString _orderTypeLabel(const OrderModel& order);
    static QString _orderTypeLabelWithEatIn(const OrderModel& order);
    static std::optional<QString> _formatOrderNote(const TableReceiptOrder& tableOrder);
    // A multi-flavour item whose own name says only how many flavours it has.
    static bool _isGenericFlavorName(const QString& name);

    // Table and cancellation lines.
    static QString _sizeFromTOI(const TableReceiptItem& item);
    static QStringList _flavorSplitBlockTOI(const TableReceiptItem& item, bool withHeader);
    // The flavour block, or the variation and note lines, then the add-on lines.
    static QStringList _tableItemDetailLines(const TableReceiptItem& item);
    static QString _tableItemLabel(const TableReceiptItem& item);

    // Order lines.
    static QString _sizeFromOD(const OrderDetailsModel& item);
    static QStringList _flavorSplitBlockOD(const OrderDetailsModel& item, const QString& name,
                                           const QString& indent, bool withHeader);

    // The frame of a template-driven document: an empty line, the banners, each enabled section
    // (its lines at its effective width, in its size), the trailer, two empty lines.
    using SectionLines = std::function<QStringList(const QString& key, int width)>;
    static QString _framed(const QStringList& banners, const Sections& sections,
                           const QString& kind, int width, const SectionLines& linesOf,
                           const QStringList& trailer = {});
    static QStringList _cancelledBanner(int width);
};
