/*
 * Declares the function that registers the customer list and form routes.
 */
#pragma once

void registerCustomerRegisterRoutes();
