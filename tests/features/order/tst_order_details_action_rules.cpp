/*
 * Checks with tables how an order's status, type, payment and settings decide what the order
 * screen offers and what comes next. Each row packs its settings into a number of fact bits, which
 * the helpers unpack into the order, the configuration and the inputs; the conditions computed
 * from those then go to the rule under test. Pass the same bits to actionOrder() and
 * conditionsFor(), since one reads the confirmed time and the other the rest. The payment tests
 * set the order's payment fields directly instead. Nothing is shared between rows, so they can be
 * added or moved freely.
 */
#include <QtTest>

#include "common/models/config_model.h"
#include "features/order/helpers/order_details_action_rules.h"
#include "features/order/helpers/order_details_rules.h"
#include "support/order_test_data.h"

// Lets these enums be used as test data columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(OrderActionKind)
Q_DECLARE_METATYPE(OrderSlideStep)
Q_DECLARE_METATYPE(OrderDeliveryStep)

namespace OrderDetailsActionRulesTest {

namespace {

// The facts a row sets, besides the order's status and type.
enum Fact : int {
    // Each fact is a bit of its own, so they combine with |: deliverymanConfirms | selfDelivery is
    // 6. A new fact needs the next free power of two, 32. A single fact is written int(...) in the
    // rows because the column holds an int, while combining two with | already gives one.
    noFact = 0,
    confirmedTime = 1,
    deliverymanConfirms = 2,
    selfDelivery = 4,
    canceledByRestaurant = 8,
    photoPanelOpen = 16,
};

// Only confirmedTime changes the order itself; the other bits are left to actionConfig() and
// conditionsFor().
OrderModel actionOrder(const QString& status, const QString& type, int facts) {
    OrderModel o;
    o.id = 77;
    o.orderStatus = OrderTestData::statusValue(status);
    o.orderType = OrderTestData::typeValue(type);
    if (facts & confirmedTime) o.confirmed = QStringLiteral("2024-05-10 19:04:00");
    return o;
}

// Without the deliverymanConfirms bit, the restaurant is the one that confirms. The photo upload
// is always switched on here, so in the tables photoPanelOpen alone decides whether the photo step
// applies.
ConfigModel actionConfig(int facts) {
    ConfigModel config;
    config.orderConfirmationModel = (facts & deliverymanConfirms) ? QStringLiteral("deliveryman")
                                                                  : QStringLiteral("restaurant");
    config.canceledByRestaurant = (facts & canceledByRestaurant) != 0;
    config.dmPictureUploadStatus = true;
    return config;
}

// The configuration is a local that is passed by address and gone when this returns, so the
// conditions must hold results and not that pointer.
OrderDetailsConditions conditionsFor(const OrderModel& order, int facts) {
    const ConfigModel config = actionConfig(facts);
    OrderDetailsInputs inputs;
    inputs.selfDelivery = (facts & selfDelivery) != 0;
    inputs.deliveryPhotoPanelOpen = (facts & photoPanelOpen) != 0;
    return OrderDetailsRules::conditions(order, &config, inputs);
}

Payments payment(const char* method, double amount) {
    Payments p;
    p.paymentMethod = QString::fromLatin1(method);
    p.amount = amount;
    return p;
}

}  // namespace

// The bottom of the order details screen: which action it offers and what sliding starts.
class TestOrderDetailsActionRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows go through an order's life from pending to refunded, then repeat some stages with the
    // photo panel open. A label is expected only where the kind is slide.
    void actionAreaByStatusAndType_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("facts");
        QTest::addColumn<OrderActionKind>("kind");
        QTest::addColumn<QString>("label");
        using K = OrderActionKind;
        // Stands for "no slide label" in the rows whose action is not a slide.
        const QString none;
        const QString confirmado = QStringLiteral("Deslize para Confirmado");
        const QString preparo = QStringLiteral("Deslize para Em preparo");

        // A new order.
        QTest::newRow("pending delivery, deliveryman confirms, no own delivery")
            << "pending"
            << "delivery" << int(deliverymanConfirms) << K::none << none;
        // The same order as in the row before, plus own delivery: that alone turns "nothing" into
        // the confirm slide.
        QTest::newRow("pending delivery, deliveryman confirms, own delivery")
            << "pending"
            << "delivery" << (deliverymanConfirms | selfDelivery) << K::slide << confirmado;
        QTest::newRow("pending delivery, restaurant confirms")
            << "pending"
            << "delivery" << int(noFact) << K::slide << confirmado;
        // The right to refuse replaces the slide with a choice between cancelling and confirming,
        // which has no slide label.
        QTest::newRow("pending delivery, may refuse")
            << "pending"
            << "delivery" << int(canceledByRestaurant) << K::cancelAndConfirm << none;
        // When the deliveryman confirms, the right to refuse does not bring the choice back:
        // waiting for the deliveryman wins.
        QTest::newRow("pending delivery, deliveryman confirms, may refuse")
            << "pending"
            << "delivery" << (deliverymanConfirms | canceledByRestaurant) << K::none << none;
        // A take-away is not held back by the deliveryman setting, so the choice appears with the
        // very facts that gave nothing for a delivery.
        QTest::newRow("pending take-away, may refuse")
            << "pending"
            << "take_away" << (deliverymanConfirms | canceledByRestaurant) << K::cancelAndConfirm
            << none;
        QTest::newRow("pending take-away")
            << "pending"
            << "take_away" << int(deliverymanConfirms) << K::slide << confirmado;
        // A pos order is held back like a delivery, so the exception belongs to take-away and not
        // to everything that is not a delivery.
        QTest::newRow("pending pos, deliveryman confirms")
            << "pending"
            << "pos" << int(deliverymanConfirms) << K::none << none;
        QTest::newRow("pending dine-in, restaurant confirms, may refuse")
            << "pending"
            << "dine_in" << int(canceledByRestaurant) << K::cancelAndConfirm << none;

        // Accepted and confirmed.
        QTest::newRow("confirmed delivery") << "confirmed"
                                            << "delivery" << int(noFact) << K::slide << preparo;
        // The right to refuse counts only while the order is pending; once confirmed, the slide is
        // offered as usual.
        QTest::newRow("confirmed take-away, may refuse")
            << "confirmed"
            << "take_away" << int(canceledByRestaurant) << K::slide << preparo;
        QTest::newRow("accepted with a confirmed time")
            << "accepted"
            << "pos" << int(confirmedTime) << K::slide << preparo;
        // An accepted order is judged by its confirmed time. Without one nothing is offered, and
        // own delivery does not change that.
        QTest::newRow("accepted without a confirmed time")
            << "accepted"
            << "delivery" << int(selfDelivery) << K::none << none;

        // In the kitchen.
        QTest::newRow("processing delivery")
            << "processing"
            << "delivery" << int(noFact) << K::slide << "Deslize para Pronto p/ Entrega";
        QTest::newRow("processing take-away")
            << "processing"
            << "take_away" << int(noFact) << K::slide << "Deslize para Pronto p/ Retirar";
        // The label depends on whether the order is a delivery: dine-in shares the pick-up wording
        // with take-away.
        QTest::newRow("processing dine-in")
            << "processing"
            << "dine_in" << int(noFact) << K::slide << "Deslize para Pronto p/ Retirar";

        // Ready.
        QTest::newRow("handover delivery without own delivery")
            << "handover"
            << "delivery" << int(noFact) << K::none << none;
        QTest::newRow("handover delivery with own delivery")
            << "handover"
            << "delivery" << int(selfDelivery) << K::slide << "Deslize para Entregue";
        // A take-away can be closed without own delivery and has its own final wording.
        QTest::newRow("handover take-away")
            << "handover"
            << "take_away" << int(noFact) << K::slide << "Deslize para Finalizado";
        // Pos and dine-in are treated like a delivery at this stage: they get a slide only with
        // own delivery, and then with the delivery wording.
        QTest::newRow("handover pos without own delivery")
            << "handover"
            << "pos" << int(noFact) << K::none << none;
        QTest::newRow("handover dine-in with own delivery")
            << "handover"
            << "dine_in" << int(selfDelivery) << K::slide << "Deslize para Entregue";

        // On the way and after.
        QTest::newRow("picked up delivery") << "picked_up"
                                            << "delivery" << int(noFact) << K::foodOnTheWay << none;
        // Once picked up, neither the type nor own delivery makes a difference.
        QTest::newRow("picked up take-away")
            << "picked_up"
            << "take_away" << int(selfDelivery) << K::foodOnTheWay << none;
        QTest::newRow("delivered delivery")
            << "delivered"
            << "delivery" << int(noFact) << K::finalizeOrder << none;
        // Only a delivery gets the finalizing step, and likewise only a delivery can be taken back
        // from finalized, as the pos row below shows.
        QTest::newRow("delivered take-away") << "delivered"
                                             << "take_away" << int(noFact) << K::none << none;
        QTest::newRow("finalized delivery")
            << "finalized"
            << "delivery" << int(noFact) << K::revertToDelivered << none;
        QTest::newRow("finalized pos") << "finalized"
                                       << "pos" << int(noFact) << K::none << none;
        QTest::newRow("canceled delivery")
            << "canceled"
            << "delivery" << int(canceledByRestaurant) << K::none << none;
        QTest::newRow("refunded take-away") << "refunded"
                                            << "take_away" << int(noFact) << K::none << none;

        // The proof photos being taken replace every entry but the two delivered ones.
        QTest::newRow("photos at handover")
            << "handover"
            << "delivery" << (selfDelivery | photoPanelOpen) << K::completeDelivery << none;
        // Without the open panel these facts would give cancelAndConfirm, so the photo step is
        // decided before the choices for a pending order.
        QTest::newRow("photos at pending, may refuse")
            << "pending"
            << "take_away" << (canceledByRestaurant | photoPanelOpen) << K::completeDelivery
            << none;
        QTest::newRow("photos at picked up")
            << "picked_up"
            << "delivery" << int(photoPanelOpen) << K::completeDelivery << none;
        // A canceled order offers nothing otherwise, yet the open panel still wins.
        QTest::newRow("photos at canceled")
            << "canceled"
            << "pos" << int(photoPanelOpen) << K::completeDelivery << none;
        QTest::newRow("photos, delivered delivery")
            << "delivered"
            << "delivery" << int(photoPanelOpen) << K::finalizeOrder << none;
        QTest::newRow("photos, finalized delivery")
            << "finalized"
            << "delivery" << int(photoPanelOpen) << K::revertToDelivered << none;
        // The exception covers the delivered status for every type here: the take-away keeps its
        // "nothing" and does not fall through to the photo step.
        QTest::newRow("photos, delivered take-away")
            << "delivered"
            << "take_away" << int(photoPanelOpen) << K::none << none;
    }
    void actionAreaByStatusAndType() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(int, facts);
        QFETCH(OrderActionKind, kind);
        QFETCH(QString, label);
        const OrderModel order = actionOrder(status, type, facts);
        // The right to refuse is an argument of its own, besides being set in the configuration.
        // Both come from the same bit, so they cannot disagree within a row.
        const OrderActionArea area = OrderDetailsActionRules::actionArea(
            order, conditionsFor(order, facts), (facts & canceledByRestaurant) != 0);
        QCOMPARE(area.kind, kind);
        QCOMPARE(area.slideLabel, label);
    }

    void noOrderOffersNothing() {
        const OrderDetailsConditions c;
        // The right to refuse is passed as true on purpose: even then a missing order must give
        // the default, empty area.
        QCOMPARE(OrderDetailsActionRules::actionArea(std::nullopt, c, true), OrderActionArea{});
    }

    void photosNeedTheUploadSwitch() {
        // The panel flag alone is not the photo step: the configuration must ask for photos.
        OrderModel order = actionOrder("handover", "delivery", selfDelivery);
        // Built by hand because conditionsFor() always has the upload switched on. With it on, the
        // same order and inputs give completeDelivery, as in the "photos at handover" row; with it
        // off, the ordinary slide for own delivery must come back.
        ConfigModel config = actionConfig(noFact);
        config.dmPictureUploadStatus = false;
        OrderDetailsInputs inputs;
        inputs.selfDelivery = true;
        inputs.deliveryPhotoPanelOpen = true;
        const auto c = OrderDetailsRules::conditions(order, &config, inputs);
        QCOMPARE(OrderDetailsActionRules::actionArea(order, c, false).kind, OrderActionKind::slide);
    }

    // These rows match the slides of the action table: where that one offers no slide, the step
    // here is none. The two must agree, or the screen would show a slide that starts nothing.
    void slideStepByStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("facts");
        QTest::addColumn<OrderSlideStep>("step");
        using S = OrderSlideStep;
        QTest::newRow("pending") << "pending"
                                 << "delivery" << int(noFact) << S::confirmOrder;
        QTest::newRow("pending, deliveryman confirms")
            << "pending"
            << "delivery" << int(deliverymanConfirms) << S::none;
        QTest::newRow("confirmed") << "confirmed"
                                   << "take_away" << int(noFact) << S::askProcessingTime;
        // Accepted with a confirmed time is handled like confirmed, so both ask for the processing
        // time.
        QTest::newRow("accepted with a time")
            << "accepted"
            << "delivery" << int(confirmedTime) << S::askProcessingTime;
        QTest::newRow("accepted without a time") << "accepted"
                                                 << "delivery" << int(noFact) << S::none;
        QTest::newRow("processing") << "processing"
                                    << "dine_in" << int(noFact) << S::markReady;
        // A take-away goes straight to the checkout, while own delivery goes on to deliveryStep(),
        // which looks at verification, payment and photos.
        QTest::newRow("handover take-away") << "handover"
                                            << "take_away" << int(noFact) << S::deliveryCheckout;
        QTest::newRow("handover delivery, own delivery")
            << "handover"
            << "delivery" << int(selfDelivery) << S::deliveryStep;
        QTest::newRow("handover delivery") << "handover"
                                           << "delivery" << int(noFact) << S::none;
        // Own delivery matters at handover only; after pick-up there is nothing left to slide.
        QTest::newRow("picked up") << "picked_up"
                                   << "delivery" << int(selfDelivery) << S::none;
    }
    void slideStepByStatus() {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(int, facts);
        QFETCH(OrderSlideStep, step);
        const OrderModel order = actionOrder(status, type, facts);
        QCOMPARE(OrderDetailsActionRules::slideStep(order, conditionsFor(order, facts)), step);
    }

    // Taken together the rows give this rule: if neither cash on delivery nor a code is involved,
    // delivered is sent at once. If either is, photos come first when they are asked for, and
    // otherwise the completion starts.
    void deliveryStepByVerificationPaymentAndPhotos_data() {
        QTest::addColumn<QString>("paymentMethod");
        QTest::addColumn<bool>("secondPartCash");
        QTest::addColumn<bool>("verification");
        QTest::addColumn<bool>("photos");
        QTest::addColumn<OrderDeliveryStep>("step");
        using D = OrderDeliveryStep;
        QTest::newRow("digital, nothing asked")
            << "digital_payment" << false << false << false << D::sendDelivered;
        // Photos alone do not hold up a digital payment; they are taken only when cash or a code
        // calls for a completion step anyway.
        QTest::newRow("digital, photos only")
            << "digital_payment" << false << false << true << D::sendDelivered;
        QTest::newRow("cash, nothing asked")
            << "cash_on_delivery" << false << false << false << D::complete;
        QTest::newRow("cash, photos")
            << "cash_on_delivery" << false << false << true << D::takePhotos;
        QTest::newRow("digital, code")
            << "digital_payment" << false << true << false << D::complete;
        QTest::newRow("digital, code and photos")
            << "digital_payment" << false << true << true << D::takePhotos;
        QTest::newRow("cash, code and photos")
            << "cash_on_delivery" << false << true << true << D::takePhotos;
        // The step looks at the order's own method alone.
        QTest::newRow("partial with cash, nothing asked")
            << "partial_payment" << true << false << false << D::sendDelivered;
        // The code leads to the completion here; the cash part of 25.5 plays no role in the
        // choice.
        QTest::newRow("partial with cash, code")
            << "partial_payment" << true << true << false << D::complete;
    }
    void deliveryStepByVerificationPaymentAndPhotos() {
        QFETCH(QString, paymentMethod);
        QFETCH(bool, secondPartCash);
        QFETCH(bool, verification);
        QFETCH(bool, photos);
        QFETCH(OrderDeliveryStep, step);
        OrderModel order = actionOrder("handover", "delivery", selfDelivery);
        order.paymentMethod = paymentMethod;
        // Gives the order a real cash part, so the partial rows prove that the step ignores it.
        // With an empty payments list they would pass for the wrong reason.
        if (secondPartCash)
            order.payments =
                QList<Payments>{payment("digital_payment", 20), payment("cash_on_delivery", 25.5)};
        QCOMPARE(OrderDetailsActionRules::deliveryStep(order, verification, photos), step);
    }

    void completionStartsWithTheCodeOnlyWithVerification() {
        QCOMPARE(OrderDetailsActionRules::completionSheet(true), OrderCompletionSheet::verifyCode);
        QCOMPARE(OrderDetailsActionRules::completionSheet(false),
                 OrderCompletionSheet::collectMoney);
    }

    // Unlike the delivery step, this check does look into the parts of a partial payment: money is
    // collected if the second part is cash on delivery.
    void moneyFollowsTheCodeForCashOnDelivery_data() {
        QTest::addColumn<QString>("paymentMethod");
        QTest::addColumn<QString>("secondMethod");
        QTest::addColumn<bool>("money");
        QTest::newRow("cash") << "cash_on_delivery" << QString() << true;
        QTest::newRow("digital") << "digital_payment" << QString() << false;
        QTest::newRow("partial, cash second") << "partial_payment"
                                              << "cash_on_delivery" << true;
        // The second part is digital_payment; the wallet payment is the first part, which every
        // row gets.
        QTest::newRow("partial, wallet second") << "partial_payment"
                                                << "digital_payment" << false;
        // With a single part there is no second one to look at, and the answer must be false
        // rather than a read past the end of the list.
        QTest::newRow("partial, one part") << "partial_payment" << QString() << false;
    }
    void moneyFollowsTheCodeForCashOnDelivery() {
        QFETCH(QString, paymentMethod);
        QFETCH(QString, secondMethod);
        QFETCH(bool, money);
        OrderModel order = actionOrder("handover", "delivery", noFact);
        order.paymentMethod = paymentMethod;
        // Every order gets this first part, the plain cash and digital ones too. The cash row has
        // no cash among its parts, so its true comes from the order's own method.
        QList<Payments> parts{payment("wallet", 10)};
        // A default QString() is null and means "no second part". The pointer from qPrintable is
        // valid only within this statement, which is enough because payment() copies the text.
        if (!secondMethod.isNull()) parts.append(payment(qPrintable(secondMethod), 30));
        order.payments = parts;
        QCOMPARE(OrderDetailsActionRules::moneyAfterCode(order), money);
    }
};

}  // namespace OrderDetailsActionRulesTest

// No application object is created, so tests added here must not need an event loop.
QTEST_APPLESS_MAIN(OrderDetailsActionRulesTest::TestOrderDetailsActionRules)
#include "tst_order_details_action_rules.moc"
