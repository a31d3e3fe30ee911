#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace tessaly {

// A switch with its title and a line of explanation under it.
class SettingToggle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingToggle)

public:
    explicit SettingToggle(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &description);
    bool isChecked() const;
    // Shows the stored state without emitting toggled.
    void setCheckedSilently(bool checked);
    QCheckBox *checkBox() const { return m_check; }

Q_SIGNALS:
    void toggled(bool checked);

private:
    QCheckBox *m_check = nullptr;
    QLabel *m_description = nullptr;
};

} // namespace tessaly
