#pragma once

// The fixture data of the standalone double, one function per feature, each in its own
// fixtures_<feature>.cpp. State is kept in memory (BackendDouble::state()) for the life of the
// program.

#include <QtGlobal>

#include <functional>

#include "support/backend_double.h"

class QDateTime;
class QString;

// Books a sale of another feature into the open cash-register session, as the back end does with
// the cash-register split a table's payment carries: false when no session is open.
using CashSaleBooking = std::function<bool(qint64 orderId, const QString& metodo, double valor,
                                           const QString& descricao)>;

// The server configuration ("/api/v1/config").
void installConfigFixtures(BackendDouble& backend);
// The signed-in owner's profile ("/api/v1/vendor/profile").
void installProfileFixtures(BackendDouble& backend);
// The account's store-status commands, the owner's, the employee's and the linked PC's sign-in and
// the linked restaurant's accounts.
void installAuthFixtures(BackendDouble& backend);
// The restaurant's device sessions (the owner's and the employee's paths), named after the
// signed-in account of the bearer token.
void installDeviceSessionFixtures(BackendDouble& backend);
// The owner's password recovery; builds on the sign-in's accounts.
void installForgotPasswordFixtures(BackendDouble& backend);
// The catalogue of 1,200 products, its commands, reviews, cuisines and the store settings.
void installRestaurantFixtures(BackendDouble& backend);
// The store's link to the iFood marketplace, its settings and the menu's publishing jobs.
void installIfoodFixtures(BackendDouble& backend);
// The catalogue's product pictures under the product folder of the configuration's addresses.
void installPictureFixtures(BackendDouble& backend);
// Running orders of every kind, order details, history pages and the status paths. Their dates
// are placed around `started` (the orders were made shortly before it).
void installOrderFixtures(BackendDouble& backend, const QDateTime& started);
// The commands on one running order ("/api/v1/vendor/orders/" + id + "/finalize" or
// "/edit-delivery"), for the counter's routes under the same path to hand on what they do not own.
BackendDouble::Handler orderCommandRoutes(BackendDouble& backend);
// The cancellation of iFood orders: iFood's reasons and the cancellation sent to iFood; builds on
// the running orders.
void installOrderCancellationFixtures(BackendDouble& backend);
// The restaurant's delivery men free for an order and their assignment to the double's orders.
void installDeliveryManFixtures(BackendDouble& backend);
// The staff and their roles.
void installEmployeeFixtures(BackendDouble& backend);
// The supervisor authorisation: the owner's and the employees' settings, the accounts offered per
// action, the password check and the log of authorisations, two months of them made in the days
// before `started`.
void installAccessControlFixtures(BackendDouble& backend, const QDateTime& started);
// The category tree, its commands, the filing of the catalogue's products and the names other
// stores use.
void installCategoryFixtures(BackendDouble& backend);
// The store's add-ons.
void installAddonFixtures(BackendDouble& backend);
// The add-on groups, tied to sub-categories.
void installAddonGroupFixtures(BackendDouble& backend);
// The flavour ("Multi Sabor") groups.
void installFlavorGroupFixtures(BackendDouble& backend);
// The user's printer, the print points and the automatic-print switches, kept in memory.
void installPrinterFixtures(BackendDouble& backend);
// The shared print-job queue (claims granted once, results kept), this device's print-target
// links, the pairing code and the print-job report; every command's body kept in memory.
void installPrintQueueFixtures(BackendDouble& backend, const QDateTime& started);
// The print templates: the restaurant's comanda models and the user's conferência models.
void installPrintTemplateFixtures(BackendDouble& backend);
// The table floor of each restaurant (the table-settings document every PC shares) and the
// waiters' payment requests.
void installTableFixtures(BackendDouble& backend);
// The cash register's sessions (one open at most), movements, history and period report; what
// books another feature's sale into the open session.
CashSaleBooking installCaixaFixtures(BackendDouble& backend);
// The unified expense report: 3,000 rows of every kind over the 90 days before `started`, some
// of yesterday's in the cash-register session of yesterday's shift, and the register's
// withdrawals in their sessions. After the cash register's fixtures.
void installExpenseFixtures(BackendDouble& backend, const QDateTime& started);
// The fiscal settings, the certificate upload and the connection test, kept in memory.
void installFiscalFixtures(BackendDouble& backend);
// The fiscal report's documents with their commands, the voided number ranges and the pending
// documents with their archive switch, made in the days before `started` and filtered by period.
void installFiscalReportFixtures(BackendDouble& backend, const QDateTime& started);
// The registration of a new restaurant: zones, zone check, address, place search and details,
// and the registration request, kept part by part under state["registrations"].
void installRegistrationFixtures(BackendDouble& backend);
// The PIX settings, the payment-method list and the card-terminal service: charges that reach
// "aprovada" after a few reads, the pre-sale queue and today's express sales, kept in memory.
void installPaymentFixtures(BackendDouble& backend);
// The POS orders placed, the tables closed, the partial payments and the waiters' notes, kept in
// memory; a table's payment books its cash-register split through `bookSale`.
void installPosFixtures(BackendDouble& backend, CashSaleBooking bookSale);
// The restaurant's delivery fees by neighbourhood and their commands, kept in memory.
void installDeliveryFeeFixtures(BackendDouble& backend);
// 120 coupons (more than one page of the list) of every kind, and their commands, kept in memory.
void installCouponFixtures(BackendDouble& backend);
// The platform's campaigns in every standing, with the join and the leave, kept in memory.
void installCampaignFixtures(BackendDouble& backend);
// The order report and its export over every order the double keeps, ten a page.
void installOrderReportFixtures(BackendDouble& backend);
// The food report (every fourth product of the catalogue sold over the period asked for before
// `started`, then what the double's orders sold) and the campaign orders of the 60 days before
// `started`, ten a page.
void installCampaignFoodReportFixtures(BackendDouble& backend, const QDateTime& started);
// The fiscal document of the double's orders as the sale-finishing wait asks it, and the XML of
// the authorised ones.
void installFiscalStatusFixtures(BackendDouble& backend);
// The house accounts: 300 regulars with debts, limits, addresses and movements, their commands,
// and the catalogue's products offered on credit.
void installCrediarioFixtures(BackendDouble& backend);
// The service-fee and commission records: a month of 40 employees' records up to `started`, the
// ones a closed table writes (dated `started` plus the time since the start), their summaries,
// one employee's records of a period and the marking paid, kept in memory.
void installTablePaymentFixtures(BackendDouble& backend, const QDateTime& started);
// The delivery orders of the month up to `started` (kept in the state as "neighborhood_history")
// and the double's delivery orders with a matched neighbourhood, summed per neighbourhood for the
// period and date basis asked.
void installNeighborhoodReportFixtures(BackendDouble& backend, const QDateTime& started);
// The stock: 1,500 levels of foods, add-ons and options, 5,000 movements, 40 suppliers and 2,000
// receipts typed in by hand, with the suppliers created and the receipts stored, changed and
// deleted kept in memory.
void installStockFixtures(BackendDouble& backend);
// The restaurant's notification feed over three days around `started`, and its deletion.
void installNotificationFixtures(BackendDouble& backend, const QDateTime& started);
// The restaurant's twelve conversations with customers and delivery men, their messages, the
// search by name and the send.
void installChatFixtures(BackendDouble& backend, const QDateTime& started);
// The wallet: withdraw requests, withdraw methods, wallet payments, the adjustment, withdrawals
// and the collected-cash payment with its gateway page.
void installWalletFixtures(BackendDouble& backend);
// The wallet's payout side: 25 saved payout methods over three pages, the default on the third,
// with their store, make-default and delete; the payout report; the bank-data update.
void installDisbursementFixtures(BackendDouble& backend);
