#pragma once

class QScrollArea;
class QWidget;

// A page that scrolls up and down inside a view: no frame, no sideways
// scrolling, the view's own background showing through, and no stop of
// its own for Tab (the controls inside are the stops).
QScrollArea *pageScroll(QWidget *content, QWidget *parent);
