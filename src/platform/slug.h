#pragma once

#include <QString>
#include <QStringView>

namespace Slug {

// A name as code identifiers and file names want it: accents removed, lower
// case, words joined by one "-", every other character than a–z and 0–9
// dropped: "Été Indien!" gives "ete-indien". Spaces, punctuation and symbols
// part words ("R&B" gives "r-b"); apostrophes do not ("Don't" gives "dont"),
// nor do letters of other scripts, which are dropped. Empty when nothing of
// the name is left: callers pick their own word then.
QString of(QStringView name);

} // namespace Slug
