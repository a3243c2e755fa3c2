/*
 * Declares the call that registers the customer feature with the container.
 */
#pragma once

void registerCustomer();
