#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class ReferenceComposer;

// Reading a reference from the web or a local file: the address with its kind, "Import &
// Summarize", the stage with its three dots, and the upload of a saved page.
class ReferenceImportPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceImportPanel)

public:
    explicit ReferenceImportPanel(ReferenceComposer &composer, QWidget *parent = nullptr);

    QLineEdit *addressField() const { return m_address; }
    QPushButton *importButton() const { return m_import; }
    // Shows what the composer's form holds.
    void refresh();
    void retranslate();

private:
    void chooseFile();

    ReferenceComposer &m_composer;
    QLabel *m_title = nullptr;
    QLabel *m_hint = nullptr;
    QLineEdit *m_address = nullptr;
    QLabel *m_badge = nullptr;
    QPushButton *m_import = nullptr;
    QWidget *m_stageRow = nullptr;
    std::array<QLabel *, 3> m_dots{};
    QLabel *m_stageText = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_upload = nullptr;
    QLabel *m_uploadHint = nullptr;
};

} // namespace tessaly
