/*
 * Searches the pages of a folder on a worker thread and lists the matches in a window that stays
 * open beside the editor. Start checks the query, takes a new run number and launches the worker.
 * The worker touches no widget: it queues rows, progress and the end of the run to the window's
 * own thread, and each queued call is dropped if its run number is no longer the current one.
 * Cancelling only raises stop_, which the search is given, so a run is over when Ended arrives and
 * not before.
 */
#include "windows/site_find_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/qt_text.h"
#include "windows/match_delegate.h"

namespace quillfen {
namespace {

// What GoTo needs to open a match. These roles share a row with MatchDelegate's, at UserRole + 10
// and + 11, and must not collide with them.
constexpr int kPathRole = Qt::UserRole;
constexpr int kAtRole = Qt::UserRole + 1;
constexpr int kLengthRole = Qt::UserRole + 2;
// A run that takes longer than this shows its progress and Cancel.
constexpr int kSlowRunMs = 300;
// Rows beyond these are counted but not listed.
constexpr int kMostRows = 100000;

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button takes over Enter when it has the focus; with this off,
    // Find stays the default.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Check(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* Field(const char* name, const char* caption, QGridLayout& grid, int row,
                 QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(field);
    // The spoken name is the caption without its mnemonic mark and last character, so "F&older:"
    // gives "Folder". A caption must end in a colon or it loses a letter.
    field->setAccessibleName(QString::fromLatin1(caption).remove(QLatin1Char('&')).chopped(1));
    grid.addWidget(label, row, 0);
    grid.addWidget(field, row, 1);
    return field;
}

}  // namespace

HTML_FindSite::HTML_FindSite(Hooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)), slow_(new QTimer(this)) {
    setObjectName(QStringLiteral("HTML_FindSite"));
    setWindowTitle(QStringLiteral("Quillfen - Find in Site"));
    setModal(false);

    auto* fields = new QGridLayout;
    folderField_ = Field("FolderText", "F&older:", *fields, 0, this);
    browseButton_ = Button("BrowseButton", "&Browse\u2026", this);
    fields->addWidget(browseButton_, 0, 2);
    findField_ = Field("FindText", "&Find what:", *fields, 1, this);
    replaceField_ = Field("ReplaceText", "Replace wi&th:", *fields, 2, this);
    matchCaseBox_ = Check("MatchCaseChk", "Match &case", this);
    wholeWordBox_ = Check("WholeWordChk", "&Whole word", this);
    regexBox_ = Check("RegexChk", "Regular e&xpression", this);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {matchCaseBox_, wholeWordBox_, regexBox_}) {
        options->addWidget(box);
    }
    options->addStretch();
    fields->addLayout(options, 3, 1, 1, 2);

    findButton_ = Button("FindButton", "&Find", this);
    findButton_->setDefault(true);
    replaceButton_ = Button("ReplaceButton", "&Replace\u2026", this);
    stopButton_ = Button("StopButton", "&Cancel", this);
    closeButton_ = Button("CloseButton", "Close", this);
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("Progress"));
    progressBar_->setAccessibleName(QStringLiteral("Pages searched"));
    resultList_ = new QListWidget(this);
    resultList_->setObjectName(QStringLiteral("Results"));
    resultList_->setAccessibleName(QStringLiteral("Matches"));
    // Lets the list measure one row instead of up to kMostRows of them.
    resultList_->setUniformItemSizes(true);
    // A view does not own its delegate, so the list is made its parent to have it deleted.
    resultList_->setItemDelegate(new MatchDelegate(resultList_));
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("Status"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progressBar_, 1);
    buttons->addWidget(stopButton_);
    buttons->addStretch();
    for (QPushButton* button : {findButton_, replaceButton_, closeButton_}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(resultList_, 1);
    layout->addWidget(statusLabel_);
    progressBar_->hide();
    stopButton_->hide();
    resize(760, 480);

    // A run that ends within the interval stops the timer first, so the bar and Cancel do not
    // flash up for short searches.
    slow_->setSingleShot(true);
    slow_->setInterval(kSlowRunMs);
    connect(slow_, &QTimer::timeout, this, [this] {
        progressBar_->show();
        stopButton_->show();
    });
    connect(findButton_, &QPushButton::clicked, this, [this] { Start(false); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { Start(true); });
    connect(stopButton_, &QPushButton::clicked, this, &HTML_FindSite::Cancel);
    connect(closeButton_, &QPushButton::clicked, this, &HTML_FindSite::reject);
    connect(browseButton_, &QPushButton::clicked, this, [this] {
        // An empty result leaves the folder field as it was.
        if (const auto folder = hooks_.chooseFolder(TypedText(folderField_->text()))) {
            folderField_->setText(ShownText(*folder));
        }
    });
    connect(resultList_, &QListWidget::itemActivated, this, &HTML_FindSite::GoTo);
}

// The flag goes up before the join, or closing would wait for the whole search. Joining here,
// while the members still exist, matters because the worker uses stop_ and this window. Calls
// still queued are discarded by Qt along with their receiver.
HTML_FindSite::~HTML_FindSite() {
    stop_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

// During a run the folder field is left alone, so it is not swapped for another folder while
// results come in.
void HTML_FindSite::Present(const std::string& folder) {
    if (!folder.empty() && !Running()) {
        folderField_->setText(ShownText(folder));
    }
    show();
    raise();
    activateWindow();
    findField_->setFocus();
    findField_->selectAll();
}

void HTML_FindSite::Search() {
    Start(false);
}

// QDialog would answer Enter by clicking the default button, Find, which would start a new search
// and clear the list the user is choosing from.
void HTML_FindSite::keyPressEvent(QKeyEvent* event) {
    // Enter on a row goes to its match, and presses no button as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        resultList_->hasFocus()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape, the Close button and the title bar's close box all end up here. During a run they only
// cancel it, and the window closes on a later request.
void HTML_FindSite::reject() {
    if (Running()) {
        Cancel();
        return;
    }
    QDialog::reject();
}

void HTML_FindSite::Cancel() {
    stop_ = true;
}

// The text fields stay enabled during a run, as the worker has its own copy of the request. The
// bar and Cancel are shown by the timer, not here.
void HTML_FindSite::SetRunning(bool running) {
    running_ = running;
    for (QWidget* control :
         {static_cast<QWidget*>(findButton_), static_cast<QWidget*>(replaceButton_),
          static_cast<QWidget*>(browseButton_)}) {
        control->setEnabled(!running);
    }
    if (running) {
        slow_->start();
    } else {
        slow_->stop();
        progressBar_->hide();
        stopButton_->hide();
    }
}

void HTML_FindSite::Start(bool replacing) {
    if (Running()) {
        return;
    }
    // The last run has ended, but its thread must still be joined before worker_ is reused.
    // Queuing Ended was its final act, so there is hardly any wait.
    if (worker_.joinable()) {
        worker_.join();
    }
    std::optional<std::string> folder = PathFromQt(folderField_->text());
    request_ = {};
    request_.folder = folder.value_or(std::string());
    request_.pattern = TypedText(findField_->text());
    request_.replacement = TypedText(replaceField_->text());
    request_.options.matchCase = matchCaseBox_->isChecked();
    request_.options.wholeWord = wholeWordBox_->isChecked();
    request_.options.regex = regexBox_->isChecked();
    std::string error;
    // Compiled only to find errors early. A bad pattern is reported before the list is cleared, so
    // the earlier results stay.
    if (!TextQuery::Compile(request_.pattern, request_.options, &error)) {
        statusLabel_->setText(ShownText(error));
        return;
    }
    replacing_ = replacing;
    resultList_->clear();
    statusLabel_->setText(QStringLiteral("Searching\u2026"));
    // An empty range shows a busy bar until the first progress call brings the total.
    progressBar_->setRange(0, 0);
    progressBar_->setValue(0);
    stop_ = false;
    const std::uint64_t run = ++run_;
    SetRunning(true);
    // The worker gets a copy because AddRows goes on adding pages to request_ while the search
    // runs.
    worker_ = std::jthread([this, run, job = request_] {
        SiteSearchEvents events;
        // Once a list's worth of rows has gone over, only each page and its
        // count do: the matches of a search that finds millions would else
        // pile up in the queue faster than the list takes them.
        events.found = [this, run, sent = std::size_t(0)](PageMatches&& page) mutable {
            const std::size_t count = page.matches.size();
            // The test comes before the addition, so the page that crosses the limit still goes
            // over whole: after 99,990 matches a page of 50 is sent in full, and AddRows cuts it
            // at 100,000. Pages after that carry only their count, which is why it is taken first.
            if (sent >= std::size_t(kMostRows)) {
                page.matches = {};
            }
            sent += count;
            auto shared = std::make_shared<PageMatches>(std::move(page));
            QMetaObject::invokeMethod(
                this, [this, run, shared, count] { AddRows(run, *shared, count); },
                Qt::QueuedConnection);
        };
        events.progress = [this, run](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, run, done, total] {
                    if (run == run_) {
                        progressBar_->setRange(0, int(total));
                        progressBar_->setValue(int(done));
                    }
                },
                Qt::QueuedConnection);
        };
        auto totals = std::make_shared<SiteSearchTotals>();
        const IoResult result =
            SearchSite(job.folder, job.pattern, job.options, events, stop_, *totals);
        // Qt delivers queued calls to one receiver in order, so the rows queued earlier are in the
        // list by the time Ended runs.
        QMetaObject::invokeMethod(
            this, [this, run, totals, result] { Ended(run, *totals, result); },
            Qt::QueuedConnection);
    });
}

void HTML_FindSite::AddRows(std::uint64_t run, const PageMatches& page, std::size_t count) {
    if (run != run_) {
        return;
    }
    // Noted before the row limit applies, so a replace also covers pages whose matches are not
    // listed.
    if (replacing_) {
        request_.pages.push_back({page.path, page.relative, count});
    }
    // The path is kept as raw bytes because shown text may not convert back to the same name.
    const QByteArray path = QByteArray::fromStdString(page.path);
    for (const SiteMatch& match : page.matches) {
        if (resultList_->count() >= kMostRows) {
            return;
        }
        const std::string line = SiteMatchLine(page.relative, match);
        // Relies on the line ending with lineText. In a line of 30 bytes whose last 20 are
        // lineText, a markStart of 5 puts the mark at byte 15.
        const std::size_t markAt = line.size() - match.lineText.size() + match.markStart;
        auto* row = new QListWidgetItem(ShownText(line), resultList_);
        row->setData(kPathRole, path);
        row->setData(kAtRole, qint64(match.at));
        row->setData(kLengthRole, qint64(match.length));
        // The delegate counts QString characters, not bytes: an é takes two bytes in UTF-8 but is
        // one character. Converting the part before the mark and measuring it gives the right
        // start.
        row->setData(kMarkStartRole,
                     int(ShownText(std::string_view(line).substr(0, markAt)).size()));
        row->setData(
            kMarkLengthRole,
            int(ShownText(std::string_view(line).substr(markAt, match.markLength)).size()));
        row->setToolTip(row->text());
    }
    // Picks the first row once; later pages do not move the user's choice.
    if (resultList_->currentRow() < 0 && resultList_->count() > 0) {
        resultList_->setCurrentRow(0);
    }
}

void HTML_FindSite::Ended(std::uint64_t run, const SiteSearchTotals& totals,
                          const IoResult& result) {
    if (run != run_) {
        return;
    }
    // Comes first, so that whoever handles searchEnded or the replace hook finds the window idle
    // again.
    SetRunning(false);
    if (!result) {
        statusLabel_->setText(
            ShownText("Cannot read the folder " + request_.folder + ": " + result.reason));
    } else {
        statusLabel_->setText(ShownText(SiteSearchSummary(totals)));
    }
    resultList_->setFocus();
    emit searchEnded();
    // A cancelled or failed run has an incomplete list of pages, so it is not passed on for
    // replacing. This hook may be unset, while chooseFolder and open are called without a check
    // and must be provided.
    if (result && replacing_ && !totals.cancelled && !request_.pages.empty() && hooks_.replace) {
        hooks_.replace(request_);
    }
}

void HTML_FindSite::GoTo(QListWidgetItem* row) {
    if (row == nullptr) {
        return;
    }
    hooks_.open(row->data(kPathRole).toByteArray().toStdString(),
                Pos(row->data(kAtRole).toLongLong()), Pos(row->data(kLengthRole).toLongLong()));
}

}  // namespace quillfen
