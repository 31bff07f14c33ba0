#pragma once

#include <QDialog>

class DesktopServices;
class FeatureCell;
class PermissionRow;
class QLabel;
class QPushButton;
class QTimer;
class SettingsManager;
struct ThemeColors;

// The onboarding sheet over the main window: a welcome, what picking needs
// on this desktop (nothing on X11; the desktop's screenshot portal on
// Wayland, checked when shown and every second after, so a portal that
// starts answering shows here within a second) and the main features.
// Closing it in any way records that the user has seen it.
class TutorialView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int recheckMs = 1000;

    TutorialView(SettingsManager &settings, DesktopServices &desktop, QWidget *parent = nullptr);

    bool isScreenRecordingGranted() const { return m_granted; }
    PermissionRow *permissionRow() const { return m_permission; }
    QPushButton *finalButton() const { return m_final; }
    QList<FeatureCell *> features() const { return m_features; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The setup box's fill: the field colour at half, over the window.
    QColor setupBoxFill() const;
    void recheck();
    void applyTheme(const ThemeColors &colors);
    void updateFinalButton();

    SettingsManager &m_settings;
    DesktopServices &m_desktop;
    bool m_granted = false;
    QTimer *m_timer;
    QLabel *m_title;
    QLabel *m_subtitle;
    QList<QLabel *> m_headings;
    QWidget *m_setupBox;
    QWidget *m_divider;
    PermissionRow *m_permission;
    QList<FeatureCell *> m_features;
    QPushButton *m_final;
};
