#pragma once

#include "account/cloudsync.h"
#include "style/roundedpanel.h"

class AuthManager;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class SettingsManager;
struct ThemeColors;

// Copying the settings to and from the signed-in account. Both buttons rest
// while there is no session ("Sign in required"); after a transfer a line
// under them says how it ended. A failed download leaves every setting here
// as it was; an upload that would put fallbacks over the account's values
// (for values here that could not be read) asks first.
class CloudSyncBox : public RoundedPanel
{
    Q_OBJECT

public:
    CloudSyncBox(SettingsManager &settings, AuthManager &auth, QWidget *parent = nullptr);

    QPushButton *downloadButton() const { return m_download; }
    QPushButton *uploadButton() const { return m_upload; }
    QLabel *signInRequired() const { return m_signInRequired; }
    QLabel *status() const { return m_status; }
    void applyTheme(const ThemeColors &colors);

private:
    void refresh();
    using Transfer = void (CloudSync::*)(const CloudSync::Callback &);
    // Says what is under way, then has `ended` say how it ended.
    void run(Transfer transfer, const QString &underWay, const CloudSync::Callback &ended);
    // Asks before going ahead over values here that could not be read.
    void upload(Transfer transfer);
    void showStatus(const QString &text);

    AuthManager &m_auth;
    CloudSync *m_sync;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_signInRequired;
    QLabel *m_caption;
    QPushButton *m_download;
    QPushButton *m_upload;
    QWidget *m_buttons;
    QGraphicsOpacityEffect *m_dim;
    QLabel *m_status;
    // Transfers still waiting for an answer.
    int m_running = 0;
};
