#include "mainwindow.h"

#include "account/authmanager.h"
#include "account/gui/loginview.h"
#include "colorinputsheet.h"
#include "colorvisionsheet.h"
#include "contrastsection.h"
#include "desktop/desktopservices.h"
#include "detailssection.h"
#include "harmonysection.h"
#include "headerbar.h"
#include "mypalettesection.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/screenpick.h"
#include "picking/historymanager.h"
#include "picksection.h"
#include "previewsection.h"
#include "separatorrule.h"
#include "settings/settingsmanager.h"
#include "style/themefollower.h"
#include "windows/tutorialview.h"

#include <QEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <tuple>

MainWindow::MainWindow(SettingsManager &settings, HistoryManager &history, ColorPickerLogic &logic, AuthManager &auth,
                       ScreenPick &screenPick, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_auth(auth),
      m_screenPick(screenPick),
      m_desktop(desktop),
      m_pages(new QStackedLayout(this)),
      m_layoutPage(new QWidget(this)),
      m_header(new HeaderBar(settings, auth, desktop)),
      m_pick(new PickSection(settings, history, logic, desktop)),
      m_preview(new PreviewSection(settings, logic, desktop)),
      m_contrastDivider(new SeparatorRule),
      m_contrast(new ContrastSection(settings, logic, desktop)),
      m_details(new DetailsSection(settings, logic, desktop)),
      m_toneOnTone(new HarmonySection(QStringLiteral("Tone on Tone"), settings, desktop)),
      m_toneAndTone(new HarmonySection(QStringLiteral("Tone and Tone"), settings, desktop)),
      m_myPalette(new MyPaletteSection(settings, desktop)),
      m_input(new ColorInputSheet(settings, logic, this)),
      m_logic(logic)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Tintora"));
    setAutoFillBackground(true);
    // The window itself holds the focus when it opens, so that no control
    // shows a focus ring before the keyboard is used; Tab goes on from it.
    setFocusPolicy(Qt::ClickFocus);

    auto *column = new QVBoxLayout(m_layoutPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(new SeparatorRule);
    column->addWidget(m_pick);
    column->addWidget(new SeparatorRule);
    column->addWidget(m_preview);
    column->addWidget(m_contrastDivider);
    column->addWidget(m_contrast);
    column->addWidget(new SeparatorRule);
    column->addWidget(m_details);
    // The harmonies and My Palette sit at the bottom whatever the height.
    column->addStretch();
    column->addWidget(m_toneOnTone);
    column->addWidget(m_toneAndTone);
    column->addWidget(m_myPalette);
    m_pages->addWidget(m_layoutPage);

    connect(m_pick, &PickSection::pickRequested, this, [this] { m_screenPick.pickColor(PickerTarget::foreground); });
    connect(m_preview, &PreviewSection::editRequested, this, &MainWindow::showColorInput);
    connect(m_contrast, &ContrastSection::colorVisionRequested, this, &MainWindow::showColorVision);
    // As the colour-input sheet's Save would take the colour.
    connect(m_contrast, &ContrastSection::foregroundChosen, this, [this](const ColorValue &color) {
        saveInputColor(color.toHex(), InputTarget::foreground(), m_settings, m_logic);
    });
    connect(m_header, &HeaderBar::floatingPaletteRequested, this, &MainWindow::floatingPaletteRequested);
    connect(m_header, &HeaderBar::settingsRequested, this, &MainWindow::settingsRequested);
    connect(m_myPalette, &MyPaletteSection::inputRequested, this,
            [this](int position) { showColorInput(InputTarget::palette(position), QString()); });
    connect(m_myPalette->libraryButton(), &QPushButton::clicked, this, &MainWindow::libraryRequested);
    const auto harmonies = [this, &logic] {
        m_toneOnTone->setColors(logic.toneOnToneColors());
        m_toneAndTone->setColors(logic.toneAndToneColors());
    };
    connect(&logic, &ColorPickerLogic::toneOnToneColorsChanged, this, harmonies);
    connect(&logic, &ColorPickerLogic::toneAndToneColorsChanged, this, harmonies);
    harmonies();
    // New swatches and chips take their place in the tab order once laid out.
    const auto reorderTabs = [this] { QTimer::singleShot(0, this, &MainWindow::updateTabOrder); };
    connect(&history, &HistoryManager::historyChanged, this, reorderTabs);
    connect(&logic, &ColorPickerLogic::toneOnToneColorsChanged, this, reorderTabs);

    connect(&m_settings, &SettingsManager::showContrastCheckerChanged, this, &MainWindow::applySize);
    connect(&m_settings, &SettingsManager::showContrastCheckerChanged, this, &MainWindow::updateContrastVisibility);
    connect(&m_settings, &SettingsManager::showAPCAContrastChanged, this, &MainWindow::applySize);
    connect(m_contrast, &ContrastSection::extraHeightChanged, this, &MainWindow::applySize);
    connect(m_details, &DetailsSection::extraHeightChanged, this, &MainWindow::applySize);
    updateContrastVisibility();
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

bool MainWindow::isShowingLogin() const { return m_login && m_pages->currentWidget() == m_login; }

LoginView *MainWindow::loginView()
{
    if (!m_login) {
        m_login = new LoginView(m_auth, m_desktop, this);
        m_pages->addWidget(m_login);
    }
    return m_login;
}

void MainWindow::showColorInput(const std::optional<InputTarget> &target, const QString &hex)
{
    m_input->open(target, hex);
}

ColorInputSheet *MainWindow::colorInputSheet() const { return m_input->isVisible() ? m_input : nullptr; }

void MainWindow::showColorVision()
{
    if (!m_colorVision)
        m_colorVision = new ColorVisionSheet(m_settings, m_logic, this);
    m_colorVision->open();
}

ColorVisionSheet *MainWindow::colorVisionSheet() const
{
    return m_colorVision && m_colorVision->isVisible() ? m_colorVision : nullptr;
}

TutorialView *MainWindow::tutorialView() const { return m_tutorial && m_tutorial->isVisible() ? m_tutorial : nullptr; }

void MainWindow::updateTabOrder()
{
    // Tab walks the window as it reads: section by section from the top, each
    // section by rows from the left. Controls made later (history swatches,
    // chips) would otherwise come last, in the order they were made.
    auto *column = m_layoutPage->layout();
    struct Place {
        int section;
        int row;
        int x;
    };
    QList<std::pair<Place, QWidget *>> controls;
    for (QWidget *widget : m_layoutPage->findChildren<QWidget *>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget *section = widget;
        while (section->parentWidget() != m_layoutPage)
            section = section->parentWidget();
        const QPoint at = widget->mapTo(m_layoutPage, QPoint(0, widget->height() / 2));
        // Controls within a few points of each other's middle share a row.
        controls.append({{column->indexOf(section), at.y() / 12, at.x()}, widget});
    }
    std::stable_sort(controls.begin(), controls.end(), [](const auto &a, const auto &b) {
        return std::tie(a.first.section, a.first.row, a.first.x) < std::tie(b.first.section, b.first.row, b.first.x);
    });
    for (qsizetype i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1].second, controls[i].second);
}

void MainWindow::updateContrastVisibility()
{
    const bool shown = m_settings.showContrastChecker();
    m_contrastDivider->setVisible(shown);
    m_contrast->setVisible(shown);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        setFocus(Qt::OtherFocusReason);
    updateTabOrder();
    // The show event comes before the window is on screen: a sheet shown now
    // would reach the compositor first, and Wayland would put it without its
    // parent, behind the window it blocks. Queued, it follows the window.
    QMetaObject::invokeMethod(this, &MainWindow::showTutorialIfNeeded, Qt::QueuedConnection);
    applyOpacity();
    applyAlwaysOnTop();
}

void MainWindow::showTutorialIfNeeded()
{
    // Without leave to read the screen, the onboarding explains what picking
    // needs, until the user has seen it: no Linux desktop has a setting that
    // grants it to one program, so showing it again would only repeat itself.
    if (!isVisible() || m_settings.hasSeenTutorial() || m_desktop.canCaptureScreen() || tutorialView())
        return;
    if (!m_tutorial)
        m_tutorial = new TutorialView(m_settings, m_desktop, this);
    m_tutorial->open();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        // Queued: it runs once this frame has been handed to the display.
        QTimer::singleShot(0, this, &MainWindow::firstFramePainted);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void MainWindow::applySize()
{
    if (!m_settings.showContrastChecker()) {
        setFixedSize(windowWidth, heightWithoutContrast + m_details->extraHeight());
        return;
    }
    setFixedSize(windowWidth, heightWithContrast + m_contrast->extraHeight() + m_details->extraHeight());
}

void MainWindow::applyOpacity()
{
    // The stored value stays as it is, for the sessions that can use it.
    if (m_desktop.setsWindowOpacity())
        setWindowOpacity(m_settings.windowOpacity());
}

void MainWindow::applyAlwaysOnTop()
{
    if (m_desktop.decidesWindowStacking())
        return;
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
    if (m_auth.shouldShowLogin()) {
        m_pages->setCurrentWidget(loginView());
        return;
    }
    m_pages->setCurrentWidget(m_layoutPage);
    // What was typed there (an address, a password), its mode and its message
    // go with the view: the next showing starts empty, whoever sits here then.
    if (m_login) {
        m_pages->removeWidget(m_login);
        m_login->deleteLater();
        m_login = nullptr;
    }
}
