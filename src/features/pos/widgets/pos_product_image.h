#pragma once

#include "features/restaurant/domain/models/product.h"

class QWidget;

// The product's picture in a square of `size`, cropped to fill it; its address is the configured
// product image base address, "/" and the product's file.
QWidget* posProductImage(const Product& product, int size, QWidget* parent);
