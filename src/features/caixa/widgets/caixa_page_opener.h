#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opens a page of the cash register above the current one without waiting for it to close; what:
// the page, as a failure is logged.
void openCaixaPage(std::function<QWidget*()> make, const QString& what);
