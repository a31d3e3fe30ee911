#pragma once

#include "app/ui/bookpage.h"
#include "export/projectexports.h"

class QLabel;
class QPushButton;

namespace tessaly {

class ModalDialog;
class ProjectFiguresPanel;
class ProjectSession;
class ProjectSheet;

// The project view: the current book's project sheet beside its figures and deadline, and the
// "Export" button with its dialog. Logic lives in the session and the exports; this composes the
// display pieces and reports what they return.
class ProjectView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectView)

public:
    ProjectView(Workspace &workspace, QWidget *parent = nullptr);
    ~ProjectView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;
    std::optional<UnsavedText> unsavedText() const override;

    ProjectSession *session() const { return m_session; }
    ProjectExports *exports() const { return m_exports; }
    ProjectSheet *sheet() const { return m_sheet; }
    ProjectFiguresPanel *figuresPanel() const { return m_figures; }
    QPushButton *exportButton() const { return m_export; }
    QLabel *notSavedLabel() const { return m_notSaved; }

    // "Export project", over the window; it deletes itself when closed.
    ModalDialog *openExportDialog();
    // Asks where to save, then starts the export of that kind.
    void chooseExport(ProjectExports::Kind kind);

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    void showRecords();
    void showExportState();
    void reportExport(const ExportResult &result);

    ProjectSession *m_session = nullptr;
    ProjectExports *m_exports = nullptr;
    ProjectSheet *m_sheet = nullptr;
    ProjectFiguresPanel *m_figures = nullptr;
    QPushButton *m_export = nullptr;
    QLabel *m_notSaved = nullptr;
};

} // namespace tessaly
