#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
struct ThemeColors;

// One permission the app needs: a green check or an orange exclamation, the
// permission's name and use, and while it is missing a button that leads to
// where it is granted.
class PermissionRow : public QWidget
{
    Q_OBJECT

public:
    PermissionRow(const QString &title, const QString &description, QWidget *parent = nullptr);

    void setGranted(bool granted);
    bool isGranted() const { return m_granted; }
    QPushButton *enableButton() const { return m_enable; }
    void applyTheme(const ThemeColors &colors);

signals:
    void enableRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateBadge();

    bool m_granted = false;
    QLabel *m_badge;
    QLabel *m_title;
    QLabel *m_description;
    QPushButton *m_enable;
};
