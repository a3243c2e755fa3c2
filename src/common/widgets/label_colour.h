#pragma once

class QColor;
class QLabel;

// Gives a label's text a fixed colour (a payment means', a status'), over whatever its role gives.
void setLabelColour(QLabel* label, const QColor& colour);
