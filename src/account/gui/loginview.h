#pragma once

#include <QWidget>

class AuthManager;
class BusyIndicator;
class DesktopServices;
class QLabel;
class QLineEdit;
class QPushButton;

// Signing in to the optional account in place of the main window's content,
// or creating one, or going on as a guest. The fields keep ASCII only; the
// main button waits for both and shows a spinner while a request runs.
class LoginView : public QWidget
{
    Q_OBJECT

public:
    LoginView(AuthManager &auth, DesktopServices &desktop, QWidget *parent = nullptr);

    // Drops every character that is not ASCII (a line break pair is).
    static QString asciiOnly(const QString &text);

    bool isSignUp() const { return m_signUp; }
    bool isLoading() const { return m_loading; }
    QString title() const;
    QString message() const;
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *passwordField() const { return m_password; }
    QPushButton *mainButton() const { return m_main; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *guestButton() const { return m_guest; }
    QPushButton *modeButton() const { return m_mode; }

    // Submits when both fields hold text.
    void submit();
    void setSignUp(bool signUp);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyPalette();
    void setLoading(bool loading);
    void setMessage(const QString &message);
    void updateMainButton();
    void filterField(QLineEdit *field);

    AuthManager &m_auth;
    DesktopServices &m_desktop;
    bool m_signUp = false;
    bool m_loading = false;
    QLabel *m_title;
    QLineEdit *m_email;
    QLineEdit *m_password;
    QPushButton *m_reset;
    QLabel *m_message;
    QPushButton *m_main;
    BusyIndicator *m_busy;
    QPushButton *m_guest;
    QPushButton *m_mode;
    QList<std::pair<QLabel *, QString>> m_infoSymbols;
    bool m_applyingPalette = false;
};
