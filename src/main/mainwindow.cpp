#include "mainwindow.h"

#include "account/authmanager.h"
#include "account/gui/loginview.h"
#include "contrastsection.h"
#include "headerbar.h"
#include "picking/gui/screenpick.h"
#include "picksection.h"
#include "separatorrule.h"
#include "settings/settingsmanager.h"
#include "style/icons.h"
#include "style/themefollower.h"

#include <QEvent>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWindow>

MainWindow::MainWindow(SettingsManager &settings, HistoryManager &history, ColorPickerLogic &logic, AuthManager &auth,
                       ScreenPick &screenPick, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_auth(auth),
      m_screenPick(screenPick),
      m_pages(new QStackedLayout(this)),
      m_layoutPage(new QWidget(this)),
      m_header(new HeaderBar(settings, auth)),
      m_pick(new PickSection(settings, history, logic)),
      m_contrast(new ContrastSection(settings, logic)),
      m_login(new LoginView(auth, this))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Tintora"));
    setWindowIcon(Icons::appIcon());
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(m_layoutPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(new SeparatorRule);
    column->addWidget(m_pick);
    column->addWidget(new SeparatorRule);
    // The preview comes here, with the contrast section's own divider after
    // it; then the details, harmonies and My Palette.
    column->addWidget(m_contrast);
    column->addStretch();
    m_pages->addWidget(m_layoutPage);
    m_pages->addWidget(m_login);

    connect(m_pick, &PickSection::pickRequested, this, [this] { m_screenPick.pickColor(PickerTarget::foreground); });
    connect(&m_settings, &SettingsManager::showContrastCheckerChanged, this, &MainWindow::applySize);
    connect(&m_settings, &SettingsManager::showContrastCheckerChanged, this,
            [this] { m_contrast->setVisible(m_settings.showContrastChecker()); });
    m_contrast->setVisible(m_settings.showContrastChecker());
    connect(&m_settings, &SettingsManager::windowOpacityChanged, this, &MainWindow::applyOpacity);
    connect(&m_settings, &SettingsManager::isAlwaysOnTopChanged, this, &MainWindow::applyAlwaysOnTop);
    connect(&m_auth, &AuthManager::shouldShowLoginChanged, this, &MainWindow::updatePage);

    applySize();
    applyAlwaysOnTop();
    updatePage();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colors.mainBackground);
        setPalette(p);
    });
}

bool MainWindow::isShowingLogin() const { return m_pages->currentWidget() == m_login; }

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyOpacity();
    applyAlwaysOnTop();
    if (!m_shownOnce) {
        m_shownOnce = true;
        emit contentFirstShown();
    }
}

void MainWindow::applySize()
{
    setFixedSize(windowWidth, m_settings.showContrastChecker() ? heightWithContrast : heightWithoutContrast);
}

void MainWindow::applyOpacity() { setWindowOpacity(m_settings.windowOpacity()); }

void MainWindow::applyAlwaysOnTop()
{
    const bool onTop = m_settings.isAlwaysOnTop();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the widget's flags would hide and recreate the window; the
    // native window takes the new level in place.
    overrideWindowFlags(windowFlags() ^ Qt::WindowStaysOnTopHint);
    if (QWindow *native = windowHandle())
        native->setFlags(windowFlags());
}

void MainWindow::updatePage()
{
    m_pages->setCurrentWidget(m_auth.shouldShowLogin() ? static_cast<QWidget *>(m_login) : m_layoutPage);
}
