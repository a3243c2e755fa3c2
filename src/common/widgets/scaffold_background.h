#pragma once

class QWidget;

// Gives a page the background every page stands on (the role "scaffold").
void setScaffoldBackground(QWidget* page);
