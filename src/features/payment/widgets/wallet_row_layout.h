#pragma once

#include "features/payment/helpers/wallet_rules.h"

class QWidget;

// Lays a row of the wallet's lists out on `row`: the amount in bold over the detail on the left,
// the time over the status at the right end, and under them a divider in the disabled colour,
// invisible when it is not to be drawn. Its parts are "rowAmount", "rowDetail", "rowTime",
// "rowStatus" and "rowDivider".
void layOutWalletRow(QWidget* row, const WalletRules::RowFace& face, bool showDivider);
