// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <memory>

class QPaintDevice;
class QPrinter;
class QTextDocument;

namespace kirevan {

// The exported calendar page laid out for paper. The page is cut where it
// asks for a page break (before each month of a year), and every piece goes
// whole on a sheet of its own: a month with its week rows and its footer is
// never split. Pieces too tall for the sheet are printed smaller, all by the
// same factor, and fill the sheet's width.
class CalendarPrintLayout {
public:
    // `device` gives the resolution, `area` the printable area in its pixels.
    CalendarPrintLayout(const QTextDocument& page, QPaintDevice* device, const QSizeF& area);
    ~CalendarPrintLayout();
    CalendarPrintLayout(const CalendarPrintLayout&) = delete;
    CalendarPrintLayout& operator=(const CalendarPrintLayout&) = delete;

    int pageCount() const { return static_cast<int>(pieces_.size()); }
    // 1 when the page prints at its own size, less when it had to shrink.
    double scale() const { return scale_; }

    // Paints the sheets on `printer`, whose printable area this layout was
    // made for; false when the printer cannot be painted on.
    bool print(QPrinter* printer) const;

    // The orientation in which the page shrinks least on `printer`'s paper
    // and margins; landscape when both hold it about as well, since a
    // month's seven columns read best across the sheet.
    static QPageLayout::Orientation fittingOrientation(const QTextDocument& page, QPrinter& printer);
    // The printable area of `printer` in `orientation`, in device pixels.
    static QSizeF printableArea(const QPrinter& printer, QPageLayout::Orientation orientation);

private:
    struct Piece {
        double top = 0;
        double height = 0;
    };
    QList<Piece> layOut(double width) const;

    std::unique_ptr<QTextDocument> document_;
    QList<Piece> pieces_;
    QSizeF area_;       // the printable area
    double width_ = 0;  // the width the document is laid out at
    double scale_ = 1;
};

}  // namespace kirevan
