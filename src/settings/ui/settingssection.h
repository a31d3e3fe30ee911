#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace tessaly {

// One titled block of the settings view. Until its owner supplies a body, it shows a one-line
// placeholder saying what it will hold.
class SettingsSection final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsSection)

public:
    // Texts are looked up by key, again on every language change.
    SettingsSection(const QString &headingKey, const QString &placeholderKey, QWidget *parent = nullptr);

    QString heading() const;
    // Takes ownership; replaces the placeholder or an earlier body.
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }

private:
    void retranslate();

    QString m_headingKey;
    QString m_placeholderKey;
    QLabel *m_heading = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace tessaly
