#pragma once

#include "app/ui/bookpage.h"

class QStackedWidget;

namespace tessaly {

class EmptyState;
class LinkChoicesQuery;
class WorldEntryEditor;
class WorldEntryList;
class WorldKindPanel;
class WorldSession;
struct StoreResult;
struct Workspace;

// The world-building view of the current book: the kinds with their counts and the custom
// categories, the filtered entry list, and the shown entry's editor with the timeline strip. The
// pieces show parts of one WorldSession.
class WorldBuildingView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldBuildingView)

public:
    explicit WorldBuildingView(Workspace &workspace, QWidget *parent = nullptr);
    ~WorldBuildingView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;

    WorldSession *session() const { return m_session; }
    WorldKindPanel *kindPanel() const { return m_panel; }
    WorldEntryList *entryList() const { return m_list; }
    WorldEntryEditor *editor() const { return m_editor; }
    EmptyState *emptyEditor() const { return m_noEntry; }

    // Asks, then deletes the entry.
    void confirmDelete(const QString &entryId);
    // Asks, then deletes every entry of the custom category.
    void confirmDeleteCategory(const QString &category);
    // Downscales the picture off the interface thread and stores it as the shown entry's image.
    void addImageFrom(const QString &path);
    void zoomImage();
    // Offers the world PDF under its file name and writes it.
    bool exportPdf();

Q_SIGNALS:
    // An image added with addImageFrom() was stored, or failed.
    void imageAdded();

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    void connectPieces();
    void showList();
    void showShown();
    void showChoices();
    void showTimeline();
    void chooseImage();
    bool report(const StoreResult &result, const char *failureKey);

    Workspace &m_workspace;
    WorldSession *m_session = nullptr;
    LinkChoicesQuery *m_choices = nullptr;
    WorldKindPanel *m_panel = nullptr;
    WorldEntryList *m_list = nullptr;
    QStackedWidget *m_editorPages = nullptr;
    EmptyState *m_noEntry = nullptr;
    WorldEntryEditor *m_editor = nullptr;
    bool m_timelineStale = true;
};

} // namespace tessaly
