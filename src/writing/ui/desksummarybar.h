#pragma once

#include <QFrame>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

// The bar above the footer asking for a one-line summary of the chapter just left, named in its
// question since the editor already shows another one.
class DeskSummaryBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskSummaryBar)

public:
    explicit DeskSummaryBar(QWidget *parent = nullptr);

    // Opens about a chapter (an empty field for each new one), or closes without one.
    void ask(const std::optional<QString> &chapterId, const QString &chapterTitle = {});
    void retranslate();

Q_SIGNALS:
    void saveRequested(const QString &chapterId, const QString &text);
    void skipRequested(const QString &chapterId);

private:
    QLabel *m_question = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_skip = nullptr;
    void showQuestion();

    std::optional<QString> m_chapterId;
    QString m_chapterTitle;
};

} // namespace tessaly
