/*
 * Shows one report record and offers to copy it or run the check again. setReport() keeps a copy
 * of the record, and the meta line and the copied text are derived from that copy when needed, so
 * a language change can rebuild the labels without the caller passing the report again. Running
 * again is passed on as a signal, while copying is done here and then announced.
 */
#include "ai/ui/aireportpanel.h"

#include "ai/aireports.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

AiReportPanel::AiReportPanel(const QString &metaKey, QWidget *parent)
    : QFrame(parent)
    , m_metaKey(metaKey)
    , m_title(new QLabel(this))
    , m_meta(new QLabel(this))
    , m_runAgain(new QPushButton(this))
    , m_copy(new QPushButton(this))
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("aiReportPanel"));
    StyleRole::set(m_title, "panelTitle");
    StyleRole::set(m_meta, "hint");
    StyleRole::set(m_runAgain, "ghost");
    StyleRole::set(m_copy, "ghost");
    // Plain text, because the line contains a provider name that can come straight from the stored
    // record; QLabel would otherwise guess whether it is rich text.
    m_meta->setTextFormat(Qt::PlainText);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFrameShape(QFrame::NoFrame);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(m_title);
    titles->addWidget(m_meta);
    header->addLayout(titles, 1);
    header->addWidget(m_runAgain);
    header->addWidget(m_copy);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_text, 1);
    connect(m_runAgain, &QPushButton::clicked, this, &AiReportPanel::runAgainRequested);
    connect(m_copy, &QPushButton::clicked, this, &AiReportPanel::copyText);
    // Starts in the empty state, so the parts below the title are hidden until a report arrives.
    setReport(std::nullopt);
    retranslate();
}

void AiReportPanel::setReport(const std::optional<Record> &report)
{
    m_report = report;
    const bool shown = report.has_value();
    // The casts give the list one element type; m_title is left out because it stays visible
    // without a report.
    for (QWidget *part : {static_cast<QWidget *>(m_meta), static_cast<QWidget *>(m_runAgain),
                          static_cast<QWidget *>(m_copy), static_cast<QWidget *>(m_text)})
        part->setVisible(shown);
    m_text->setPlainText(shown ? textField(*report, "rendered") : QString());
    m_meta->setText(metaText());
}

void AiReportPanel::setRunning(bool running)
{
    // Copying stays possible during a run, since the report shown is still the earlier one.
    m_runAgain->setEnabled(!running);
}

QString AiReportPanel::metaText() const
{
    // Without a report the line is empty, so retranslate() can call this at any time.
    if (!m_report)
        return {};
    return translate(m_metaKey, {{QStringLiteral("provider"), AiReports::providerName(*m_report)},
                                 {QStringLiteral("date"), AiReports::dateText(*m_report)}});
}

QString AiReportPanel::reportText() const
{
    return m_report ? textField(*m_report, "rendered") : QString();
}

void AiReportPanel::copyText()
{
    // Leaves the clipboard as it is and emits no copied() when there is nothing to copy.
    if (!m_report)
        return;
    QApplication::clipboard()->setText(reportText());
    Q_EMIT copied();
}

void AiReportPanel::retranslate()
{
    m_title->setText(translate(QStringLiteral("aiReport.result")));
    m_runAgain->setText(translate(QStringLiteral("aiReport.runAgain")));
    m_copy->setText(translate(QStringLiteral("aiReport.copy")));
    // The meta line is a translated pattern with values filled in, so it is rebuilt from the kept
    // record; the answer itself is not translated.
    m_meta->setText(metaText());
}

void AiReportPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

} // namespace tessaly
