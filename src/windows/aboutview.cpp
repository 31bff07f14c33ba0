#include "aboutview.h"

#include "desktop/desktopservices.h"
#include "licensesection.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString mitLicense(const QString &copyright)
{
    return copyright
        + QStringLiteral(
               "\n\nPermission is hereby granted, free of charge, to any person obtaining a copy of this software and "
               "associated documentation files (the \"Software\"), to deal in the Software without restriction, "
               "including "
               "without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or "
               "sell "
               "copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to "
               "the "
               "following conditions:\n\nThe above copyright notice and this permission notice shall be included in "
               "all "
               "copies or substantial portions of the Software.\n\nTHE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT "
               "WARRANTY OF "
               "ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS "
               "FOR A "
               "PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE "
               "FOR ANY "
               "CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, "
               "OUT OF "
               "OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.");
}

// The X11 form of the MIT licence, as the xcb libraries carry it: the
// authors alone are named in the disclaimer, and their names are not for
// advertising.
QString x11License(const QString &copyright)
{
    return copyright
        + QStringLiteral(
               "\n\nPermission is hereby granted, free of charge, to any person obtaining a copy of this software "
               "and associated documentation files (the \"Software\"), to deal in the Software without "
               "restriction, including without limitation the rights to use, copy, modify, merge, publish, "
               "distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the "
               "Software is furnished to do so, subject to the following conditions:\n\nThe above copyright notice "
               "and this permission notice shall be included in all copies or substantial portions of the "
               "Software.\n\nTHE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
               "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE "
               "AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER "
               "LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN "
               "CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n\nExcept as contained "
               "in this notice, the names of the authors or their institutions shall not be used in advertising or "
               "otherwise to promote the sale, use or other dealings in this Software without prior written "
               "authorization from the authors.");
}

// The components Tintora ships, in the order shown.
QList<LicenseSection::Component> components()
{
    // The six strings of each entry are taken by LicenseSection::Component in its member order;
    // the last is the full licence text, built by the helpers above for every entry except the
    // first.
    return {
        {QStringLiteral("Qt"), QStringLiteral("The Qt Company Ltd. and other contributors"), QStringLiteral("2022"),
         QStringLiteral("LGPLv3"),
         QStringLiteral("The toolkit of every window, the tray icon, the clipboard and the network access."),
         QStringLiteral("Qt is used under the GNU Lesser General Public License version 3, published at "
                        "https://www.gnu.org/licenses/lgpl-3.0.html; Qt's own sources are available from "
                        "https://download.qt.io.")},
        {QStringLiteral("Little CMS"), QStringLiteral("Marti Maria Saguer"), QStringLiteral("1998-2022"),
         QStringLiteral("MIT"), QStringLiteral("Converts colours to Lab and CMYK through ICC profiles."),
         mitLicense(QStringLiteral("Little CMS\nCopyright (c) 1998-2022 Marti Maria Saguer"))},
        {QStringLiteral("color-name-list"), QStringLiteral("David Aerne"), QStringLiteral("2017"),
         QStringLiteral("MIT"), QStringLiteral("The list of colour names behind the nearest-name search."),
         mitLicense(QStringLiteral("Copyright (c) 2017 David Aerne"))},
        {QStringLiteral("Bootstrap Icons"), QStringLiteral("The Bootstrap Authors"), QStringLiteral("2019-2024"),
         QStringLiteral("MIT"), QStringLiteral("The symbols on the buttons and in the tray."),
         mitLicense(QStringLiteral("Copyright (c) 2019-2024 The Bootstrap Authors"))},
        {QStringLiteral("libxcb"), QStringLiteral("Bart Massey, Jamey Sharp, and Josh Triplett"),
         QStringLiteral("2001-2006"), QStringLiteral("MIT/X11"),
         QStringLiteral("Talks to the X server to take the global shortcuts' keys."),
         x11License(QStringLiteral("Copyright (C) 2001-2006 Bart Massey, Jamey Sharp, and Josh Triplett.\n"
                                   "All Rights Reserved."))},
        {QStringLiteral("xcb-keysyms"), QStringLiteral("Josh Triplett, Ulrich Eckhardt, Ian Osgood and Jamey Sharp"),
         QStringLiteral("2008"), QStringLiteral("MIT/X11"),
         QStringLiteral("Turns the shortcuts' keys into the X server's key codes."),
         x11License(QStringLiteral("Copyright (C) 2008 Josh Triplett, Ulrich Eckhardt, Ian Osgood and Jamey Sharp"))},
    };
}

// A plain horizontal rule drawn in the palette's Mid colour, so it takes its colour from the
// palette rather than a fixed one; the layout it is added to takes ownership.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QLabel *secondaryCaption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(TextStyles::font(TextStyles::Style::caption));
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// An empty version or build falls back to 1.0 and 1, so with neither given the caption reads
// Version 1.0 (1).
AboutView::AboutView(const QString &version, const QString &build, const AppLinks &links, DesktopServices &desktop,
                     QWidget *parent)
    : QWidget(parent),
      m_versionText(
          QStringLiteral("Version %1 (%2)")
              .arg(version.isEmpty() ? QStringLiteral("1.0") : version, build.isEmpty() ? QStringLiteral("1") : build)),
      m_licensesToggle(new QToolButton(this)),
      m_licenses(new QScrollArea(this)),
      m_close(new QPushButton(QStringLiteral("Close"), this))
{
    // The window never resizes: content that does not fit goes into the licence scroll area, whose
    // height is capped at 180, while the stretch above Close takes up any slack.
    setFixedSize(450, 580);

    auto *icon = new QLabel(this);
    // The 80-pixel icon is rendered at the widget's device pixel ratio so it stays sharp on scaled
    // screens.
    icon->setPixmap(Icons::appIcon(QSize(80, 80), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("Tintora"), this);
    title->setFont(TextStyles::system(24, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);

    auto *tagline = new QLabel(QStringLiteral("The Ultimate Color Tool for Linux"), this);
    tagline->setFont(TextStyles::font(TextStyles::Style::headline));
    tagline->setAlignment(Qt::AlignCenter);

    auto *linkRow = new QHBoxLayout;
    linkRow->setSpacing(16);
    linkRow->addStretch();
    const std::pair<QString, QUrl> linkTargets[] = {{QStringLiteral("Website"), links.website},
                                                    {QStringLiteral("Privacy Policy"), links.privacyPolicy},
                                                    {QStringLiteral("Terms of Service"), links.termsOfService}};
    for (const auto &[text, url] : linkTargets) {
        auto *link = new QPushButton(text, this);
        link->setFlat(true);
        link->setFocusPolicy(Qt::NoFocus);
        link->setAutoDefault(false);
        link->setCursor(Qt::PointingHandCursor);
        link->setFont(TextStyles::font(TextStyles::Style::caption));
        // The lambda turns a palette into the button's stylesheet, taking the text colour from the
        // Link role; with no border or padding only the coloured text remains, so the button reads
        // as a link.
        followPaletteStyleSheet(link, [](const QPalette &palette) {
            return QStringLiteral("QPushButton { color: %1; border: none; padding: 0; }")
                .arg(palette.color(QPalette::Link).name());
        });
        // desktop is captured by reference, so it must outlive this view, while each button keeps
        // its own copy of its URL; an invalid or empty URL makes the click do nothing.
        connect(link, &QPushButton::clicked, this, [&desktop, url] {
            if (url.isValid() && !url.isEmpty())
                desktop.openUrl(url);
        });
        m_links << link;
        linkRow->addWidget(link);
    }
    linkRow->addStretch();

    auto *top = new QVBoxLayout;
    top->setContentsMargins(20, 20, 20, 0);
    top->setSpacing(12);
    auto *header = new QVBoxLayout;
    header->setSpacing(12);
    header->addWidget(icon);
    header->addWidget(title);
    header->addWidget(secondaryCaption(m_versionText));
    top->addLayout(header);
    top->addWidget(divider());
    auto *taglineBlock = new QVBoxLayout;
    taglineBlock->setSpacing(8);
    taglineBlock->addWidget(tagline);
    taglineBlock->addWidget(secondaryCaption(QStringLiteral(
        "Stay in the flow. Tintora is a lightning-fast, native color picker and contrast checker designed for "
        "modern designers and developers.")));
    top->addLayout(taglineBlock);
    top->addWidget(divider());
    auto *legal = new QVBoxLayout;
    legal->setSpacing(8);
    // The licence and holder of the LICENSE file and the package's copyright.
    legal->addWidget(
        secondaryCaption(QStringLiteral("\u00A9 2026 The Tintora developers. Released under the MIT License.")));
    legal->addLayout(linkRow);
    top->addLayout(legal);
    top->addWidget(divider());

    // Text sits beside a 10-pixel chevron that setShowingLicenses sets to point right when the
    // list is closed and down when it is open.
    m_licensesToggle->setText(QStringLiteral("Open Source Licenses"));
    m_licensesToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_licensesToggle->setAutoRaise(true);
    m_licensesToggle->setFocusPolicy(Qt::NoFocus);
    m_licensesToggle->setIconSize(QSize(10, 10));

    auto *sections = new QWidget;
    // The sections live in a plain widget inside the scroll area; fitLicenseList sets that
    // widget's minimum height.
    auto *sectionColumn = new QVBoxLayout(sections);
    sectionColumn->setContentsMargins(12, 12, 12, 12);
    sectionColumn->setSpacing(12);
    for (const LicenseSection::Component &component : components()) {
        auto *section = new LicenseSection(component);
        // Expanding or collapsing any section changes the content's height, so the list is
        // refitted to it.
        connect(section, &LicenseSection::toggled, this, &AboutView::fitLicenseList);
        m_sections << section;
        sectionColumn->addWidget(section);
    }
    QScrollArea *scroll = m_licenses;
    scroll->setWidget(sections);
    // Resizable content follows the viewport's width, which fitLicenseList reads to compute the
    // height at that width.
    scroll->setWidgetResizable(true);
    // At most 180 pixels tall; taller content scrolls. The vertical bar is always shown, so the
    // viewport width, and the wrapping it drives, does not change when the content starts to
    // overflow.
    scroll->setMaximumHeight(180);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setObjectName(QStringLiteral("licenses"));
    // The object name limits the rule to the scroll area itself, so the transparent background
    // does not spread to the sections inside it.
    scroll->setStyleSheet(QStringLiteral("#licenses { background: transparent; border-radius: 8px; }"));
    scroll->hide();

    auto *licenceBlock = new QVBoxLayout;
    licenceBlock->setContentsMargins(20, 8, 20, 0);
    licenceBlock->addWidget(m_licensesToggle, 0, Qt::AlignLeft);
    licenceBlock->addWidget(m_licenses);

    m_close->setDefault(true);
    m_close->setFocusPolicy(Qt::NoFocus);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addLayout(top);
    column->addLayout(licenceBlock);
    column->addStretch();
    column->addWidget(m_close, 0, Qt::AlignHCenter);

    // The toggle reads the current state from the scroll area's visibility, so there is no
    // separate flag to keep in step.
    connect(m_licensesToggle, &QToolButton::clicked, this, [this] { setShowingLicenses(!showingLicenses()); });
    connect(m_close, &QPushButton::clicked, this, &AboutView::closeRequested);
    setShowingLicenses(false);
}

QString AboutView::versionText() const { return m_versionText; }

// isHidden rather than isVisible: it reports the explicit show or hide state even before the
// window is shown, when isVisible would be false.
bool AboutView::showingLicenses() const { return !m_licenses->isHidden(); }

void AboutView::setShowingLicenses(bool showing)
{
    m_licenses->setVisible(showing);
    fitLicenseList();
    // The chevron is tinted with the palette's WindowText colour as it is when the state changes.
    m_licensesToggle->setIcon(Icons::icon(showing ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"),
                                          palette().color(QPalette::WindowText), QSize(10, 10)));
}

void AboutView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Refit once shown, because the viewport only has its real width after the layout has run;
    // before that the height would be computed for the wrong width.
    fitLicenseList();
}

void AboutView::fitLicenseList()
{
    QWidget *list = m_licenses->widget();
    // The list's layout is asked for its height at the viewport's width, and that becomes its
    // minimum, so the resizable scroll area cannot squeeze it and scrolls instead: content needing
    // 420 pixels at a width of 390 keeps its 420 and scrolls inside the 180-pixel area.
    list->setMinimumHeight(list->layout()->heightForWidth(m_licenses->viewport()->width()));
}
