#pragma once

#include <QWidget>

class QLabel;

// One WCAG level of the main window's contrast section: a filled circle with
// a checkmark on green when it passes, with a cross on red, dimmed, when it
// fails.
class CompliancePill : public QWidget
{
    Q_OBJECT

public:
    explicit CompliancePill(const QString &level, QWidget *parent = nullptr);

    void setPass(bool pass);
    bool isPass() const { return m_pass; }
    QString level() const;
    // 1.0 when it passes, 0.4 when it fails.
    qreal opacity() const;

private:
    void apply();

    bool m_pass = false;
    QLabel *m_symbol;
    QLabel *m_level;
};
