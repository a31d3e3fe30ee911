#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;

namespace tessaly {

class StructureSession;

// The mind-map tab: the four act cards and the outline, which is the AI's answer once there is one
// (held here only; leaving the view discards it) and before that the outline made from the chapters.
class MindMapTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MindMapTab)

public:
    explicit MindMapTab(StructureSession &session, QWidget *parent = nullptr);

    // Where the AI button goes, beside the title.
    QHBoxLayout *titleRow() const { return m_titleRow; }
    void setAnswer(const std::optional<QString> &answer);
    QString outline() const;
    // Reads the acts and chapters and shows them now.
    void refresh();
    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshIfShown();

    StructureSession &m_session;
    bool m_stale = true;
    std::optional<QString> m_answer;
    QHBoxLayout *m_titleRow = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_hint = nullptr;
    QGridLayout *m_cards = nullptr;
    QPlainTextEdit *m_outline = nullptr;
};

} // namespace tessaly
