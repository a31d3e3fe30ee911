/*
 * Builds one provider's card and redraws it from the settings it is handed. User actions leave as
 * signals carrying the provider id, and the new state comes back through showConfig, which ends in
 * retranslate so that every caption matches the stored flags. Test results arrive separately
 * through showTestResult and stay visible until showConfig sees a new test begin. The card holds a
 * reference to its provider, which must outlive it.
 */
#include "ai/ui/aiprovidercard.h"

#include "ai/aiprovider.h"
#include "ai/aisettings.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The returned word serves twice: as the value the style sheet matches and as the last part of the
// translation key. Renaming one here means changing both of those places.
QString badgeKey(AiStatusBadge badge)
{
    switch (badge) {
    case AiStatusBadge::Local:
        return QStringLiteral("local");
    case AiStatusBadge::NotSet:
        return QStringLiteral("notSet");
    case AiStatusBadge::Connected:
        return QStringLiteral("connected");
    case AiStatusBadge::Failed:
        return QStringLiteral("failed");
    case AiStatusBadge::Saved:
        break;
    }
    return QStringLiteral("saved");
}

// Text with `command` spans shown as code.
QString withCodeSpans(const QString &text)
{
    // At least one character is needed between the backticks, so an empty pair stays as typed.
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    // Escaping comes first, otherwise the code tags inserted here would be escaped too and show as
    // text. Backticks pass through the escaping untouched, so the pattern still finds them.
    return text.toHtmlEscaped().replace(code, QStringLiteral("<code>\\1</code>"));
}

} // namespace

AiProviderCard::AiProviderCard(const AiProvider &provider, QWidget *parent)
    : QFrame(parent)
    , m_provider(provider)
    , m_badge(new QLabel(this))
    , m_testButton(new QPushButton(this))
    , m_docLink(new QLabel(this))
{
    StyleRole::set(this, "aiProviderCard");
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);

    auto *header = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    auto *name = new QLabel(provider.displayName, this);
    StyleRole::set(name, "aiProviderName");
    auto *model = new QLabel(provider.model, this);
    StyleRole::set(model, "aiProviderModel");
    model->setTextInteractionFlags(Qt::TextSelectableByMouse);
    names->addWidget(name);
    names->addWidget(model);
    header->addLayout(names, 1);
    m_badge->setObjectName(QStringLiteral("aiStatusBadge"));
    StyleRole::set(m_badge, "aiStatusBadge");
    header->addWidget(m_badge, 0, Qt::AlignTop);
    layout->addLayout(header);

    // Exactly one branch runs, so either the key label and field exist or the hint does; the other
    // pointers stay null and later code tests them before use.
    if (provider.requiresKey) {
        m_keyLabel = new QLabel(this);
        m_keyField = new QLineEdit(this);
        m_keyField->setEchoMode(QLineEdit::Password);
        m_keyField->setPlaceholderText(provider.keyPlaceholder);
        m_keyField->setClearButtonEnabled(true);
        m_keyLabel->setBuddy(m_keyField);
        // textEdited reports typing but not setText, so filling the field from showConfig does not
        // send the key back as an edit.
        connect(m_keyField, &QLineEdit::textEdited, this,
                [this](const QString &key) { Q_EMIT keyEdited(m_provider.id, key); });
        layout->addWidget(m_keyLabel);
        layout->addWidget(m_keyField);
    } else {
        m_localHint = new QLabel(this);
        m_localHint->setWordWrap(true);
        m_localHint->setTextFormat(Qt::RichText);
        m_localHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_localHint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        layout->addWidget(m_localHint);
    }
    layout->addStretch(1);

    auto *actions = new QHBoxLayout;
    connect(m_testButton, &QPushButton::clicked, this, [this] { Q_EMIT testRequested(m_provider.id); });
    m_docLink->setTextFormat(Qt::RichText);
    m_docLink->setOpenExternalLinks(true);
    m_docLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    actions->addWidget(m_testButton);
    actions->addStretch(1);
    actions->addWidget(m_docLink);
    layout->addLayout(actions);
    m_testResult = new QLabel(this);
    StyleRole::set(m_testResult, "aiTestResult");
    m_testResult->setWordWrap(true);
    m_testResult->setTextFormat(Qt::PlainText);
    // Hidden until a result arrives; testResultText relies on this flag to tell whether there is
    // one.
    m_testResult->hide();
    layout->addWidget(m_testResult);
    // Comes last because it writes to widgets created above, and m_testing is still false, so the
    // button starts with its idle caption.
    retranslate();
}

// Safe to call repeatedly with the same values. Skipping an unchanged key matters because setText
// moves the cursor to the end, which would disturb typing in the middle of a key.
void AiProviderCard::showConfig(const AiProviderConfig &config, bool testing)
{
    // Leave the field alone while it holds the text the author is typing.
    if (m_keyField && m_keyField->text() != config.apiKey)
        m_keyField->setText(config.apiKey);
    // Compares with the previous flag, so it must run before m_testing is updated. Further calls
    // during the same test, and the call that ends it, leave the result label as it is.
    if (testing && !m_testing)
        m_testResult->hide(); // a new test: the earlier result no longer stands
    m_testing = testing;
    m_testButton->setEnabled(!testing);
    m_badgeKey = badgeKey(aiStatusBadge(m_provider, config));
    m_badge->setProperty("badge", m_badgeKey);
    // The badge's colours are chosen by this property in the section's style sheet.
    m_badge->style()->unpolish(m_badge);
    // Qt matches property selectors when a widget is polished, so without this round trip the
    // badge would keep the colours of its former state.
    m_badge->style()->polish(m_badge);
    retranslate();
}

void AiProviderCard::showTestResult(bool ok, const QString &message)
{
    // The message is shown as plain text, so markup in an error reply appears literally.
    m_testResult->setText(message);
    m_testResult->setProperty("outcome", ok ? QStringLiteral("ok") : QStringLiteral("failed"));
    m_testResult->style()->unpolish(m_testResult); // the style sheet colours by the property
    m_testResult->style()->polish(m_testResult);
    m_testResult->show();
}

QString AiProviderCard::testResultText() const
{
    // isHidden looks at the label's own flag. isVisible would also be false while the card or its
    // window is not on screen, and the result would seem to be missing.
    return m_testResult->isHidden() ? QString() : m_testResult->text();
}

// Rewrites every caption from the current language and the stored state, without touching the key
// or the test result. The result message therefore keeps the language it was created in.
void AiProviderCard::retranslate()
{
    if (m_keyLabel)
        m_keyLabel->setText(translate(QStringLiteral("aiSettings.apiKey")));
    if (m_localHint)
        m_localHint->setText(withCodeSpans(translate(QStringLiteral("aiSettings.ollamaHint"))));
    // Wide enough for both captions, so the button does not jump while a test runs.
    int width = 0;
    // Each caption is put on the button in turn to measure it with the real font and style. With
    // hints of 90 and 130 pixels the width becomes 130; the caption that applies is set again
    // after the loop.
    for (const QString &key :
         {QStringLiteral("aiSettings.testing"), QStringLiteral("aiSettings.testConnection")}) {
        m_testButton->setText(translate(key));
        width = std::max(width, m_testButton->sizeHint().width());
    }
    // Replaces the earlier minimum, so a language with shorter captions can make the button
    // narrower again.
    m_testButton->setMinimumWidth(width);
    m_testButton->setText(translate(m_testing ? QStringLiteral("aiSettings.testing")
                                              : QStringLiteral("aiSettings.testConnection")));
    // Passing both values in one arg call fills the markers in a single pass, so an escape such as
    // %2F inside the address is not mistaken for the second marker. Both values are escaped
    // because the label reads rich text.
    m_docLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(m_provider.documentationUrl.toHtmlEscaped(),
                                translate(QStringLiteral("aiSettings.howToGetKey")).toHtmlEscaped()));
    // The key is empty until the first showConfig, and the badge has no text until then.
    if (!m_badgeKey.isEmpty())
        m_badge->setText(translate(QStringLiteral("aiSettings.badge.") + m_badgeKey));
}

} // namespace tessaly
