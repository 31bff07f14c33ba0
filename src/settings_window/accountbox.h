#pragma once

#include "account/session.h"
#include "style/roundedpanel.h"

#include <optional>

class AuthManager;
class QLabel;
class QPushButton;
struct ThemeColors;

// Who is using Tintora, at the top of the General tab: "Hi, " and the
// signed-in address with "Sign Out", or "Hi, Guest" with "Sign In"; hidden
// when the account is neither (a session without an address, not a guest).
class AccountBox : public RoundedPanel
{
    Q_OBJECT

public:
    enum class Form { signedIn, guest, hidden };
    // A session whose user has an address wins over guest mode (a restored
    // session leaves guest mode on).
    static Form formFor(const std::optional<Session> &session, bool isGuestMode);

    explicit AccountBox(AuthManager &auth, QWidget *parent = nullptr);

    QLabel *greeting() const { return m_greeting; }
    QPushButton *signOutButton() const { return m_signOut; }
    QPushButton *signInButton() const { return m_signIn; }
    void applyTheme(const ThemeColors &colors);

signals:
    // "Sign In": the main window is to show the sign-in form.
    void signInRequested();

private:
    void refresh();

    AuthManager &m_auth;
    QLabel *m_greeting;
    QPushButton *m_signOut;
    QPushButton *m_signIn;
};
