#pragma once

#include "store/record.h"

#include <QFrame>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {

// One stored AI report as the views show it: "AI analysis result", a line naming the provider
// and the date, "Run again", "Copy result" and the answer with its line breaks and spacing. With
// no report only the title shows. Display only: it reports the author's intents.
class AiReportPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiReportPanel)

public:
    // metaKey: the text of the provider-and-date line, with {{provider}} and {{date}}.
    explicit AiReportPanel(const QString &metaKey = QStringLiteral("aiReport.analyzedWith"),
                           QWidget *parent = nullptr);

    void setReport(const std::optional<Record> &report);
    const std::optional<Record> &report() const { return m_report; }
    // While a run goes on, "Run again" waits for it.
    void setRunning(bool running);
    void retranslate();

    QString metaText() const;
    QString reportText() const;
    QPushButton *runAgainButton() const { return m_runAgain; }
    QPushButton *copyButton() const { return m_copy; }

Q_SIGNALS:
    void runAgainRequested();
    // The report's text is on the clipboard.
    void copied();

protected:
    void changeEvent(QEvent *event) override;

private:
    void copyText();

    QString m_metaKey;
    std::optional<Record> m_report;
    QLabel *m_title = nullptr;
    QLabel *m_meta = nullptr;
    QPushButton *m_runAgain = nullptr;
    QPushButton *m_copy = nullptr;
    QPlainTextEdit *m_text = nullptr;
};

} // namespace tessaly
