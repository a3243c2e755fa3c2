#pragma once

// The business feature's part of the screens: the fund-payment dialog as the question the payment
// web page asks before it is left, the wallet's gateway sheet and the payment's result page
// "/success".
void registerBusinessRoutes();
