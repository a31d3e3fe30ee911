#pragma once

#include "app/ui/bookpage.h"

// The widget types are only declared here, since the class holds pointers and references to them.
// Code that calls into what an accessor returns must include that type's own header.
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tessaly {

class AiServices;
class BookDetection;
struct DetectionResult;
class AppearancesPanel;
class BelongingsTab;
class CharacterFieldsForm;
class CharacterListPanel;
class CharactersSession;
class EmptyState;
class KeptAsideBar;
class ImagesTab;
class RelationsTab;
class RelationshipGraphView;
struct StoreResult;
struct Workspace;

// The characters view of the current book: the list with its filters beside the selected
// character's profile on seven tabs. The tabs show parts of one CharactersSession.
class CharactersView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharactersView)

public:
    // The tabs in their order; the open one stays when another character is selected.
    enum class Tab { Basics, Appearance, Personality, AbilitiesItems, Images, Relationships, Graph };

    // Both services are taken by reference, so neither can be null, and the view keeps the
    // references rather than copies.
    CharactersView(Workspace &workspace, AiServices &ai, QWidget *parent = nullptr);
    ~CharactersView() override;

    void enter(const ViewRequest &request) override;
    bool leave() override;
    std::optional<HeaderChip> headerChip() const override;

    CharactersSession *session() const { return m_session; }
    CharacterListPanel *listPanel() const { return m_list; }
    QTabWidget *tabs() const { return m_tabs; }
    // The tab's page, its content built if it was not yet shown.
    QWidget *tab(Tab tab);
    RelationshipGraphView *graph()
    {
        tab(Tab::Graph);
        return m_graph;
    }
    QPushButton *exportPdfButton() const { return m_exportPdf; }
    CharacterFieldsForm *basicsForm() const { return m_basics; }
    AppearancesPanel *appearances() const { return m_appearances; }
    RelationsTab *relations()
    {
        tab(Tab::Relationships);
        return m_relations;
    }
    ImagesTab *images()
    {
        tab(Tab::Images);
        return m_images;
    }
    BelongingsTab *belongings()
    {
        tab(Tab::AbilitiesItems);
        return m_belongings;
    }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }

    // Asks, then deletes the character.
    void confirmDelete(const QString &characterId);
    // Runs "AI detect characters" over the book's chapters, off the interface thread.
    void detectCharacters();
    BookDetection *detection() const { return m_detection; }

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    QWidget *buildDetail();
    QWidget *buildTab(Tab tab);
    // Shows the current character on a tab whose content was just built.
    void loadTab(Tab tab);
    QList<CharacterFieldsForm *> builtForms() const;
    QWidget *scrolled(const QList<QWidget *> &widgets);
    void connectSession();
    void connectDetection();
    void offerDetected(const DetectionResult &result);
    void createCharacter();
    bool report(const StoreResult &result, const char *failureKey);
    void showList();
    void showSelection();
    void showDetailHeader();
    void saveSelected();
    void showGraph();

    Workspace &m_workspace;
    AiServices &m_ai;
    CharactersSession *m_session = nullptr;
    BookDetection *m_detection = nullptr;
    QString m_detectionBook; // the book the running detection reads
    CharacterListPanel *m_list = nullptr;
    QStackedWidget *m_detailPages = nullptr;
    EmptyState *m_noCharacter = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_name = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QTabWidget *m_tabs = nullptr;
    CharacterFieldsForm *m_basics = nullptr;
    AppearancesPanel *m_appearances = nullptr;
    CharacterFieldsForm *m_appearance = nullptr;
    CharacterFieldsForm *m_personality = nullptr;
    BelongingsTab *m_belongings = nullptr;
    ImagesTab *m_images = nullptr;
    RelationsTab *m_relations = nullptr;
    RelationshipGraphView *m_graph = nullptr;
    // The characters or relations changed since the graph was last drawn.
    bool m_graphStale = true;
    QPushButton *m_exportPdf = nullptr;
    KeptAsideBar *m_keptAside = nullptr;
};

} // namespace tessaly
