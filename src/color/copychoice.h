#pragma once

#include "colorvalue.h"
#include "copyformat.h"
#include "copytemplate.h"

#include <optional>

// What a copy slot or a preview box copies: one of the notations, or a copy
// format (a preset or one's own). The notation stays chosen under a format:
// it is what is copied should the format go, and what an older Tintora,
// which knows no formats, reads.
struct CopyChoice {
    CopyFormat notation = CopyFormat::hex;
    std::optional<CopyTemplate> format;

    // "HEX", or the format's name.
    QString label() const;
    // The colour as shown beside the label: "#1A2B3C", "rgb(26, 43, 60)", or
    // the filled template.
    QString shownText(const ColorValue &color) const;
    // The colour as copied: as shown, but the hex notation without its "#".
    QString copiedText(const ColorValue &color) const;

    friend bool operator==(const CopyChoice &, const CopyChoice &) = default;
};
