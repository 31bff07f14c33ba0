#pragma once

#include <QStringList>
#include <functional>

class QWidget;

// Asks, in a sheet over `parent`, whether to upload although the values
// stored here under `keys` could not be read, so that the upload would put
// fallbacks over the account's values. `upload` runs when the user goes
// ahead; Cancel (also Escape, the default) does nothing.
void askToUploadAnyway(QWidget *parent, const QStringList &keys, const std::function<void()> &upload);
