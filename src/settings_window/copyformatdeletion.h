#pragma once

#include "color/copytemplate.h"

#include <QStringList>

class QWidget;
class SettingsManager;

// The places that copy `format` now, each with the notation it goes back to
// once the format is deleted: "Copy Slot 2 (RGB)", "the foreground box (HEX)".
QStringList placesUsing(const SettingsManager &settings, const CopyTemplate &format);

// Asks, in a sheet over `parent`, whether to delete one's own `format`,
// saying which places go back to their notation; deletes it on "Delete".
// Cancel (also Escape, the default) keeps it.
void askToDeleteCopyFormat(QWidget *parent, SettingsManager &settings, const CopyTemplate &format);
