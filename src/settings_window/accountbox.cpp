/*
 * Shows one of three forms taken from the AuthManager's session and guest mode: a greeting with
 * the user's e-mail and a sign-out link, a guest greeting with a sign-in link, or nothing at all.
 * The box redraws on every session or guest-mode change. Theming follows the box's outlined look
 * and deepens the sign-out red until it reads against that look's fill.
 */
#include "accountbox.h"

#include "account/authmanager.h"
#include "style/linkbutton.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor signOutRed(0xFF, 0x3B, 0x30);

} // namespace

AccountBox::Form AccountBox::formFor(const std::optional<Session> &session, bool isGuestMode)
{
    // A session counts only when it carries a non-empty e-mail; a session without one falls
    // through to guest or hidden like having no session.
    if (session && session->user.email && !session->user.email->isEmpty())
        return Form::signedIn;
    return isGuestMode ? Form::guest : Form::hidden;
}

AccountBox::AccountBox(AuthManager &auth, QWidget *parent)
    : RoundedPanel(12, parent),
      m_auth(auth),
      m_greeting(new QLabel(this)),
      m_signOut(linkButton(QStringLiteral("Sign Out"), TextStyles::font(TextStyles::Style::caption), this)),
      m_signIn(linkButton(QStringLiteral("Sign In"), TextStyles::system(10, QFont::Medium), this))
{
    m_greeting->setFont(TextStyles::font(TextStyles::Style::headline));
    m_greeting->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The e-mail address is the user's (or the account service's) text.
    m_greeting->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout;
    row->addWidget(m_greeting, 1);
    row->addWidget(m_signOut);
    row->addWidget(m_signIn);
    content()->addLayout(row);

    // A failed sign-out changes nothing: the box stays as it is until the
    // session goes away.
    connect(m_signOut, &QPushButton::clicked, this,
            [this] { m_auth.signOut(QStringLiteral("manual"), [](const Result<Done> &) {}); });
    connect(m_signIn, &QPushButton::clicked, this, [this] {
        m_auth.setShouldShowLogin(true);
        emit signInRequested();
    });
    connect(&m_auth, &AuthManager::sessionChanged, this, &AccountBox::refresh);
    connect(&m_auth, &AuthManager::isGuestModeChanged, this, &AccountBox::refresh);
    // Runs once here so the box matches the current state before any signal arrives.
    refresh();
}

void AccountBox::refresh()
{
    const Form form = formFor(m_auth.session(), m_auth.isGuestMode());
    // Form::signedIn is returned only when the session has an e-mail, so this dereference finds
    // one.
    m_greeting->setText(form == Form::signedIn ? QStringLiteral("Hi, ") + *m_auth.session()->user.email
                                               : QStringLiteral("Hi, Guest"));
    m_signOut->setVisible(form == Form::signedIn);
    m_signIn->setVisible(form == Form::guest);
    // The hidden form hides the whole panel, not just its links.
    setVisible(form != Form::hidden);
}

void AccountBox::applyTheme(const ThemeColors &colors)
{
    // The look is kept so the sign-out ink is checked against the same fill the box is given.
    const Look look = outlinedBox(colors);
    setLook(look);
    applyStyleSheet(m_greeting, textColorRule(colors.text));
    // Red as deep as the box's ground needs to read it.
    setLinkColor(m_signOut, readableInk(signOutRed, compositedOver(look.fill, colors.mainBackground), textContrast));
    setLinkColor(m_signIn, colors.accentInk);
}
