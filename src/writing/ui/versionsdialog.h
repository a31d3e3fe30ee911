#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;

namespace tessaly {

class Database;

// Every kept version of a chapter with its time and words, a preview, a comparison with the
// chapter's current text character by character, and "Restore this version".
class VersionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionsDialog)

public:
    VersionsDialog(const Database &db, const QString &chapterId, QWidget *parent = nullptr);

    // The comparison of a version's plain text with the current one, as the dialog shows it:
    // removed text struck through in red, added text in green.
    static QString comparisonHtml(const QString &versionText, const QString &currentText);

Q_SIGNALS:
    void restoreRequested(const QString &versionId);

private:
    void showVersion();
    QString selectedId() const;

    const Database &m_db;
    QString m_currentText;
    QListWidget *m_list = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTextBrowser *m_preview = nullptr;
    QTextBrowser *m_comparison = nullptr;
    QPushButton *m_restore = nullptr;
};

} // namespace tessaly
