// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/location/internet_page.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "core/text/string_tables.h"
#include "platform/message_boxes.h"
#include "ui/location/dialog_button.h"

namespace kirevan {
namespace {

// Sends searches and time-zone requests to the atlas and shows the places found in a grid. A
// request goes out through lookup_ and turns on the wait cursor; its reply arrives in answered(),
// which turns the cursor off and passes results to showRows(). Copying a result sends it out with
// placeCopied() and keeps awaitingZone_ set until the zone request is answered or dropped. The
// grid is filled from rows_ in order, so a grid row number is also an index into rows_.
constexpr int kColumns = 4;

}  // namespace

InternetPage::InternetPage(std::function<LookupService()> service, MessageBoxes& boxes, const StringTables& strings,
                           int transferTimeoutMs, QWidget* parent)
    : QWidget(parent), service_(std::move(service)), boxes_(boxes), strings_(strings) {
    setObjectName(QStringLiteral("TabSheet3"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(6);

    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("LookupEdit"));
    searchEdit_->setMaxLength(30);
    searchEdit_->setClearButtonEnabled(true);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &InternetPage::StartLookup);
    searchButton_ = dialogButton("JvTransparentButton3", this);
    connect(searchButton_, &QPushButton::clicked, this, &InternetPage::StartLookup);
    copyButton_ = dialogButton("JvTransparentButton7", this);
    connect(copyButton_, &QPushButton::clicked, this, &InternetPage::CopyLookupToCustom);

    grid_ = new QTableWidget(0, kColumns, this);
    grid_->setObjectName(QStringLiteral("LookupGrid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setShowGrid(true);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A row follows the font but is at least 17 pixels high: a font height of 12 gives max(17, 14)
    // = 17, one of 20 gives 22.
    grid_->verticalHeader()->setDefaultSectionSize(std::max(17, fontMetrics().height() + 2));
    grid_->horizontalHeader()->setHighlightSections(false);
    // CITY takes what the others leave; the coordinates always fit.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Must follow the call above, which sets every column and would turn this one back to
    // Interactive.
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const char* const columns[kColumns] = {"LookupGridCITY", "LookupGridCOUNTRY", "LookupGridLAT", "LookupGridLON"};
    for (int c = 0; c < kColumns; ++c) {
        auto* header = new QTableWidgetItem;
        // A table item is no QObject and has no objectName, so its key is kept under UserRole.
        header->setData(Qt::UserRole, QLatin1String(columns[c]));
        grid_->setHorizontalHeaderItem(c, header);
    }
    // Room for a sign, three digits before the point and five after it, plus 12 pixels.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("-000.00000")) + 12;
    grid_->setColumnWidth(1, 110);
    grid_->setColumnWidth(2, digits);
    grid_->setColumnWidth(3, digits);
    // Keeps the header and three rows in view: rows of 17 pixels need 51, plus the header and 4.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                            3 * grid_->verticalHeader()->defaultSectionSize() + 4);
    // The cell numbers the signal carries are dropped; a listener asks chosenPoint() instead.
    connect(grid_, &QTableWidget::currentCellChanged, this, &InternetPage::chosenChanged);

    layout->addWidget(searchEdit_, 0, 0);
    layout->addWidget(searchButton_, 0, 1);
    layout->addWidget(copyButton_, 0, 2);
    layout->addWidget(grid_, 1, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    copyButton_->setEnabled(false);

    connect(&lookup_, &AtlasLookup::answered, this, &InternetPage::answered);
    lookup_.setTransferTimeout(transferTimeoutMs);
}

// The override cursor belongs to the whole application and would outlive the page if a request
// were still running.
InternetPage::~InternetPage() { abandon(); }

void InternetPage::abandon() {
    // This emits no awaitingChanged(), so a caller that shows the waiting state must refresh it,
    // as openDialog() does through updateSaveEnabled().
    lookup_.abandon();
    setBusy(false);
    awaitingZone_ = false;
}

std::optional<MapPoint> InternetPage::chosenPoint() const {
    if (rows_.isEmpty()) return std::nullopt;
    // currentRow() is -1 when no cell is current, which becomes the first row; with five results
    // the index stays within 0 to 4. The check above must come first, since clamp() is undefined
    // when its upper bound is below the lower one.
    const LookupRow& row = rows_[std::clamp(grid_->currentRow(), 0, static_cast<int>(rows_.size()) - 1)];
    return mapPointOfDegrees(row.latitude(), row.longitude());
}

void InternetPage::setBusy(bool busy) {
    // Qt stacks override cursors, so each one set needs exactly one restore. A request that
    // replaces a running one must not push a second.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
}

void InternetPage::StartLookup() {
    const QString text = searchEdit_->text();
    if (text.trimmed().isEmpty()) {
        searchEdit_->setFocus();
        return;
    }
    // A running request (a time-zone request included) is dropped.
    awaitingZone_ = false;
    emit awaitingChanged();
    lookup_.search(service_(), text);
    setBusy(true);
}

void InternetPage::RequestTimeZone(double latitude, double longitude) {
    lookup_.requestTimeZone(service_(), latitude, longitude);
    setBusy(true);
}

void InternetPage::CopyLookupToCustom() {
    if (rows_.isEmpty()) return;
    const int current = grid_->currentRow();
    // Falls back to the first result, as chosenPoint() does, so the place copied is the one
    // marked. It is a copy, which stays valid for the listeners of placeCopied() even if rows_
    // changes.
    const LookupRow row = rows_[current >= 0 && current < rows_.size() ? current : 0];
    RequestTimeZone(row.latitude(), row.longitude());
    // Set before the signals go out: the dialog's handler for placeCopied() reads it to decide
    // whether Save is enabled.
    awaitingZone_ = true;
    emit placeCopied(row);
    emit awaitingChanged();
}

void InternetPage::answered(const LookupAnswer& a) {
    setBusy(false);
    // Cleared whatever the outcome, since a failed zone request would otherwise keep Save
    // disabled. A search reply leaves it alone.
    if (a.request == LookupAnswer::Request::TimeZone) awaitingZone_ = false;
    emit awaitingChanged();

    switch (a.outcome) {
        // Without a connection, and after Failed, the earlier results stay in the grid; Unreadable
        // empties it.
        case LookupAnswer::Outcome::NoConnection:
            boxes_.captioned(strings_.text(Text::BalloonTitle), strings_.text(Text::LookupNoConnection));
            return;
        case LookupAnswer::Outcome::Failed: boxes_.plain(strings_.text(Text::LookupFailed)); return;
        case LookupAnswer::Outcome::Unreadable:
            rows_.clear();
            showRows();
            boxes_.plain(strings_.text(Text::LookupFailed));
            return;
        case LookupAnswer::Outcome::Found:
            // A zone answer empties the results, and with them the grid. The copied place does not
            // need them any more, having gone out with placeCopied().
            rows_ = a.request == LookupAnswer::Request::Search ? a.rows : QList<LookupRow>();
            if (a.request == LookupAnswer::Request::TimeZone) emit timeZoneFound(a.zoneHours);
            showRows();
            return;
    }
}

// The results into the grid, on its first row, and the marker after it.
void InternetPage::showRows() {
    // Silences currentCellChanged while the grid is rebuilt, so listeners don't ask for a point
    // halfway through.
    const QSignalBlocker block(grid_);
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        const LookupRow& r = rows_[i];
        const QString cells[kColumns] = {r.city, r.country, r.lat, r.lon};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            // Columns 2 and 3 hold the latitude and longitude, aligned right like numbers.
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c, item);
        }
    }
    if (!rows_.isEmpty()) grid_->setCurrentCell(0, 0);
    copyButton_->setEnabled(!rows_.isEmpty());
    grid_->viewport()->update();
    // The page's own signal is not blocked, so it goes out once per refill. It is needed for an
    // empty grid too: chosenPoint() then gives nothing and the dialog hides the marker.
    emit chosenChanged();
}

}  // namespace kirevan
