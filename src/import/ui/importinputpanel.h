#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class ChipGroup;
class CommittedLineEdit;
class CommittedTextEdit;
class ImportSession;

// Where sources come from: the mode tabs, the pasted title and text with "Add source", the file
// choice, the defaults that preparing uses, and the buttons that prepare suggestions.
class ImportInputPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportInputPanel)

public:
    ImportInputPanel(ImportSession &session, QWidget *parent = nullptr);

    // Shows the session's draft again (another book).
    void showDraft();
    void setQueueSize(const QString &text);
    void setReading(bool reading);
    void setAiOffered(bool offered);
    void setAnalyzing(bool analyzing);
    void retranslate();

Q_SIGNALS:
    void uploadRequested();
    void prepareRequested();
    void analyzeRequested();

private:
    void showCustomCategory();

    ImportSession &m_session;
    ChipGroup *m_mode = nullptr;
    QLabel *m_sourceTitleLabel = nullptr;
    CommittedLineEdit *m_sourceTitle = nullptr;
    QPushButton *m_addSource = nullptr;
    QLabel *m_sourceTextLabel = nullptr;
    CommittedTextEdit *m_sourceText = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_clear = nullptr;
    QLabel *m_hints = nullptr;
    QLabel *m_queueSize = nullptr;
    QLabel *m_targetLabel = nullptr;
    QComboBox *m_target = nullptr;
    QLabel *m_worldKindLabel = nullptr;
    QComboBox *m_worldKind = nullptr;
    QLineEdit *m_customCategory = nullptr;
    QCheckBox *m_splitChapters = nullptr;
    QPushButton *m_prepare = nullptr;
    QPushButton *m_analyze = nullptr;
    bool m_reading = false;
    bool m_analyzing = false;
};

} // namespace tessaly
