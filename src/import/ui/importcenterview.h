#pragma once

#include "app/ui/bookpage.h"
#include "import/importapplier.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QList>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

class AiServices;
class BusyScope;
class ImportFileLoader;
class ImportInputPanel;
class ImportSession;
class LinkChoicesQuery;
class SourceQueuePanel;
class SuggestionCard;
struct ImportNotice;
struct ImportPreparation;
struct ImportSource;
struct ImportSuggestion;

// The import center: sources are queued from pasted text and read files, turned into
// suggestions, and each suggestion is written into the book where the author sends it.
class ImportCenterView final : public BookPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportCenterView)

public:
    ImportCenterView(Workspace &workspace, AiServices &ai, QWidget *parent = nullptr);

    // Offers "Analyze with AI" while a provider is chosen.
    void enter(const ViewRequest &request) override;
    ~ImportCenterView() override;

    // Reads the files into the queue off the interface thread, with progress and Cancel; the
    // file choice of "Upload files" ends here.
    void loadFiles(const QStringList &paths);

    // How long an applied card stays with its result line.
    static constexpr int removalDelayMs = 1500;

protected:
    void showBook(const std::optional<QString> &bookId) override;
    void retranslate() override;

private:
    QWidget *buildStoragePanel(QWidget *parent);
    QWidget *buildSuggestionsPanel(QWidget *parent);
    void chooseFiles();
    void showNotice(const ImportNotice &notice);
    void filesRead(bool ok, const QList<ImportSource> &sources);
    ImportPreparation preparation() const;
    void prepare();
    void analyze();
    void prepared();
    void showStorage();
    void showQueue();
    void showSuggestions();
    void showSelection();
    void confirm(SuggestionCard *card);
    // Applies one suggestion by its card's choice and shows the outcome on the card; none when
    // it failed.
    std::optional<ApplyOutcome> apply(SuggestionCard *card);
    // The success toast; a change to an existing record can be undone from it for a while.
    void announce(const ApplyOutcome &outcome, const QString &message);
    void importSelected();
    void bulkDestination(const QString &destination);
    void openReview();
    void addSelectedFromReview();
    // The four answers for a suggestion that may repeat a record; the review stays open.
    void askDuplicate(const QString &suggestionId);
    SuggestionCard *cardOf(const QString &suggestionId) const;

    Workspace &m_workspace;
    AiServices &m_ai;
    ImportSession *m_session = nullptr;
    ImportFileLoader *m_loader = nullptr;
    LinkChoicesQuery *m_links = nullptr;
    ImportInputPanel *m_input = nullptr;
    std::unique_ptr<BusyScope> m_reading;
    QFutureWatcher<QList<ImportSuggestion>> m_preparing;
    std::unique_ptr<BusyScope> m_preparingBusy;
    QLabel *m_storageTitle = nullptr;
    QLabel *m_storage = nullptr;
    SourceQueuePanel *m_queue = nullptr;
    QLabel *m_suggestionsTitle = nullptr;
    QLabel *m_suggestionsSubtitle = nullptr;
    QWidget *m_selectionBar = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QLabel *m_selectedCount = nullptr;
    QLabel *m_bulkLabel = nullptr;
    QComboBox *m_bulk = nullptr;
    QPushButton *m_importAll = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QLabel *m_suggestionsEmpty = nullptr;
    QList<SuggestionCard *> m_cardList;
    QPointer<QDialog> m_review;
    bool m_applying = false;
    bool m_analyzing = false;
    QString m_aiName;
};

} // namespace tessaly
