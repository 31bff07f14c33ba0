#pragma once

#include <QString>
#include <QStringView>

// A name as code identifiers and file names want it: accents removed, lower
// case, words (parted by spaces, dashes or underscores) joined by one "-",
// every other character than a–z and 0–9 dropped: "Été Indien!" gives
// "ete-indien", "Don't Stop" "dont-stop". Empty when nothing of the name is
// left (only punctuation, or a script without Latin letters): callers pick
// their own word then.
QString slugOf(QStringView name);
