/*
 * Frames a heading and one exchangeable body widget. Given a placeholder key, the constructor
 * installs a label as the first body; setBody() later swaps it out and deletes it. retranslate()
 * looks the keys up again and changes the body only while it is that label.
 */
#include "settings/ui/settingssection.h"
#include "app/ui/theme.h"

#include "app/i18n.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

SettingsSection::SettingsSection(const QString &headingKey, const QString &placeholderKey, QWidget *parent)
    : QFrame(parent)
    , m_headingKey(headingKey)
    , m_placeholderKey(placeholderKey)
    , m_heading(new QLabel(this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("settingsSection"));
    setFrameShape(QFrame::StyledPanel);
    m_heading->setObjectName(QStringLiteral("sectionHeading"));
    QFont font = m_heading->font();
    Theme::scale(font, 1.25);
    font.setBold(true);
    m_heading->setFont(font);
    m_layout->setContentsMargins(20, 16, 20, 18);
    m_layout->setSpacing(10);
    m_layout->addWidget(m_heading);
    if (!placeholderKey.isEmpty()) {
        auto *placeholder = new QLabel(this);
        placeholder->setObjectName(QStringLiteral("sectionPlaceholder"));
        placeholder->setWordWrap(true);
        placeholder->setForegroundRole(QPalette::PlaceholderText);
        setBody(placeholder);
    }
    retranslate();
    connect(&I18n::instance(), &I18n::languageChanged, this, &SettingsSection::retranslate);
}

QString SettingsSection::heading() const
{
    return m_heading->text();
}

void SettingsSection::setBody(QWidget *body)
{
    // Without this return, passing the current body again would schedule it for deletion and then
    // put it back in the layout.
    if (m_body == body)
        return;
    if (m_body) {
        m_layout->removeWidget(m_body);
        // deleteLater() leaves the old body a child of the frame until the event loop runs, so it
        // is hidden at once.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    body->setParent(this);
    m_layout->addWidget(body);
    body->show();
}

void SettingsSection::retranslate()
{
    m_heading->setText(translate(m_headingKey));
    // The name is checked as well as the type, since an owner may supply a QLabel of its own as
    // the body.
    if (auto *placeholder = qobject_cast<QLabel *>(m_body);
        placeholder && placeholder->objectName() == QLatin1String("sectionPlaceholder"))
        placeholder->setText(translate(m_placeholderKey));
}

} // namespace tessaly
