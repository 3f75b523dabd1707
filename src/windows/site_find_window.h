#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/text_find.h"
#include "maintenance/site_replace.h"
#include "maintenance/site_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quillfen {

// Tools > Find in Site: searches every page below a folder as Find does the
// page open, one row "relative/path.html:line: the line's text" a match with
// the match marked, the rows coming in while the pages are searched (on a
// thread of their own), a progress bar and Cancel on a long run, and
// "N matches in M pages" at the end. Enter or a double click on a row goes to
// the match. With a replacement, Replace searches the same way and hands
// the pages found to `replace`.
class HTML_FindSite : public QDialog {
    Q_OBJECT

  public:
    struct Hooks {
        // Goes to a match of a page, given by its path.
        std::function<void(const std::string& page, Pos at, Pos length)> open;
        // A folder chosen for Browse, starting at the one given; none when
        // cancelled.
        std::function<std::optional<std::string>(const std::string& start)> chooseFolder;
        // What Replace found, to be replaced.
        std::function<void(const SiteReplace&)> replace;
    };

    explicit HTML_FindSite(Hooks hooks, QWidget* parent = nullptr);
    ~HTML_FindSite() override;

    // Shows the window, its folder field holding `folder` when that is not
    // empty, the text field focused.
    void Present(const std::string& folder);

    // Starts a search with what the fields hold (Find).
    void Search();
    bool Running() const { return worker_.joinable() && running_; }

  signals:
    // A search came to its end, cancelled or not.
    void searchEnded();

  protected:
    // Esc cancels a search that runs, and closes the window otherwise.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Start(bool replacing);
    void Cancel();
    // The rows of a page's matches, up to the most the list holds; `count`
    // is how many the page has (its matches may have been left out).
    void AddRows(std::uint64_t run, const PageMatches& page, std::size_t count);
    void Ended(std::uint64_t run, const SiteSearchTotals& totals, const IoResult& result);
    void GoTo(QListWidgetItem* row);
    void SetRunning(bool running);

    Hooks hooks_;
    std::jthread worker_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    bool replacing_ = false;
    std::uint64_t run_ = 0;
    // The run's question and, for Replace, the pages found so far.
    SiteReplace request_;
    QTimer* slow_;

    QLineEdit* folderField_;
    QPushButton* browseButton_;
    QLineEdit* findField_;
    QLineEdit* replaceField_;
    QCheckBox* matchCaseBox_;
    QCheckBox* wholeWordBox_;
    QCheckBox* regexBox_;
    QPushButton* findButton_;
    QPushButton* replaceButton_;
    QPushButton* stopButton_;
    QPushButton* closeButton_;
    QProgressBar* progressBar_;
    QListWidget* resultList_;
    QLabel* statusLabel_;
};

}  // namespace quillfen
