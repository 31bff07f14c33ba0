#pragma once

#include "apptheme.h"
#include "color/copyformat.h"
#include "color/copytemplate.h"
#include "palettes.h"
#include "trayiconstyle.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <optional>

// The portable part of the settings, as copied to the account.
struct AppConfiguration {
    CopyFormat slot1Format = CopyFormat::hex;
    CopyFormat slot2Format = CopyFormat::rgb;
    CopyFormat slot3Format = CopyFormat::hsb;
    CopyFormat slot4Format = CopyFormat::lab;
    CopyFormat foregroundColorFormat = CopyFormat::hex;
    CopyFormat backgroundColorFormat = CopyFormat::hex;
    // The copy format over each of those notations, by id; empty for none.
    QString slot1Template;
    QString slot2Template;
    QString slot3Template;
    QString slot4Template;
    QString foregroundColorTemplate;
    QString backgroundColorTemplate;
    // One's own copy formats; none in a record from before them, which
    // leaves the formats there are as they are.
    std::optional<QList<CopyTemplate>> copyTemplates;
    QList<MyPaletteColor> myPalette;
    bool isAlwaysOnTop = false;
    bool autoCopyHex = false;
    bool showContrastChecker = true;
    bool showAPCAContrast = false;
    bool autoApplyComplementary = false;
    double windowOpacity = 1.0;
    AppTheme appTheme = AppTheme::system;
    bool hideMainWindowOnLaunch = false;
    bool launchAtLogin = false;
    TrayIconStyle trayIconStyle = TrayIconStyle::hex;
    // Shortcut name to the JSON of its key combination; travels as base64.
    std::optional<QMap<QString, QByteArray>> shortcuts;

    friend bool operator==(const AppConfiguration &, const AppConfiguration &) = default;

    QJsonObject toJson() const;
    // Every member but "shortcuts", "showAPCAContrast", the copy formats and
    // the format choices is required; a missing or mistyped member fails the
    // whole record. A record from before "showAPCAContrast" (or one without
    // it) reads it as off, one from before the formats as choosing none.
    static std::optional<AppConfiguration> fromJson(const QJsonValue &json);
};
